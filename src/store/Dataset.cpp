/*
 * Implements an editable, cached row set over one SELECT in one transaction. prepareFields
 * prepares the SELECT with ":NAME" rewritten to "?", binds Field objects to the result columns in
 * column order and, for a table-backed dataset, resolves the key columns. readRows then fills
 * rows_. Readers and movers call fresh() first, so a stale dataset re-reads on its next use.
 * Editing copies the current row into buffer_. post writes it with an INSERT or UPDATE cached by
 * the set of columns it writes; remove deletes by key. Details follow their master through
 * scrolled().
 */
#include "store/Dataset.h"
#include "store/Attachment.h"
#include "store/Statement.h"
#include "store/TableInfo.h"
#include "store/Transaction.h"

#include <QMetaMethod>
#include <algorithm>

namespace store {

namespace {

QString quoted(const QString& identifier) { return QLatin1Char('"') + identifier + QLatin1Char('"'); }

// Field, column, table and key names are all compared without regard to case.
bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

// Prepared statements of one dataset: its SELECT and the writes of post.
struct Dataset::Writer {
    std::unique_ptr<Statement> select;
    std::vector<QString> paramNames;
    QString relation;  // the table's name as the database spells it
    QStringList key;
    // Row positions of the key fields, in the same order as `key`; keyOf reads the values through
    // them.
    std::vector<int> keyColumns;
    // Owns every statement prepared after the SELECT, keyed by its SQL text, so the same text is
    // prepared only once.
    std::map<QString, std::unique_ptr<Statement>> writes;
    // INSERT and UPDATE statements by the set of columns they write.
    std::map<std::pair<bool, std::vector<bool>>, Statement*> byColumns;

