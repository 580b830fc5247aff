/*
 * Wraps one Firebird prepared statement. The constructor prepares the SQL in the transaction's
 * attachment and records the input slots the server declares and the output columns with their
 * offsets in `outBuf`. `bind`/`bindAll` only store `SqlValue`s; `execute` and `open` turn them
 * into an input message through `buildInput` (`slotFor` picks each slot, `writeParam` fills it)
 * and run the statement. `fetch` then copies each row into `outBuf`, and `value` decodes a column
 * from it while `hasRow` is true. `Impl` owns every engine handle and releases them in its
 * destructor.
 */
#include "store/Statement.h"
#include "store/Attachment.h"
#include "store/FbApi.h"
#include "store/Transaction.h"

#include <ibase.h>

#include <cstring>
#include <stdexcept>

namespace store {

using namespace fbapi;
using ThrowStatusWrapper = Firebird::ThrowStatusWrapper;

namespace {

// Character set id used as UTF8, both to size output columns and to declare text parameters.
constexpr unsigned kUtf8 = 4;

// Releases the handle and nulls the pointer, so a second call does nothing. It is used where close
// or free failed and the handle still needs releasing.
template <class T> void releaseLater(T*& p)
{
    if (p) {
        p->release();
        p = nullptr;
    }
}

// 10 to the power n by repeated multiplication; n of zero or less gives 1, pow10int(3) gives 1000.
int pow10int(int n)
{
    int r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// The low bit of a Firebird type code only marks the column nullable, so it is masked off before
// the switch. Integers with a negative scale are scaled decimals (NUMERIC/DECIMAL) and map to
// Numeric. Any type not listed, such as CHAR and VARCHAR, maps to Text.
ColumnType columnTypeOf(unsigned type, int subType, int scale)
{
    switch (type & ~1u) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return scale < 0 ? ColumnType::Numeric : ColumnType::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return ColumnType::Float;
    case SQL_TYPE_DATE:
        return ColumnType::Date;
    case SQL_TYPE_TIME:
        return ColumnType::Time;
    case SQL_TIMESTAMP:
        return ColumnType::Timestamp;
    case SQL_BLOB:
        return subType == 1 ? ColumnType::TextBlob : ColumnType::BinaryBlob;
    case SQL_BOOLEAN:
        return ColumnType::Boolean;
    default:
        return ColumnType::Text;
    }
}

// Bytes per character of a column's character set (UTF8 counts 4).
unsigned bytesPerChar(unsigned charSet) { return charSet == kUtf8 ? 4 : (charSet == 3 ? 3 : 1); }

// Shape of one input message slot. The defaulted == lets `buildInput` compare a whole layout with
// the one `inMeta` was built for.
struct ParamSlot {
    unsigned type = 0;
    int scale = 0;
    unsigned length = 0;
    int subType = 0;
    bool operator==(const ParamSlot&) const = default;
};

}  // namespace

struct Statement::Impl {
    Firebird::IStatement* stmt = nullptr;
    Firebird::IResultSet* cursor = nullptr;
    // Statement type code from `getType`, checked by `isSelect`, `isDdl` and the constructor.
    unsigned kind = 0;

    // input
    Firebird::IMessageMetadata* declaredIn = nullptr;
    // Metadata built for `layout`; null until the first `buildInput`, which forces that first
    // build.
    Firebird::IMessageMetadata* inMeta = nullptr;
    std::vector<ParamSlot> declared;
    // Slots `inMeta` currently describes, compared on each run to decide whether the message must
    // be rebuilt.
    std::vector<ParamSlot> layout;
    std::vector<unsigned> inOffset, inNullOffset;
    std::vector<unsigned char> inBuf;
    // Bound values, one per input parameter; they keep their value across executions until
    // rebound.
    std::vector<SqlValue> params;

    // output
    Firebird::IMessageMetadata* outMeta = nullptr;
    std::vector<ColumnInfo> columns;
    // Per output column: raw type without the nullable bit, data and null-flag offsets in
    // `outBuf`, and character set id.
    std::vector<unsigned> outType, outOffset, outNullOffset, outCharSet;
    std::vector<unsigned char> outBuf;
    // True while `outBuf` holds a row that `value` may read; `fetch` and `execute` set it, and
    // `close` clears it.
    bool hasRow = false;

