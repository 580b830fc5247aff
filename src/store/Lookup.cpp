/*
 * Lookups of code fields against a code/description table, and the modal list that lets the
 * operator choose a row. CheckLookUp, CheckLookUpDesc and CheckLookUp2 validate a typed code or
 * description with descriptionsOf. When that fails they open the list through ListaDB and
 * showList. ListQuery reads the list's rows and the installed ListPresenter shows them.
 * g_listShown is shared by every list: while it is set, lookups return at once. Choosing "Nuovo"
 * resets the shared insertDaLista state and runs the field's new-record command.
 */
#include "store/Lookup.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/ImpostaValore.h"
#include "store/Attachment.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <optional>

namespace store {

namespace {

ListPresenter* g_presenter = nullptr;
std::function<void(const QString&)> g_newRecordRunner;
bool g_listShown = false;

// Shown whenever a field's lookup lacks a table, code column or description column.
const QString kListaNonDefinita = QStringLiteral("La lista valori non è stata definita correttamente in fase di programmazione!");

// Identifiers chosen by the program, quoted as the database stores them.
QString id(const QString& name)
{
    // Names are uppercased and any double quote is doubled, so the quoted identifier matches the
    // stored uppercase name.
    QString n = name.toUpper();
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString andCondition(const SqlCondition& c) { return c.isEmpty() ? QString() : QStringLiteral(" AND (") + c.sql + QLatin1Char(')'); }

Transaction& transactionOf(const Field& field, const LookupInfo& info)
{
    // A lookup without its own transaction reads through the field's dataset.
    return info.transaction ? *info.transaction : field.dataset().transaction();
}

bool complete(const LookupInfo* info)
{
    return info && !info->table.isEmpty() && !info->keyColumn.isEmpty() && !info->resultColumn.isEmpty();
}

// Descriptions of `code` in the lookup table (at most two are read).
std::vector<QString> descriptionsOf(const Field& field, const LookupInfo& info, const QString& code,
                                    const SqlCondition& condition)
{
    Transaction& tr = transactionOf(field, info);
    // FIRST 2 is enough to tell none, exactly one and more than one apart, which checkCodiceDesc
    // relies on.
    Statement& q = tr.attachment().prepared(
        tr, QStringLiteral("SELECT FIRST 2 %1 FROM %2 WHERE %3 = ?%4")
                .arg(id(info.resultColumn), id(info.table), id(info.keyColumn), andCondition(condition)));
    // The code binds the first "?" and the condition's parameters follow, matching their order in
    // the text.
    std::vector<SqlValue> params{code};
    params.insert(params.end(), condition.params.begin(), condition.params.end());
    // The prepared statement comes from the attachment and is closed before binding, so a cursor
    // left open by an earlier use does not interfere.
    q.close();
    q.bindAll(params);
    std::vector<QString> out;
    while (q.fetch())
        out.push_back(q.value(0).toString());
    q.close();
    return out;
}

Field* codeFieldOf(const Field& field)
{
    const LookupInfo* info = field.lookup();
    return info && !info->keyField.isEmpty() ? field.dataset().findField(info->keyField) : nullptr;
}

void modalitaInsertDaLista(Field& target, const QString& command)
{
    InsertDaListParams& m = insertDaLista();
    // Resets every member before marking the mode active, so values from an earlier
    // insert-from-list do not carry over.
    m = {};
    m.active = true;
    m.target = &target;
    if (g_newRecordRunner)
        g_newRecordRunner(command);
}

// Sets the guard for one list and clears it when leaving, including on an exception. ListaInCorso
// restores the previous value instead.
struct ListShown {
    ListShown() { g_listShown = true; }
    ~ListShown() { g_listShown = false; }
};

ListParameters parametersFor(const Field& field, const LookupInfo& info, const SqlCondition& condition)
{
    ListParameters p;
    p.codeColumn = info.keyColumn;
    p.descColumn = info.resultColumn;
    p.table = info.table;
    p.displayLabel = field.displayLabel();
    p.condition = condition;
    // the list offers "Nuovo" only for a field that has a command for it
    p.newRecordCommand = info.newRecordCommand;
    return p;
}

ListOutcome showList(const Field& field, const LookupInfo& info, ListParameters& p, bool takeSingleRow)
{
    ListQuery q(transactionOf(field, info), p.table, p.codeColumn, p.descColumn, p.condition);
    // A field labelled as the code column is searched and ordered by code; any other label
    // searches by description.
    const auto column = p.displayLabel.compare(p.codeColumn, Qt::CaseInsensitive) != 0 ? ListQuery::Column::Descrizione
                                                                                        : ListQuery::Column::Codice;
    if (!q.search(p.searchText, column))
        return ListOutcome::Cancelled;
    // When started from a typed description, a single matching row is taken without showing the
    // list.
    if (takeSingleRow && q.rows().size() == 1) {
        p.chosenCode = q.rows().front().codice;
        p.chosenDesc = q.rows().front().descrizione;
        return ListOutcome::Chosen;
    }
    if (!g_presenter)
        return ListOutcome::Cancelled;
    ListShown shown;
    return g_presenter->show(p, q);
}

// A typed description is taken as it is when it names exactly one code.
bool checkCodiceDesc(Field& field, const LookupInfo& info, const SqlCondition& condition)
{
    const QString text = field.asString();
    if (text.isEmpty())
        return false;
    // For a description field tied to a code field, the text is accepted only when the code has
    // exactly one description and it equals the text.
    if (Field* code = codeFieldOf(field)) {
        if (code->asString().isEmpty())
            return false;
        const auto found = descriptionsOf(field, info, code->asString(), condition);
        return found.size() == 1 && found.front() == text;
    }
    // A field labelled like the description column is accepted as typed.
    if (field.displayLabel().compare(info.resultColumn, Qt::CaseInsensitive) == 0)
        return true;
    // Otherwise the text itself is looked up as a code.
    return !descriptionsOf(field, info, text, condition).empty();
}

}  // namespace

void setListPresenter(ListPresenter* presenter) { g_presenter = presenter; }

ListOutcome MostraLista(Transaction& tr, ListParameters& p)
{
    // Refuses a second list while one is shown. Without a presenter it gives Cancelled.
    if (g_listShown || !g_presenter)
        return ListOutcome::Cancelled;
    ListQuery q(tr, p.table, p.codeColumn, p.descColumn, p.condition);
    if (!q.search(p.searchText, ListQuery::Column::Codice))
        return ListOutcome::Cancelled;
    ListShown shown;
    return g_presenter->show(p, q);
}
void setNewRecordRunner(std::function<void(const QString&)> runner) { g_newRecordRunner = std::move(runner); }

InsertDaListParams& insertDaLista()
{
    // One set of parameters for the whole program, because only one insert-from-list runs at a
    // time.
    static InsertDaListParams params;
    return params;
}

ListQuery::ListQuery(Transaction& tr, QString table, QString keyColumn, QString resultColumn, SqlCondition condition)
    : tr_(tr), table_(std::move(table)), key_(std::move(keyColumn)), result_(std::move(resultColumn)),
      condition_(std::move(condition))
{
}

bool ListQuery::read(const QString& codice, const QString& descrizione)
{
    // Both filters are prefix LIKEs. The code is cast to VARCHAR so numeric codes can be matched
    // as text, and COALESCE lets null descriptions match an empty prefix. Example: codice "AB"
    // binds "AB", matching "ABC" but not "XAB".
    const QString sql = QStringLiteral("SELECT %1 AS CODICE, %2 AS DESCRIZIONE FROM %3 WHERE %4"
                                       "UPPER(CAST(%1 AS VARCHAR(200))) LIKE CAST(? AS VARCHAR(200)) || '%' "
                                       "AND COALESCE(UPPER(%2), '') LIKE CAST(? AS VARCHAR(200)) || '%' ORDER BY %5")
                            .arg(id(key_), id(result_), id(table_),
                                 condition_.isEmpty() ? QString() : QLatin1Char('(') + condition_.sql + QStringLiteral(") AND "),
                                 order_ == Column::Codice ? QStringLiteral("1") : QStringLiteral("2"));
    // The condition's parameters come first because its text precedes the two LIKE placeholders.
    std::vector<SqlValue> params = condition_.params;
    params.push_back(codice.toUpper());
    params.push_back(descrizione.toUpper());
    try {
        // prepared once: the list is read again at every keystroke
        Statement& q = tr_.attachment().prepared(tr_, sql);
        q.close();
        q.bindAll(params);
        std::vector<Row> rows;
        while (q.fetch())
            rows.push_back({q.value(0).toString(), q.value(1).toString()});
        q.close();
        rows_ = std::move(rows);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ListQuery::search(const QString& text, Column column)
{
    text_ = text;
    searchColumn_ = column;
    const bool byCode = column == Column::Codice;
    if (read(byCode ? text : QString(), byCode ? QString() : text))
        return true;
    showMessage(QStringLiteral("I valori immessi come ricerca non sono validi e non sono considerati!"), DialogIcon::Warning);
    // After a failed search the filters are dropped and every row is read; the result of that read
    // is returned.
    return read({}, {});
}

void ListQuery::orderBy(Column column)
{
    order_ = column;
    // Re-reads with the last search text, so the new order applies to the same rows.
    search(text_, column);
}

bool IsRequired(const Field& field)
{
    if (!field.required())
        return false;
    showMessage(QStringLiteral("Attenzione! Questo campo è obbligatorio!"), DialogIcon::Warning);
    return true;
}

Field* GetFieldDesc(const Field& field) { return field.dataset().findField(field.name() + QStringLiteral("_DESC")); }

bool ListaDB(Field& field, bool fromDescription, const SqlCondition& condition)
{
    if (g_listShown)
        return true;
    const LookupInfo* info = field.lookup();
    if (!complete(info)) {
        showMessage(kListaNonDefinita, DialogIcon::Error);
        return false;
    }
    ListParameters p = parametersFor(field, *info, condition);
    if (fromDescription) {
        Field* code = codeFieldOf(field);
        // The description field's own text is searched, unless it is labelled as the code column
        // and has a code field; then the code's text is used.
        p.searchText = field.displayLabel().compare(info->keyColumn, Qt::CaseInsensitive) != 0 || !code
                           ? field.asString()
                           : code->asString();
        if (checkCodiceDesc(field, *info, condition))
            return true;
    }
    const ListOutcome outcome = showList(field, *info, p, fromDescription);
    if (outcome == ListOutcome::Chosen) {
        // With a code field, both code and description are written; a field without one receives
        // the chosen code.
        if (Field* code = codeFieldOf(field)) {
            ImpostaValore(*code, p.chosenCode);
            ImpostaValore(field, p.chosenDesc);
        } else {
            ImpostaValore(field, p.chosenCode);
        }
    } else if (outcome == ListOutcome::NewRecord) {
        modalitaInsertDaLista(field, info->newRecordCommand);
    }
    return outcome != ListOutcome::Cancelled;
}

bool CheckLookUp(Field& field, bool openList, const SqlCondition& condition)
{
    if (g_listShown)
        return true;
    Field* desc = GetFieldDesc(field);
    // The lookup settings are read from the "_DESC" field when there is one, since it names the
    // code field it belongs to.
    Field& target = desc ? *desc : field;
    const QString code = field.asString();
    if (code.isEmpty()) {
        // Clearing a code also clears its description. The result is false only for a required
        // field, after its warning.
        if (desc && !desc->asString().isEmpty())
            ImpostaValore(*desc, QString());
        return !IsRequired(field);
    }
    const LookupInfo* info = target.lookup();
    if (!complete(info)) {
        showMessage(kListaNonDefinita, DialogIcon::Error);
        return false;
    }
    const auto found = descriptionsOf(target, *info, code, condition);
    if (!found.empty()) {
        // The first description found is written even when the code has more than one.
        if (desc)
            ImpostaValore(*desc, found.front());
        return true;
    }
    // An unknown code opens the list only when asked. The list starts from the description field,
    // if any, and searches by code.
    return openList && ListaDB(target, false, condition);
}

bool CheckLookUpDesc(Field& descField, const SqlCondition& condition)
{
    if (descField.asString().isEmpty()) {
        Field* code = codeFieldOf(descField);
        if (code && !code->asString().isEmpty())
            ImpostaValore(*code, QString());
        // An empty description clears the code; it fails only when that code field is required.
        return !(code && IsRequired(*code));
    }
    return ListaDB(descField, true, condition);
}

bool CheckLookUp2(Field& field, bool openList, ListParameters* result)
{
    if (g_listShown)
        return true;
    Field* desc = GetFieldDesc(field);
    // Lookup settings come from the "_DESC" field when present. The description field itself is
    // never written here.
    const LookupInfo* info = (desc ? desc : &field)->lookup();
    const QString code = field.asString();
    if (code.isEmpty())
        return !IsRequired(field);
    if (!complete(info)) {
        showMessage(kListaNonDefinita, DialogIcon::Error);
        return false;
    }
    ListParameters p = parametersFor(field, *info, {});
    p.newRecordCommand.clear();  // this list never creates a record
    const auto found = descriptionsOf(field, *info, code, {});
    if (!found.empty()) {
        // A known code fills result with the code and its first description, without showing a
        // list.
        p.chosenCode = code;
        p.chosenDesc = found.front();
    } else {
        if (!openList)
            return false;
        p.searchText = code;
        // Labelling the list as the code column makes showList search and order by code.
        p.displayLabel = info->keyColumn;
        if (showList(field, *info, p, false) != ListOutcome::Chosen)
            return false;
        ImpostaValore(field, p.chosenCode);
    }
    if (result)
        *result = p;
    return true;
}

bool listaMostrata() { return g_listShown; }
// Keeps the earlier value of the shared guard and puts it back on destruction, so nested guards
// unwind correctly.
ListaInCorso::ListaInCorso() : prima_(g_listShown) { g_listShown = true; }
ListaInCorso::~ListaInCorso() { g_listShown = prima_; }

}  // namespace store
