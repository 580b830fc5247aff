/*
 * A Field ties one named column of a Dataset, with its name kept in upper case, to a typed value.
 * bindColumn derives the type, size, decimals, required and read-only flags and default formats
 * from the column description. value and oldValue read the dataset's current and original row.
 * Writes go from setText to setValue to coerce and then to Dataset::writeCurrent. setText parses
 * the text by type, setValue rejects read-only fields and control characters, and coerce converts
 * the value to the field's type, rounding money and checking text length. format renders a value
 * for display or editing from a pattern, and asString renders it with the field's own decimals.
 */
#include "store/Field.h"
#include "store/Dataset.h"
#include "store/Decimal.h"
#include "store/Statement.h"

#include <algorithm>

namespace store {

Field::Field(Dataset& dataset, const QString& name) : dataset_(dataset), name_(name.toUpper()) {}

void Field::bindColumn(int index, const ColumnInfo& c, bool stored, bool filledByDatabase)
{
    index_ = index;
    stored_ = stored;
    size_ = c.length;
    decimals_ = c.scale;
    // Numeric columns become Money and Time columns are treated as Text.
    switch (c.type) {
    case ColumnType::Integer: type_ = FieldType::Integer; break;
    case ColumnType::Numeric: type_ = FieldType::Money; break;
    case ColumnType::Date: type_ = FieldType::Date; break;
    case ColumnType::Timestamp: type_ = FieldType::DateTime; break;
    case ColumnType::TextBlob:
    case ColumnType::BinaryBlob: type_ = FieldType::Memo; break;
    case ColumnType::Boolean: type_ = FieldType::Boolean; break;
    case ColumnType::Float: type_ = FieldType::Float; break;
    case ColumnType::Time:
    case ColumnType::Text: type_ = FieldType::Text; break;
    }
    // a NOT NULL column that the database fills itself need not be typed
    if (stored && !c.nullable && !filledByDatabase)
        required_ = true;
    // a column of another table is shown, not written; a description that a
    // lookup fills is written by the lookup
    if (!stored && !lookup_)
        readOnly_ = readOnly_ || !dataset_.tableName().isEmpty();
    // Formats set before binding are kept; e.g. a money column with 2 decimals gets display
    // "#,##0.00" and edit "0.00".
    if (displayFormat_.isEmpty()) {
        if (type_ == FieldType::Money)
            displayFormat_ = decimals_ > 0 ? QStringLiteral("#,##0.") + QString(decimals_, QLatin1Char('0'))
                                            : QStringLiteral("#,##0");
        else if (type_ == FieldType::Date)
            displayFormat_ = QStringLiteral("dd/MM/yyyy");
        else if (type_ == FieldType::DateTime)
            displayFormat_ = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    }
    if (editFormat_.isEmpty() && type_ == FieldType::Money)
        editFormat_ = decimals_ > 0 ? QStringLiteral("0.") + QString(decimals_, QLatin1Char('0')) : QStringLiteral("0");
}

SqlValue Field::value() const
{
    // A field not bound to a column (index -1) throws an error that names both the field and the
    // dataset.
    if (index_ < 0)
        throw DatasetError(QStringLiteral("Campo %1 non presente nel dataset %2").arg(name_, dataset_.name()).toStdString());
    return dataset_.currentValue(index_);
}

SqlValue Field::oldValue() const { return dataset_.originalValue(index_); }

QString Field::asString() const
{
    const SqlValue v = value();
    if (v.isNull())
        return {};
    switch (type_) {
    // Money uses the field's decimals without thousands separators, and dates are always
    // dd/MM/yyyy, whatever displayFormat says.
    case FieldType::Money: return v.toMoney().toItalian(decimals_, false);
    case FieldType::Date: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default: return v.toString();
    }
}

SqlValue Field::coerce(const SqlValue& v) const
{
    if (v.isNull())
        return v;
    switch (type_) {
    case FieldType::Integer: return v.toInt();
    // Money is rounded half away from zero to the column's decimals; e.g. 1.005 with 2 decimals
    // becomes 1.01.
    case FieldType::Money: return ArrotondaImporto(v.toMoney(), decimals_);
    case FieldType::Date: return v.toDate();
    case FieldType::DateTime: return v.toDateTime();
    case FieldType::Boolean: return v.toBool();
    // A value that is not a double goes through Money units, so it keeps only Money's decimals;
    // e.g. Money 1.5 gives 1.5.
    case FieldType::Float: return v.is<double>() ? v : SqlValue(double(v.toMoney().units()) / Money::kUnit);
    case FieldType::Memo: return v.toString();
    case FieldType::Text: {
        QString s = v.toString();
        // Length is counted in QString characters, and a size of 0 means no limit; e.g. with size
        // 10, an 11-character text throws.
        if (size_ > 0 && s.size() > size_)
            throw DatasetError(QStringLiteral("ATTENZIONE! Il valore del campo %1 supera la lunghezza massima di %2 caratteri.")
                                   .arg(displayLabel())
                                   .arg(size_)
                                   .toStdString());
        return s;
    }
    case FieldType::Unknown: return v;
    }
    return v;
}

namespace {

// Tab, CR, LF, ESC, DEL and every other character below 0x20.
bool haCaratteriDiControllo(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

}  // namespace

void Field::setValue(const SqlValue& v)
{
    // The read-only check comes before coercion, so a refused write never reaches the dataset.
    if (readOnly_)
        throw DatasetError(QStringLiteral("Il campo %1 non può essere modificato.").arg(displayLabel()).toStdString());
    // A one-line text goes as it is into printed lines and into the bank
    // and tax files: a control character (typed or pasted) would break
    // them. Notes of several lines (multiriga) keep their line breaks.
    if (type_ == FieldType::Text && !multiriga() && haCaratteriDiControllo(v.toString()))
        throw DatasetError(QStringLiteral("Il campo %1 non può contenere caratteri di controllo (tabulazione, a capo, "
                                          "Esc e simili): scrivere il testo su una riga.")
                               .arg(displayLabel())
                               .toStdString());
    // The dataset receives the coerced value, never the raw one.
    dataset_.writeCurrent(*this, coerce(v));
}

namespace {

QDate parseItalianDate(const QString& text)
{
    QString t = text.trimmed();
    // "-" and "." are accepted as separators: "5-3-2024" and "5.3.2024" both become "5/3/2024".
    t.replace(QLatin1Char('-'), QLatin1Char('/')).replace(QLatin1Char('.'), QLatin1Char('/'));
    // Patterns are tried in order and the first valid date wins.
    for (const char* pattern : {"d/M/yyyy", "d/M/yy", "yyyy/M/d"}) {
        QDate d = QDate::fromString(t, QLatin1String(pattern));
        if (d.isValid()) {
            // A two-digit year is read in the 1900s and moved a century when below 1950: "1/2/30"
            // gives 2030 and "1/2/75" gives 1975.
            if (QLatin1String(pattern) == QLatin1String("d/M/yy") && d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

}  // namespace

void Field::setText(const QString& text)
{
    const QString t = text.trimmed();
    // Empty text clears the field to NULL; a memo instead stores its text as given, even when
    // empty.
    if (t.isEmpty() && type_ != FieldType::Memo) {
        setValue(SqlValue());
        return;
    }
    switch (type_) {
    case FieldType::Integer: {
        bool ok = false;
        qlonglong n = t.toLongLong(&ok);
        if (!ok)
            throw DatasetError(QStringLiteral("'%1' non è un numero intero valido").arg(text).toStdString());
        // The text is trimmed first, and toLongLong rejects text such as "1.5" or "12a".
        setValue(int64_t(n));
        return;
    }
    case FieldType::Money:
    case FieldType::Float:
        try {
            // Float text is parsed as Money too, and coerce then turns it into a double; a parse
            // failure is reported with the text exactly as typed.
            setValue(Money::parse(t));
        } catch (const std::invalid_argument&) {
            throw DatasetError(QStringLiteral("'%1' non è un numero valido").arg(text).toStdString());
        }
        return;
    case FieldType::Date:
    case FieldType::DateTime: {
        QDate d = parseItalianDate(t);
        if (!d.isValid())
            throw DatasetError(QStringLiteral("'%1' non è una data valida").arg(text).toStdString());
        // A DateTime field receives only the date, and no time is read from the text.
        setValue(d);
        return;
    }
    case FieldType::Boolean:
        // "S" in either case, or "1", is true; any other non-empty text, such as "N" or "si", is
        // false.
        setValue(t.compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1"));
        return;
    default:
        // Text and memo take the untrimmed text, so leading and trailing spaces are kept.
        setValue(text);
    }
}

QString Field::format(const SqlValue& v, const QString& pattern) const
{
    if (v.isNull())
        return {};
    switch (type_) {
    case FieldType::Money:
    case FieldType::Float: {
        int decimals = decimals_;
        // Decimals are the characters after '.', and thousands separators appear when there is a
        // ',' or no pattern. E.g. "#,##0.00" gives 2 decimals with separators, "0" gives 0
        // decimals without, and an empty pattern gives the field's decimals with separators.
        // Decimals are capped at Money::kScale.
        bool thousands = pattern.isEmpty() || pattern.contains(QLatin1Char(','));
        if (int dot = pattern.indexOf(QLatin1Char('.')); dot >= 0)
            decimals = int(pattern.size() - dot - 1);
        else if (!pattern.isEmpty())
            decimals = 0;
        return v.toMoney().toItalian(std::min(decimals, Money::kScale), thousands);
    }
    case FieldType::Integer:
        return v.toString();
    case FieldType::Date:
        return v.toDate().toString(pattern.isEmpty() ? QStringLiteral("dd/MM/yyyy") : pattern);
    case FieldType::DateTime:
        return v.toDateTime().toString(pattern.isEmpty() ? QStringLiteral("dd/MM/yyyy HH:mm:ss") : pattern);
    case FieldType::Boolean:
        // Booleans render as "S" or "N", and setText reads "S" back as true.
        return v.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    default:
        return v.toString();
    }
}

}  // namespace store