    // The cursor is closed before the statement that owns it is freed. When close or free fails,
    // the handle is released instead, and the error is swallowed because a destructor must not
    // throw.
    ~Impl()
    {
        if (cursor) {
            try {
                call([&](ThrowStatusWrapper* st) { cursor->close(st); });
                cursor = nullptr;
            } catch (...) {
                releaseLater(cursor);
            }
        }
        releaseLater(inMeta);
        releaseLater(declaredIn);
        releaseLater(outMeta);
        if (stmt) {
            try {
                call([&](ThrowStatusWrapper* st) { stmt->free(st); });
                stmt = nullptr;
            } catch (...) {
                releaseLater(stmt);
            }
        }
    }
};

Statement::Statement(Transaction& transaction, const QString& sql)
    : transaction_(transaction), sql_(sql), d(std::make_unique<Impl>())
{
    // One read of metadata fills both sides. `params` gets one default (NULL) value per declared
    // input, so unbound parameters go to the server as NULL. `outBuf` gets the full output message
    // length and is reused for every row.
    const QByteArray text = sql.toUtf8();
    call([&](ThrowStatusWrapper* st) {
        d->stmt = transaction.attachment().handle()->prepare(
            st, transaction.handle(), 0, text.constData(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        d->kind = d->stmt->getType(st);
        d->declaredIn = d->stmt->getInputMetadata(st);
        const unsigned nIn = d->declaredIn->getCount(st);
        d->declared.resize(nIn);
        for (unsigned i = 0; i < nIn; ++i)
            d->declared[i] = {d->declaredIn->getType(st, i), d->declaredIn->getScale(st, i),
                              d->declaredIn->getLength(st, i), d->declaredIn->getSubType(st, i)};
        d->params.resize(nIn);

        d->outMeta = d->stmt->getOutputMetadata(st);
        const unsigned nOut = d->outMeta->getCount(st);
        d->outBuf.resize(d->outMeta->getMessageLength(st));
        for (unsigned i = 0; i < nOut; ++i) {
            ColumnInfo c;
            c.name = QString::fromUtf8(d->outMeta->getAlias(st, i));
            c.field = QString::fromUtf8(d->outMeta->getField(st, i));
            c.relation = QString::fromUtf8(d->outMeta->getRelation(st, i));
            const unsigned type = d->outMeta->getType(st, i);
            // Scale is kept as a positive count of decimals: a server scale of -2 becomes 2.
            // `columnTypeOf` still gets the negative form, so it picks Numeric.
            c.scale = -d->outMeta->getScale(st, i);
            c.type = columnTypeOf(type, d->outMeta->getSubType(st, i), -c.scale);
            const unsigned cs = d->outMeta->getCharSet(st, i);
            // Length in characters: a UTF8 column of 40 bytes gives 10.
            c.length = int(d->outMeta->getLength(st, i) / bytesPerChar(cs));
            c.nullable = d->outMeta->isNullable(st, i);
            c.fixedChar = (type & ~1u) == SQL_TEXT;
            // Length is kept only for Text columns and scale only for Numeric ones; both are zero
            // elsewhere.
            if (c.type != ColumnType::Text)
                c.length = 0;
            if (c.type != ColumnType::Numeric)
                c.scale = 0;
            d->columns.push_back(c);
            // Types are stored without the nullable bit so `value` can switch on them directly.
            d->outType.push_back(type & ~1u);
            d->outOffset.push_back(d->outMeta->getOffset(st, i));
            d->outNullOffset.push_back(d->outMeta->getNullOffset(st, i));
            d->outCharSet.push_back(cs);
        }
    });
    // A COMMIT or ROLLBACK run as a statement would end the transaction
    // inside the engine behind the back of its Transaction object.
    if (d->kind == isc_info_sql_stmt_start_trans || d->kind == isc_info_sql_stmt_commit
        || d->kind == isc_info_sql_stmt_rollback || d->kind == isc_info_sql_stmt_savepoint)
        throw std::invalid_argument("Istruzione di controllo della transazione non ammessa: " + text.toStdString());
}

Statement::~Statement() = default;

bool Statement::isDdl() const { return d->kind == isc_info_sql_stmt_ddl; }

QString Statement::plan() const
{
    QString text;
    call([&](ThrowStatusWrapper* st) { text = QString::fromUtf8(d->stmt->getPlan(st, false)).trimmed(); });
    return text;
}

// SELECT ... FOR UPDATE also counts as a select, so `execute` opens a cursor for it too.
bool Statement::isSelect() const
{
    return d->kind == isc_info_sql_stmt_select || d->kind == isc_info_sql_stmt_select_for_upd;
}

int Statement::paramCount() const { return int(d->params.size()); }

// Indexes start at 0; the value stays bound for later executions until replaced.
void Statement::bind(int index, const SqlValue& value)
{
    if (index < 0 || index >= paramCount())
        throw std::out_of_range("parametro fuori intervallo: " + std::to_string(index));
    d->params[index] = value;
}

void Statement::bindAll(const std::vector<SqlValue>& values)
{
    // The count must match the statement's parameters exactly, or nothing is bound.
    if (int(values.size()) != paramCount())
        throw std::invalid_argument("numero di parametri errato per: " + sql_.toStdString());
    for (size_t i = 0; i < values.size(); ++i)
        d->params[i] = values[i];
}

namespace {

// The message slot a bound value travels in; the server converts it to the
// parameter's own type.
ParamSlot slotFor(const SqlValue& v, const ParamSlot& declared, QByteArray* utf8)
{
    // Every slot returned sets the nullable bit (`| 1u`), so any value can travel with a null
    // flag.
    const unsigned dt = declared.type & ~1u;
    // NULL keeps the declared slot, so binding NULL after a value of the declared type does not by
    // itself force a new layout.
    if (v.isNull())
        return {declared.type | 1u, declared.scale, declared.length, declared.subType};
    if (v.is<int64_t>())
        return {SQL_INT64 | 1u, 0, 8, 0};
    // Money travels as its integer units with scale -kScale, and the server converts it to the
    // parameter's own scale.
    if (v.is<Money>())
        return {SQL_INT64 | 1u, -Money::kScale, 8, 0};
    if (v.is<QDate>())
        return {SQL_TYPE_DATE | 1u, 0, 4, 0};
    if (v.is<QDateTime>())
        return {SQL_TIMESTAMP | 1u, 0, 8, 0};
    if (v.is<bool>())
        return {SQL_BOOLEAN | 1u, 0, 1, 0};
    if (v.is<double>())
        return {SQL_DOUBLE | 1u, 0, 8, 0};
    *utf8 = v.get<QString>().toUtf8();
    // Text for a BLOB parameter is sent as a new text blob (sub-type 1) whose 8-byte id fills the
    // slot.
    if (dt == SQL_BLOB)
        return {SQL_BLOB | 1u, 0, 8, 1};
    unsigned len = unsigned(utf8->size());
    // For a text parameter, a value that fits uses the declared length, so values of differing
    // lengths share one layout. Otherwise the length is the text's own length, at least 32 bytes.
    // Against a 40-byte VARCHAR, "abc" gives 40 and a 50-byte text gives 50; "7" bound to an
    // INTEGER gives 32.
    if ((dt == SQL_VARYING || dt == SQL_TEXT) && len <= declared.length)
        len = declared.length;  // stable layout for every value that fits
    else
        len = std::max(len, 32u);
    return {SQL_VARYING | 1u, 0, len, 0};
}

}  // namespace

namespace {

// Writes one value at its slot's data position and sets the null flag to -1 for NULL or 0
// otherwise. The data bytes of a NULL are left as they were.
void writeParam(Firebird::IAttachment* att, Firebird::ITransaction* tra, const SqlValue& v,
                const ParamSlot& slot, const QByteArray& utf8, unsigned char* data, short* nullFlag,
                ThrowStatusWrapper* st)
{
    *nullFlag = v.isNull() ? -1 : 0;
    if (v.isNull())
        return;
    switch (slot.type & ~1u) {
    case SQL_INT64: {
        // Both alternatives that `slotFor` puts in INT64 arrive here; Money is written as its raw
        // units.
        int64_t n = v.is<Money>() ? v.get<Money>().units() : v.get<int64_t>();
        std::memcpy(data, &n, 8);
        break;
    }
    case SQL_TYPE_DATE: {
        QDate dt = v.get<QDate>();
        ISC_DATE x = util()->encodeDate(unsigned(dt.year()), unsigned(dt.month()), unsigned(dt.day()));
        std::memcpy(data, &x, sizeof x);
        break;
    }
    case SQL_TIMESTAMP: {
        const QDateTime& dt = v.get<QDateTime>();
        ISC_TIMESTAMP x;
        x.timestamp_date = util()->encodeDate(unsigned(dt.date().year()), unsigned(dt.date().month()),
                                              unsigned(dt.date().day()));
        QTime t = dt.time();
        // Firebird time fractions are tenths of a millisecond, so 250 ms is written as 2500;
        // `value` divides by 10 to get back.
        x.timestamp_time = util()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()),
                                              unsigned(t.msec()) * 10);
        std::memcpy(data, &x, sizeof x);
        break;
    }
    case SQL_BOOLEAN:
        *data = v.get<bool>() ? 1 : 0;
        break;
    case SQL_DOUBLE: {
        double x = v.get<double>();
        std::memcpy(data, &x, 8);
        break;
    }
    // The blob is created in this transaction and written in segments of at most 32768 bytes:
    // 70000 bytes go as 32768, 32768 and 4464. On failure the blob is released and the error
    // rethrown.
    case SQL_BLOB: {
        ISC_QUAD id;
        Firebird::IBlob* blob = att->createBlob(st, tra, &id, 0, nullptr);
        try {
            for (qsizetype pos = 0; pos < utf8.size(); pos += 32768) {
                const unsigned n = unsigned(std::min<qsizetype>(32768, utf8.size() - pos));
                blob->putSegment(st, n, utf8.constData() + pos);
            }
            blob->close(st);  // releases on success
        } catch (...) {
            blob->release();
            throw;
        }
        std::memcpy(data, &id, sizeof id);
        break;
    }
    // A VARYING slot is a 2-byte length followed by the bytes; `slotFor` made the slot at least as
    // long as the text.
    default: {  // SQL_VARYING
        const uint16_t n = uint16_t(utf8.size());
        std::memcpy(data, &n, 2);
        std::memcpy(data + 2, utf8.constData(), n);
        break;
    }
    }
}

}  // namespace

// Builds the input message for the bound values, rebuilding its layout only
// when the kinds of value change.
void Statement::buildInput(Firebird::IAttachment* att, Firebird::ITransaction* tra, Impl* d,
                           Firebird::ThrowStatusWrapper* st)
{
    const size_t n = d->params.size();
    // With no parameters there is no message; `execute` and `open` then pass null metadata and
    // buffer.
    if (n == 0)
        return;
    std::vector<QByteArray> texts(n);
    std::vector<ParamSlot> wanted(n);
    // Slots are worked out again from the current values on every run; `texts` keeps each text's
    // UTF-8 bytes for the write below.
    for (size_t i = 0; i < n; ++i)
        wanted[i] = slotFor(d->params[i], d->declared[i], &texts[i]);
    if (wanted != d->layout || !d->inMeta) {
        // The new metadata starts from the declared one with every slot overridden. It replaces
        // `inMeta` only once built, and the builder is released on success and on failure.
        Firebird::IMetadataBuilder* b = d->declaredIn->getBuilder(st);
        try {
            for (unsigned i = 0; i < n; ++i) {
                b->setType(st, i, wanted[i].type);
                b->setSubType(st, i, wanted[i].subType);
                b->setLength(st, i, wanted[i].length);
                b->setScale(st, i, wanted[i].scale);
                if ((wanted[i].type & ~1u) == SQL_VARYING)
                    b->setCharSet(st, i, kUtf8);
            }
            Firebird::IMessageMetadata* meta = b->getMetadata(st);
            b->release();
            b = nullptr;
            releaseLater(d->inMeta);
            d->inMeta = meta;
        } catch (...) {
            if (b)
                b->release();
            throw;
        }
        d->layout = wanted;
        // The buffer is zeroed at the new message length, and each slot's offsets are cached for
        // the writes below.
        d->inBuf.assign(d->inMeta->getMessageLength(st), 0);
        d->inOffset.resize(n);
        d->inNullOffset.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            d->inOffset[i] = d->inMeta->getOffset(st, i);
            d->inNullOffset[i] = d->inMeta->getNullOffset(st, i);
        }
    }
    // All values are written again on every run, even when the layout was reused; a text blob
    // parameter creates a new blob each time.
    for (size_t i = 0; i < n; ++i) {
        short* nullFlag = reinterpret_cast<short*>(&d->inBuf[d->inNullOffset[i]]);
        writeParam(att, tra, d->params[i], d->layout[i], texts[i], &d->inBuf[d->inOffset[i]], nullFlag, st);
    }
}