    // Prepares the statement on first use with this SQL and returns the cached one afterwards.
    // refreshRow, writeRow and remove all go through here.
    Statement& write(Transaction& tr, const QString& sql)
    {
        auto& s = writes[sql];
        if (!s)
            s = std::make_unique<Statement>(tr, sql);
        return *s;
    }
};

// The table name is stored upper-case. That form is what tableInfo is asked for, and it is the
// fallback relation.
Dataset::Dataset(const QString& name, Transaction& transaction, const QString& selectSql, const QString& table,
                 const QStringList& keyFields)
    : name_(name), transaction_(transaction), sql_(selectSql), table_(table.toUpper()), keyFields_(keyFields)
{
}

// The listener exists only while writer_ does. Both master and details drop their pointers to this
// dataset, so neither side keeps a dangling one.
Dataset::~Dataset()
{
    if (writer_)
        transaction_.attachment().removeDetachListener(this);
    if (master_) {
        auto& d = master_->details_;
        d.erase(std::remove(d.begin(), d.end(), this), d.end());
    }
    for (Dataset* detail : details_)
        detail->master_ = nullptr;
}

// Fields created before keep their handlers. Each one must name a column of the new SELECT, or the
// next open throws.
void Dataset::setSql(const QString& selectSql)
{
    close();
    sql_ = selectSql;
    dropStatements();
    fieldsBound_ = false;
}

void Dataset::dropStatements()
{
    // Nothing is registered without statements.
    if (!writer_)
        return;
    transaction_.attachment().removeDetachListener(this);
    writer_.reset();
}

// The connection is going away: rows and statements go with it; the fields
// keep their handlers for the next open.
void Dataset::connectionLost()
{
    close();
    // fieldsBound_ stays true, but with writer_ null the next prepareFields builds new statements
    // and registers the listener again.
    writer_.reset();
}

// Names are stored upper-case, like the names expandedSql collects, so parameters match regardless
// of case.
void Dataset::setParam(const QString& name, const SqlValue& value) { params_[name.toUpper()] = value; }

SqlValue Dataset::param(const QString& name) const
{
    auto it = params_.find(name.toUpper());
    return it == params_.end() ? SqlValue() : it->second;
}

// Registers this dataset as a detail so that the master's scrolled and close reach it.
void Dataset::setMaster(Dataset* master, const std::vector<std::pair<QString, QString>>& links)
{
    master_ = master;
    links_ = links;
    master->details_.push_back(this);
}

// ":NAME" outside quotes becomes "?"; the names are kept in order.
QString Dataset::expandedSql(std::vector<QString>* names) const
{
    // Example: "a = :Cod AND b = ':x'" becomes "a = ? AND b = ':x'", with names ["COD"].
    QString out;
    QChar quote;
    for (qsizetype i = 0; i < sql_.size(); ++i) {
        const QChar c = sql_[i];
        // Inside quotes everything is copied as is. A doubled quote closes and reopens the quoted
        // text, which gives the same result.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
        } else if (c == QLatin1Char(':') && i + 1 < sql_.size()
                   && (sql_[i + 1].isLetter() || sql_[i + 1] == QLatin1Char('_'))) {
            // A name must start with a letter or underscore, so ":1" or "::" is copied unchanged.
            qsizetype j = i + 1;
            while (j < sql_.size() && (sql_[j].isLetterOrNumber() || sql_[j] == QLatin1Char('_')))
                ++j;
            names->push_back(sql_.mid(i + 1, j - i - 1).toUpper());
            out += QLatin1Char('?');
            // This lands the loop's next step on the first character after the name.
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

// Before binding, an unknown name creates an unbound Field that prepareFields matches to a column
// later. After binding, an unknown name throws.
Field& Dataset::field(const QString& name)
{
    if (Field* f = findField(name))
        return *f;
    if (fieldsBound_)
        throw DatasetError(QStringLiteral("Campo %1 non presente nel dataset %2").arg(name, name_).toStdString());
    fields_.push_back(std::make_unique<Field>(*this, name));
    return *fields_.back();
}

Field* Dataset::findField(const QString& name) const
{
    for (const auto& f : fields_)
        if (sameText(f->name(), name))
            return f.get();
    return nullptr;
}

void Dataset::prepareFields()
{
    // Bound fields and live statements together mean nothing to do. Without statements they are
    // rebuilt, and fields are matched again by name.
    if (fieldsBound_ && writer_)
        return;
    writer_ = std::make_unique<Writer>();
    writer_->select = std::make_unique<Statement>(transaction_, expandedSql(&writer_->paramNames));
    // The attachment calls connectionLost when it detaches. dropStatements and the destructor
    // remove the listener again.
    transaction_.attachment().addDetachListener(this, [this] { connectionLost(); });
    Statement& s = *writer_->select;

    // A dataset with no table has no TableInfo, so no column is stored and nothing is written
    // back.
    const TableInfo* info = table_.isEmpty() ? nullptr : &transaction_.attachment().tableInfo(transaction_, table_);
    std::vector<std::unique_ptr<Field>> bound;
    for (int i = 0; i < s.columnCount(); ++i) {
        const ColumnInfo& c = s.column(i);
        // A column is writable only when it comes from this table under its own name and is not
        // computed. For "SELECT NOME AS DESCR", the name differs from the field, so DESCR is never
        // written.
        const bool stored = info && sameText(c.relation, table_) && !c.field.isEmpty()
                            && sameText(c.field, c.name) && !info->computed.contains(c.field);
        // An existing Field with this name is moved out of fields_ and reused, so it keeps its
        // handlers.
        auto it = std::find_if(fields_.begin(), fields_.end(),
                               [&](const auto& f) { return f && sameText(f->name(), c.name); });
        std::unique_ptr<Field> f = it != fields_.end() ? std::move(*it) : std::make_unique<Field>(*this, c.name);
        if (it != fields_.end())
            fields_.erase(it);
        // The last argument is whether TableInfo lists the column as filled by the database.
        f->bindColumn(i, c, stored, stored && info->filledByDatabase.contains(c.field));
        if (stored)
            writer_->relation = c.relation;
        bound.push_back(std::move(f));
    }
    // Anything left in fields_ was asked for by name but matches no column of the SELECT.
    if (!fields_.empty())
        throw DatasetError(QStringLiteral("Campo %1 non presente nel dataset %2").arg(fields_.front()->name(), name_).toStdString());
    // From here on, fields_[i] is the field of column i.
    fields_ = std::move(bound);
    fieldsBound_ = true;

    if (info) {
        // Every key field must be among the columns read, because UPDATE, DELETE and refreshRow
        // find rows through them.
        writer_->key = keyFields_.isEmpty() ? info->primaryKey : keyFields_;
        for (const QString& k : writer_->key) {
            Field* f = findField(k);
            if (!f)
                throw DatasetError(QStringLiteral("Il dataset %1 non legge la chiave %2").arg(name_, k).toStdString());
            writer_->keyColumns.push_back(f->index());
        }
        // With no stored column, the table name as given stands in for the relation.
        if (writer_->relation.isEmpty())
            writer_->relation = table_;
    }
}

void Dataset::readRows()
{
    Statement& s = *writer_->select;
    // Parameters bind by position in the order they appear in the SQL. One that was never set
    // binds an empty SqlValue.
    for (size_t i = 0; i < writer_->paramNames.size(); ++i)
        s.bind(int(i), param(writer_->paramNames[i]));
    rows_.clear();
    s.open();
    const int n = s.columnCount();
    while (s.fetch()) {
        Row r;
        r.values.reserve(size_t(n));
        for (int c = 0; c < n; ++c)
            r.values.push_back(s.value(c));
        // calcolaRiga fills each row before it is stored.
        if (calcolaRiga)
            calcolaRiga(r.values);
        rows_.push_back(std::move(r));
    }
    s.close();
}

void Dataset::open()
{
    // Opening an open dataset does nothing; refresh is the way to re-read.
    if (isOpen())
        return;
    prepareFields();
    readRows();
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    setState(DatasetState::Browse);
    emit rowsReset();
    // afterOpen runs before scrolled, and scrolled is what opens or re-reads the details.
    afterOpen(*this);
    scrolled();
}

void Dataset::close()
{
    // An edit in progress is discarded without post or cancel events. Details close too.
    if (!isOpen())
        return;
    beforeClose(*this);
    stale_ = false;
    rows_.clear();
    buffer_.clear();
    current_ = -1;
    modified_ = false;
    setState(DatasetState::Inactive);
    emit rowsReset();
    for (Dataset* d : details_)
        d->close();
}

// Posts a changed row, drops an untouched one: what moving away from an
// edited row does.
void Dataset::requireBrowse(const char*)
{
    if (!isEditing())
        return;
    if (modified_)
        post();
    else
        cancel();
}

void Dataset::markStale()
{
    // A dataset being edited is never marked, so its buffer is not lost.
    if (!isOpen() || isEditing())
        return;
    // a shown dataset is re-read now, not at its next use: that use may be
    // a view painting, which must not see its model reset under it
    if (isShown())
        refresh();
    else
        stale_ = true;
}

// The rows are re-read on first use: reading them is part of looking at
// them, so the const readers may do it.
void Dataset::reread() const { const_cast<Dataset*>(this)->refresh(); }

// A dataset counts as shown if it, or any detail at any depth, has a connection to one of these
// three signals.
bool Dataset::isShown() const
{
    static const QMetaMethod redraws[] = {QMetaMethod::fromSignal(&Dataset::rowsReset),
                                          QMetaMethod::fromSignal(&Dataset::currentRowChanged),
                                          QMetaMethod::fromSignal(&Dataset::rowChanged)};
    for (const QMetaMethod& m : redraws)
        if (isSignalConnected(m))
            return true;
    return std::any_of(details_.begin(), details_.end(), [](const Dataset* d) { return d->isShown(); });
}

void Dataset::refresh()
{
    if (!isOpen())
        return;
    stale_ = false;
    // The pending edit is posted first, so the key taken below is the stored one.
    requireBrowse("refresh");
    std::vector<SqlValue> key;
    if (current_ >= 0 && writer_ && !writer_->keyColumns.empty())
        key = keyOf(rows_[size_t(current_)].values);
    const int old = current_;
    readRows();
    // Without a key match, the position is kept, clamped. Example: on row 5 of 10, a re-read
    // returning 3 rows with the key gone lands on row 2.
    int target = rows_.empty() ? -1 : std::clamp(old, 0, int(rows_.size()) - 1);
    if (!key.empty()) {
        for (size_t r = 0; r < rows_.size(); ++r)
            if (keyOf(rows_[r].values) == key) {
                target = int(r);
                break;
            }
    }
    current_ = target;
    // bof_ is set again only at position 0 or on an empty set.
    bof_ = current_ <= 0;
    eof_ = rows_.empty();
    emit rowsReset();
    scrolled();
}

// Falls back to a full refresh when the dataset is stale, no row holds the value, there is no key,
// or the database no longer has the row.
void Dataset::refreshRow(const QString& column, const SqlValue& value)
{
    if (!isOpen())
        return;
    if (stale_) {
        refresh();
        return;
    }
    requireBrowse("refresh");
    const Field& f = field(column);
    // Only the first row holding `value` is re-read.
    auto row = std::find_if(rows_.begin(), rows_.end(),
                            [&](const Row& r) { return r.values[size_t(f.index())] == value; });
    if (row == rows_.end() || !writer_ || writer_->keyColumns.empty()) {
        refresh();
        return;
    }
    QStringList columns, where;
    std::vector<int> indexes;
    for (const auto& fi : fields_)
        if (fi->stored()) {
            columns << quoted(fi->name());
            indexes.push_back(fi->index());
        }
    for (const QString& k : writer_->key)
        where << quoted(k) + QStringLiteral(" = ?");
    Statement& s = writer_->write(transaction_, QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                                    .arg(columns.join(QLatin1Char(',')), quoted(writer_->relation),
                                                         where.join(QStringLiteral(" AND "))));
    // The key is taken from the row as cached, before its columns are overwritten.
    s.bindAll(keyOf(row->values));
    if (!s.fetch()) {
        s.close();
        refresh();
        return;
    }
    for (size_t i = 0; i < indexes.size(); ++i)
        row->values[size_t(indexes[i])] = s.value(int(i));
    s.close();
    if (calcolaRiga)
        calcolaRiga(row->values);
    // Only rowChanged is emitted. Current row and details are left as they are.
    emit rowChanged(int(row - rows_.begin()));
}

void Dataset::setState(DatasetState s)
{
    if (state_ == s)
        return;
    state_ = s;
    emit stateChanged();
}

// Each move of the current row reaches every detail through masterMoved.
void Dataset::scrolled()
{
    emit currentRowChanged(current_);
    afterScroll(*this);
    for (Dataset* d : details_)
        d->masterMoved();
}

void Dataset::masterMoved()
{
    // When the master is closed, its details close too.
    if (!master_ || !master_->isOpen()) {
        close();
        return;
    }
    requireBrowse("master");
    // Each detail parameter takes the master field's value from the master's current row.
    for (const auto& [param, masterField] : links_)
        setParam(param, master_->field(masterField).value());
    if (!isOpen()) {
        open();
        return;
    }
    stale_ = false;
    readRows();
    // A detail always starts on its first row after the master moves.
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    emit rowsReset();
    scrolled();
}

void Dataset::moveTo(int row)
{
    fresh();
    if (!isOpen() || rows_.empty())
        return;
    requireBrowse("move");
    // Example: moveTo(12) with 5 rows goes to row 4.
    row = std::clamp(row, 0, int(rows_.size()) - 1);
    // Both flags are cleared even when the row does not change, and no signal is sent in that
    // case.
    bof_ = eof_ = false;
    if (row == current_)
        return;
    current_ = row;
    scrolled();
}

// On an empty set, moveTo returns at once and eof_ ends true.
void Dataset::first()
{
    fresh();
    moveTo(0);
    bof_ = true;
    eof_ = rows_.empty();
}

void Dataset::last()
{
    fresh();
    // With no rows the target is -1, and moveTo ignores it.
    moveTo(int(rows_.size()) - 1);
    eof_ = true;
    bof_ = rows_.empty();
}

void Dataset::next()
{
    fresh();
    // This also catches an empty set, where current_ is -1. A pending edit is still posted or
    // dropped.
    if (current_ >= int(rows_.size()) - 1) {
        requireBrowse("next");
        eof_ = true;
        return;
    }
    moveTo(current_ + 1);
}

void Dataset::prior()
{
    fresh();
    if (current_ <= 0) {
        requireBrowse("prior");
        bof_ = true;
        return;
    }
    moveTo(current_ - 1);
}

bool Dataset::locate(const QStringList& names, const std::vector<SqlValue>& values, LocateOptions options)
{
    // A count mismatch, or a closed dataset, finds nothing and does not move.
    if (!isOpen() || names.size() != qsizetype(values.size()))
        return false;
    fresh();
    // the implied post (or the drop of an untouched new row) comes first:
    // it may add, remove or re-read rows, and the search must see them
    requireBrowse("locate");
    std::vector<Field*> fs;
    std::vector<SqlValue> wanted;
    for (qsizetype i = 0; i < names.size(); ++i) {
        fs.push_back(&field(names[i]));
        // Non-text search values are coerced to the field's type, so that for example a text "5"
        // can equal a numeric 5.
        wanted.push_back(fs.back()->type() == FieldType::Text || values[size_t(i)].isNull()
                             ? values[size_t(i)]
                             : fs.back()->coerce(values[size_t(i)]));
    }
    auto matches = [&](const Row& r) {
        for (size_t i = 0; i < fs.size(); ++i) {
            const SqlValue& have = r.values[size_t(fs[i]->index())];
            const SqlValue& want = wanted[i];
            // Comparison is as text when either side is a string. Case and prefix follow the
            // options.
            const bool text = have.is<QString>() || want.is<QString>();
            if (text && !have.isNull() && !want.isNull()) {
                const auto cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
                const QString h = have.toString(), w = want.toString();
                if (options.partialKey ? !h.startsWith(w, cs) : h.compare(w, cs) != 0)
                    return false;
            } else if (have != want && !(have.isNull() && want.isNull())) {
                return false;
            }
        }
        return true;
    };
    // The first match in row order wins.
    for (size_t r = 0; r < rows_.size(); ++r)
        if (matches(rows_[r])) {
            moveTo(int(r));
            return true;
        }
    return false;
}

SqlValue Dataset::valueAt(int row, int column) const
{
    fresh();
    // While editing, the current row reads from the buffer, not from the stored row.
    if (row == current_ && isEditing())
        return buffer_.at(size_t(column));
    return rows_.at(size_t(row)).values.at(size_t(column));
}

SqlValue Dataset::currentValue(int column) const
{
    fresh();
    if (isEditing())
        return buffer_.at(size_t(column));
    if (current_ < 0)
        return {};
    return rows_[size_t(current_)].values.at(size_t(column));
}

SqlValue Dataset::originalValue(int column) const
{
    fresh();
    // A row being inserted has no original values.
    if (current_ < 0 || state_ == DatasetState::Insert)
        return {};
    return rows_[size_t(current_)].values.at(size_t(column));
}

void Dataset::ricalcola()
{
    if (!calcolaRiga || current_ < 0)
        return;
    // While editing, the buffer is recalculated and the stored row is left as it was.
    calcolaRiga(isEditing() ? buffer_ : rows_[size_t(current_)].values);
    emit rowChanged(current_);
}

void Dataset::writeCurrent(Field& field, const SqlValue& value)
{
    if (!isEditing())
        throw DatasetError(QStringLiteral("Il dataset %1 non è in modifica").arg(name_).toStdString());
    const size_t i = size_t(field.index());
    // The value goes into the buffer before onValidate, so the handler sees it. On a throw the old
    // value is put back.
    SqlValue old = buffer_[i];
    buffer_[i] = value;
    try {
        field.onValidate(field);
    } catch (...) {
        // A handler that ran Cancel has already left the edit.
        if (isEditing() && i < buffer_.size())
            buffer_[i] = old;
        throw;
    }
    modified_ = true;
    assigned_[i] = true;
    emit rowChanged(current_);
    // onChange runs after the change is marked and signalled.
    field.onChange(field);
}

void Dataset::insert()
{
    fresh();
    requireBrowse("insert");
    // On an empty set the new row goes to position 0.
    beginNew(current_ < 0 ? 0 : current_);
}

void Dataset::append()
{
    fresh();
    requireBrowse("append");
    beginNew(int(rows_.size()));
}

void Dataset::beginNew(int position)
{
    if (!isOpen())
        throw DatasetError(QStringLiteral("Il dataset %1 non è aperto").arg(name_).toStdString());
    if (isReadOnly())
        throw DatasetError(QStringLiteral("Il dataset %1 è di sola lettura").arg(name_).toStdString());
    beforeInsert(*this);
    const size_t n = fields_.size();
    // An empty placeholder row goes into rows_ so views show it. post replaces it, and cancel
    // removes it.
    rows_.insert(rows_.begin() + position, Row{std::vector<SqlValue>(n)});
    buffer_.assign(n, SqlValue());
    assigned_.assign(n, false);
    current_ = position;
    setState(DatasetState::Insert);
    emit rowInserted(position);
    // Link parameters that are also fields take the master's values and count as assigned, so the
    // INSERT writes them.
    for (const auto& [param, masterField] : links_) {
        if (Field* f = findField(param); f && master_) {
            buffer_[size_t(f->index())] = master_->field(masterField).value();
            assigned_[size_t(f->index())] = true;
        }
    }
    // If onNewRecord throws, the placeholder is removed and the dataset returns to Browse.
    try {
        onNewRecord(*this);
    } catch (...) {
        rows_.erase(rows_.begin() + position);
        current_ = std::min(position, int(rows_.size()) - 1);
        setState(DatasetState::Browse);
        modified_ = false;
        emit rowRemoved(position);
        throw;
    }
    // Values set by onNewRecord do not count as a change. Leaving the row untouched drops it
    // through requireBrowse.
    modified_ = false;
    afterInsert(*this);
    scrolled();
}

void Dataset::edit()
{
    // Calling edit while already editing, including during an insert, does nothing.
    if (isEditing())
        return;
    if (!isOpen())
        throw DatasetError(QStringLiteral("Il dataset %1 non è aperto").arg(name_).toStdString());
    if (isReadOnly())
        throw DatasetError(QStringLiteral("Il dataset %1 è di sola lettura").arg(name_).toStdString());
    fresh();
    if (rows_.empty())
        throw DatasetError("Nessun record da modificare");
    beforeEdit(*this);
    // The buffer starts as a copy of the current row; the row itself keeps the original values
    // until post.
    buffer_ = rows_[size_t(current_)].values;
    assigned_.assign(buffer_.size(), false);
    modified_ = false;
    setState(DatasetState::Edit);
    afterEdit(*this);
}

void Dataset::checkRequired() const
{
    // Only stored fields are checked; calculated ones are not.
    for (const auto& f : fields_)
        if (f->required() && f->stored() && buffer_[size_t(f->index())].isNull())
            throw DatasetError(QStringLiteral("Il campo '%1' deve avere un valore.").arg(f->displayLabel()).toStdString());
}

std::vector<SqlValue> Dataset::keyOf(const std::vector<SqlValue>& values) const
{
    std::vector<SqlValue> key;
    for (int c : writer_->keyColumns)
        key.push_back(values[size_t(c)]);
    return key;
}

void Dataset::writeRow()
{
    const bool inserting = state_ == DatasetState::Insert;
    // An INSERT needs no key, but an UPDATE finds its row only through the key.
    if (!inserting && writer_->keyColumns.empty())
        throw DatasetError(QStringLiteral("La tabella %1 non ha chiave primaria").arg(table_).toStdString());
    static const std::vector<SqlValue> none;
    const auto& original = inserting ? none : rows_[size_t(current_)].values;

    std::vector<bool> written(fields_.size(), false);
    std::vector<SqlValue> params;
    bool any = false;
    for (const auto& f : fields_) {
        const size_t i = size_t(f->index());
        if (!f->stored())
            continue;
        // An INSERT writes every column assigned or non-null. An UPDATE writes only the columns
        // that differ from the original, with two nulls counting as equal.
        const bool include = inserting ? (assigned_[i] || !buffer_[i].isNull())
                                       : (buffer_[i] != original[i] && !(buffer_[i].isNull() && original[i].isNull()));
        if (include) {
            written[i] = any = true;
            params.push_back(buffer_[i]);
        }
    }
    if (!any) {
        if (inserting)
            throw DatasetError(QStringLiteral("Nessun valore da registrare in %1").arg(name_).toStdString());
        return;
    }
    // Original key values follow the SET values, matching the WHERE clause. Example: changing F2
    // gives UPDATE "T" SET "F2" = ? WHERE "ID" = ?, bound with [new F2, old ID].
    if (!inserting)
        for (int c : writer_->keyColumns)
            params.push_back(original[size_t(c)]);

    // Edits that touch the same columns reuse one prepared statement.
    Statement*& s = writer_->byColumns[{inserting, written}];
    if (!s)
        s = &writer_->write(transaction_, writeSql(inserting, written));
    s->bindAll(params);
    s->execute();
    // Zero rows changed means no row had the original key anymore.
    if (!inserting && s->affectedRows() == 0)
        throw DatasetError("ATTENZIONE! Il record non esiste più: è stato cancellato da un altro utente.");
    // The returned values fill in the key and any defaults, so the stored row matches the
    // database.
    if (inserting && s->hasRow()) {
        // the key and the columns the database defaulted or a trigger filled
        const std::vector<int> back = returnedColumns(written);
        for (size_t j = 0; j < back.size(); ++j)
            buffer_[size_t(back[j])] = s->value(int(j));
        s->close();
    }
}

std::vector<int> Dataset::returnedColumns(const std::vector<bool>& written) const
{
    std::vector<int> back;
    for (const auto& f : fields_)
        if (f->stored() && !written[size_t(f->index())])
            back.push_back(f->index());
    return back;
}

// The column order comes from fields_ order, the same order writeRow uses to collect parameters.
QString Dataset::writeSql(bool inserting, const std::vector<bool>& written) const
{
    const QString table = quoted(writer_->relation);
    QStringList columns, marks;
    for (size_t i = 0; i < written.size(); ++i)
        if (written[i]) {
            columns << quoted(fields_[i]->name()) + (inserting ? QString() : QStringLiteral(" = ?"));
            marks << QStringLiteral("?");
        }
    if (inserting) {
        QStringList back;
        for (int c : returnedColumns(written))
            back << quoted(fields_[size_t(c)]->name());
        // Example: a table with ID, A and B where only A is written gives INSERT INTO "T" ("A")
        // VALUES (?) RETURNING "ID","B".
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)%4")
            .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')),
                 back.isEmpty() ? QString() : QStringLiteral(" RETURNING ") + back.join(QLatin1Char(',')));
    }
    // An UPDATE lists the columns it writes as "col = ?" and matches the row on every key column.
    QStringList where;
    for (const QString& k : writer_->key)
        where << quoted(k) + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(table, columns.join(QLatin1Char(',')), where.join(QStringLiteral(" AND ")));
}

void Dataset::post()
{
    if (!isEditing())
        return;
    // A handler may call cancel or post itself. In either case this call stops here.
    beforePost(*this);
    if (!isEditing())
        return;  // the handler dropped the row instead of storing it
    // Nothing is written when a required field is null. A throw from checks or from writeRow
    // leaves the dataset in edit.
    checkRequired();
    writeRow();
    if (calcolaRiga)
        calcolaRiga(buffer_);
    // calcolaRiga runs first so the stored row holds recalculated values.
    rows_[size_t(current_)].values = std::move(buffer_);
    buffer_.clear();
    modified_ = false;
    setState(DatasetState::Browse);
    emit rowChanged(current_);
    afterPost(*this);
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    beforeCancel(*this);
    const bool inserting = state_ == DatasetState::Insert;
    const int row = current_;
    // The placeholder is removed, and the current row stays at the same index, or the last row if
    // the placeholder was last.
    if (inserting) {
        rows_.erase(rows_.begin() + row);
        current_ = std::min(row, int(rows_.size()) - 1);
    }
    buffer_.clear();
    modified_ = false;
    setState(DatasetState::Browse);
    if (inserting)
        emit rowRemoved(row);
    else
        emit rowChanged(row);
    // Only a cancelled insert changes the current row, so only then are details moved.
    afterCancel(*this);
    if (inserting)
        scrolled();
}

void Dataset::remove()
{
    // For a row not yet inserted, removing it is the same as cancelling it.
    if (state_ == DatasetState::Insert) {
        cancel();
        return;
    }
    // A pending edit is discarded, not posted, before the delete.
    cancel();
    fresh();
    if (isReadOnly())
        throw DatasetError(QStringLiteral("Il dataset %1 è di sola lettura").arg(name_).toStdString());
    if (rows_.empty())
        throw DatasetError("Nessun record da cancellare");
    if (writer_->keyColumns.empty())
        throw DatasetError(QStringLiteral("La tabella %1 non ha chiave primaria").arg(table_).toStdString());
    beforeDelete(*this);
    const int row = current_;
    QStringList where;
    for (const QString& k : writer_->key)
        where << quoted(k) + QStringLiteral(" = ?");
    Statement& s = writer_->write(transaction_, QStringLiteral("DELETE FROM %1 WHERE %2")
                                                    .arg(quoted(writer_->relation), where.join(QStringLiteral(" AND "))));
    // On failure deleteFailed runs and the row stays in rows_.
    try {
        s.bindAll(keyOf(rows_[size_t(row)].values));
        s.execute();
        if (s.affectedRows() == 0)
            throw DatasetError("ATTENZIONE! Il record non esiste più: è stato cancellato da un altro utente.");
    } catch (...) {
        deleteFailed(*this);
        throw;
    }
    // The next row takes the deleted row's index; after deleting the last row, the new last row
    // becomes current.
    rows_.erase(rows_.begin() + row);
    current_ = std::min(row, int(rows_.size()) - 1);
    eof_ = rows_.empty();
    emit rowRemoved(row);
    afterDelete(*this);
    scrolled();
}

}  // namespace store
