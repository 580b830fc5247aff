/*
 * Converts a variant value between the types fields ask for, and compares values across some
 * alternatives. Every failed conversion goes through `bad`, which throws `std::invalid_argument`
 * with the value's `toString` text. NULL converts to the neutral value of each type and never
 * throws.
 */
#include "store/SqlValue.h"

#include <cmath>
#include <ostream>

namespace store {

namespace {
// Never returns, so each conversion can end with a call to it instead of a return.
[[noreturn]] void bad(const char* what, const SqlValue& v)
{
    throw std::invalid_argument(std::string("Valore non convertibile in ") + what + ": "
                                + v.toString().toStdString());
}
}  // namespace

int64_t SqlValue::toInt() const
{
    if (isNull())
        return 0;
    if (is<int64_t>())
        return get<int64_t>();
    if (is<bool>())
        return get<bool>() ? 1 : 0;
    // Only a whole amount converts: units must be a multiple of `kUnit`, so 3.00 gives 3 and 2.50
    // throws.
    if (is<Money>()) {
        Money m = get<Money>();
        if (m.units() % Money::kUnit != 0)
            bad("intero", *this);
        return m.units() / Money::kUnit;
    }
    if (is<QString>()) {
        bool ok = false;
        // Surrounding blanks are ignored, but " 42 " gives 42 while "4.2" or "" throws.
        qlonglong v = get<QString>().trimmed().toLongLong(&ok);
        if (!ok)
            bad("intero", *this);
        return v;
    }
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. Dates, date-times and
    // any other alternative throw.
    if (is<double>())
        return std::llround(get<double>());
    bad("intero", *this);
}

Money SqlValue::toMoney() const
{
    if (isNull())
        return Money();
    if (is<Money>())
        return get<Money>();
    if (is<int64_t>())
        return Money::fromInt(get<int64_t>());
    if (is<QString>())
        return Money::parse(get<QString>());
    // The double goes through six-decimal text, so 0.1 is parsed from "0.100000". A bool or a date
    // throws here.
    if (is<double>())
        return Money::parse(QString::number(get<double>(), 'f', 6));
    bad("importo", *this);
}

// Gives the plain text of each alternative: NULL gives an empty string, a double uses 17
// significant digits so it reads back unchanged (0.1 gives "0.10000000000000001"), and a bool
// gives "1" or "0".
QString SqlValue::toString() const
{
    struct Visitor {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(int64_t v) const { return QString::number(v); }
        QString operator()(Money v) const { return v.toPlain(4); }
        QString operator()(const QString& v) const { return v; }
        QString operator()(QDate v) const { return v.toString(Qt::ISODate); }
        QString operator()(const QDateTime& v) const { return v.toString(Qt::ISODateWithMs); }
        QString operator()(bool v) const { return v ? QStringLiteral("1") : QStringLiteral("0"); }
        QString operator()(double v) const { return QString::number(v, 'g', 17); }
    };
    return std::visit(Visitor{}, v_);
}

QDate SqlValue::toDate() const
{
    if (isNull())
        return {};
    if (is<QDate>())
        return get<QDate>();
    if (is<QDateTime>())
        return get<QDateTime>().date();
    if (is<QString>()) {
        // Only ISO text ("yyyy-MM-dd") is read. Any other text, and any number, throws.
        QDate d = QDate::fromString(get<QString>(), Qt::ISODate);
        if (d.isValid())
            return d;
    }
    bad("data", *this);
}

QDateTime SqlValue::toDateTime() const
{
    if (isNull())
        return {};
    if (is<QDateTime>())
        return get<QDateTime>();
    // A plain date becomes that day at midnight.
    if (is<QDate>())
        return QDateTime(get<QDate>(), QTime(0, 0));
    if (is<QString>()) {
        QDateTime d = QDateTime::fromString(get<QString>(), Qt::ISODateWithMs);
        if (d.isValid())
            return d;
    }
    bad("data e ora", *this);
}

bool SqlValue::toBool() const
{
    if (isNull())
        return false;
    if (is<bool>())
        return get<bool>();
    // Everything else goes through `toInt`, so "0" is false, "7" is true, and "abc" or a
    // fractional Money throws.
    return toInt() != 0;
}

std::ostream& operator<<(std::ostream& out, const SqlValue& v)
{
    // NULL prints as the word NULL, so it stays distinct from an empty string.
    return out << (v.isNull() ? std::string("NULL") : v.toString().toStdString());
}

bool operator==(const SqlValue& a, const SqlValue& b)
{
    // The same alternative compares with the variant's own equality. Two NULLs are equal, and a
    // double NaN never equals itself.
    if (a.v_.index() == b.v_.index())
        return a.v_ == b.v_;
    if (a.isNull() || b.isNull())
        return false;
    // numbers of different kinds compare by value
    auto numeric = [](const SqlValue& v) { return v.is<int64_t>() || v.is<Money>(); };
    // An int64 and a Money compare as amounts: 3 equals Money 3.00. A bool, a double or a numeric
    // text never equals an int64 or a Money.
    if (numeric(a) && numeric(b))
        return a.toMoney() == b.toMoney();
    // A date and a date-time compare as instants: a date equals the same day at 00:00 and no other
    // time.
    if ((a.is<QDate>() || a.is<QDateTime>()) && (b.is<QDate>() || b.is<QDateTime>()))
        return a.toDateTime() == b.toDateTime();
    return false;
}

}  // namespace store