// For a select this opens the cursor and fetches the first row, so `hasRow` tells whether there
// was one. Otherwise any open cursor is closed first, the statement runs once, and a statement
// with output columns writes its single row straight into `outBuf`, with `hasRow` set so `value`
// can read it.
void Statement::execute()
{
    if (isSelect()) {
        open();
        fetch();
        return;
    }
    close();
    auto* tra = transaction_.handle();
    auto* att = transaction_.attachment().handle();
    call([&](ThrowStatusWrapper* st) {
        buildInput(att, tra, d.get(), st);
        const bool hasOut = !d->columns.empty();
        d->stmt->execute(st, tra, d->params.empty() ? nullptr : d->inMeta,
                         d->params.empty() ? nullptr : d->inBuf.data(), hasOut ? d->outMeta : nullptr,
                         hasOut ? d->outBuf.data() : nullptr);
        d->hasRow = hasOut;
    });
}

// Any previous cursor is closed first. The new cursor has no current row until `fetch`.
void Statement::open()
{
    close();
    auto* tra = transaction_.handle();
    auto* att = transaction_.attachment().handle();
    call([&](ThrowStatusWrapper* st) {
        buildInput(att, tra, d.get(), st);
        d->cursor = d->stmt->openCursor(st, tra, d->params.empty() ? nullptr : d->inMeta,
                                        d->params.empty() ? nullptr : d->inBuf.data(), d->outMeta, 0);
    });
}

// Opens the cursor on first use, so fetch alone walks a select. Each call copies the next row into
// `outBuf`; any result other than RESULT_OK, such as the end of the rows, gives false.
bool Statement::fetch()
{
    if (!d->cursor)
        open();
    d->hasRow = call([&](ThrowStatusWrapper* st) {
        return d->cursor->fetchNext(st, d->outBuf.data()) == Firebird::IStatus::RESULT_OK;
    });
    return d->hasRow;
}

// `hasRow` is cleared even when there is no cursor. On a failed close, the cursor is released and
// nulled before the error is rethrown, so a later call does not close it twice.
void Statement::close()
{
    d->hasRow = false;
    if (!d->cursor)
        return;
    try {
        call([&](ThrowStatusWrapper* st) { d->cursor->close(st); });  // releases on success
        d->cursor = nullptr;
    } catch (...) {
        releaseLater(d->cursor);
        throw;
    }
}

bool Statement::hasRow() const { return d->hasRow; }

int Statement::columnCount() const { return int(d->columns.size()); }

// `at` throws for a bad index; a negative one converts to a huge size_t and throws too.
const ColumnInfo& Statement::column(int index) const { return d->columns.at(size_t(index)); }

// Matches aliases without regard to case and gives the first match, or -1 when no alias matches.
int Statement::columnIndex(const QString& name) const
{
    for (size_t i = 0; i < d->columns.size(); ++i)
        if (d->columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

SqlValue Statement::value(const QString& name) const
{
    int i = columnIndex(name);
    if (i < 0)
        throw std::invalid_argument("colonna sconosciuta: " + name.toStdString());
    return value(i);
}

namespace {

// Reads the whole blob segment by segment until RESULT_NO_DATA, then decodes the bytes as UTF-8,
// binary blobs included. The blob is closed on success and released on failure.
QString readBlob(Firebird::IAttachment* att, Firebird::ITransaction* tra, ISC_QUAD id)
{
    return call([&](ThrowStatusWrapper* st) {
        Firebird::IBlob* blob = att->openBlob(st, tra, &id, 0, nullptr);
        QByteArray bytes;
        try {
            char buf[32768];
            for (;;) {
                unsigned got = 0;
                int r = blob->getSegment(st, sizeof buf, buf, &got);
                if (r == Firebird::IStatus::RESULT_NO_DATA)
                    break;
                bytes.append(buf, got);
            }
            blob->close(st);
        } catch (...) {
            blob->release();
            throw;
        }
        return QString::fromUtf8(bytes);
    });
}

}  // namespace

SqlValue Statement::value(int index) const
{
    // Only a row from `fetch` or `execute` may be read; otherwise this throws.
    if (!d->hasRow)
        throw std::logic_error("nessuna riga corrente per: " + sql_.toStdString());
    const size_t i = size_t(index);
    if (i >= d->columns.size())
        throw std::out_of_range("colonna fuori intervallo");
    const unsigned char* data = &d->outBuf[d->outOffset[i]];
    // A nonzero null flag gives a NULL value, whatever the column type.
    if (*reinterpret_cast<const short*>(&d->outBuf[d->outNullOffset[i]]))
        return {};
    const ColumnInfo& c = d->columns[i];
    // Integers are read at their stored width (2, 4 or 8 bytes) and widened to int64.
    auto integer = [&]() -> int64_t {
        switch (d->outType[i]) {
        case SQL_SHORT: { int16_t v; std::memcpy(&v, data, 2); return v; }
        case SQL_LONG: { int32_t v; std::memcpy(&v, data, 4); return v; }
        default: { int64_t v; std::memcpy(&v, data, 8); return v; }
        }
    };
    switch (c.type) {
    case ColumnType::Integer:
        return integer();
    case ColumnType::Numeric: {
        // The stored integer is widened to __int128 before scaling. A column with at most kScale
        // decimals is multiplied up, so a 2-decimal 12345 (123.45) is multiplied by 10^(kScale-2).
        // One with more decimals is divided by 10^(scale-kScale) through `divideHalfEven`.
        __int128 v = integer();
        if (c.scale <= Money::kScale)
            return Money::fromUnits(checkedUnits(v * pow10int(Money::kScale - c.scale)));
        return Money::fromUnits(checkedUnits(divideHalfEven(v, pow10i(c.scale - Money::kScale))));
    }
    case ColumnType::Float: {
        // A 4-byte FLOAT is widened to double; every Float column comes back as double.
        if (d->outType[i] == SQL_FLOAT) { float f; std::memcpy(&f, data, 4); return double(f); }
        double v; std::memcpy(&v, data, 8); return v;
    }
    case ColumnType::Date: {
        unsigned y, m, dd;
        util()->decodeDate(*reinterpret_cast<const ISC_DATE*>(data), &y, &m, &dd);
        return QDate(int(y), int(m), int(dd));
    }
    case ColumnType::Time: {
        unsigned h, mi, s, f;
        util()->decodeTime(*reinterpret_cast<const ISC_TIME*>(data), &h, &mi, &s, &f);
        // Times come back as "HH:mm:ss" text, so the fraction is dropped.
        return QTime(int(h), int(mi), int(s), int(f / 10)).toString(QStringLiteral("HH:mm:ss"));
    }
    case ColumnType::Timestamp: {
        const auto* ts = reinterpret_cast<const ISC_TIMESTAMP*>(data);
        unsigned y, m, dd, h, mi, s, f;
        util()->decodeDate(ts->timestamp_date, &y, &m, &dd);
        util()->decodeTime(ts->timestamp_time, &h, &mi, &s, &f);
        return QDateTime(QDate(int(y), int(m), int(dd)), QTime(int(h), int(mi), int(s), int(f / 10)));
    }
    case ColumnType::Boolean:
        return *data != 0;
    case ColumnType::TextBlob:
    case ColumnType::BinaryBlob:
        // The blob is read from the server on each call to `value`, not at fetch.
        return readBlob(transaction_.attachment().handle(), transaction_.handle(),
                        *reinterpret_cast<const ISC_QUAD*>(data));
    case ColumnType::Text:
        break;
    }
    if (d->outType[i] == SQL_VARYING) {
        uint16_t n;
        std::memcpy(&n, data, 2);
        return QString::fromUtf8(reinterpret_cast<const char*>(data + 2), n);
    }
    // CHAR: padded with blanks up to its length in bytes
    unsigned n = d->outMeta ? unsigned(c.length) * bytesPerChar(d->outCharSet[i]) : 0;
    QByteArray raw(reinterpret_cast<const char*>(data), int(n));
    while (!raw.isEmpty() && (raw.back() == ' ' || raw.back() == '\0'))
        raw.chop(1);
    return QString::fromUtf8(raw);
}

// Counts the records touched by the last run of this statement.
uint64_t Statement::affectedRows() const
{
    return call([&](ThrowStatusWrapper* st) { return d->stmt->getAffectedRecords(st); });
}

// One-shot run: prepares, binds and executes, and the statement is freed when `s` goes out of
// scope.
void Statement::exec(Transaction& tr, const QString& sql, const std::vector<SqlValue>& params)
{
    Statement s(tr, sql);
    s.bindAll(params);
    s.execute();
}

// Gives the first column of the first row, or NULL when a select has no row. For a statement that
// is not a select, it gives the first output column, or NULL when there are no output columns.
SqlValue Statement::scalar(Transaction& tr, const QString& sql, const std::vector<SqlValue>& params)
{
    Statement s(tr, sql);
    s.bindAll(params);
    if (s.isSelect())
        return s.fetch() ? s.value(0) : SqlValue();
    s.execute();
    return s.columnCount() > 0 ? s.value(0) : SqlValue();
}

}  // namespace store
