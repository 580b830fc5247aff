/*
 * Fixed-point money kept as an int64_t count of units (kScale decimals). Every intermediate result
 * is computed in __int128, then checkedUnits turns anything outside int64_t into a RangeError.
 * Products and quotients are rounded half to even by divideHalfEven. Display rounds half away from
 * zero.
 */
#include "store/Money.h"

#include <limits>

namespace store {

namespace {
const char* const kRangeMessage = "ERRORE! Importo fuori dai limiti consentiti.";

__int128 absi(__int128 v) { return v < 0 ? -v : v; }
}  // namespace

__int128 pow10i(int n)
{
    __int128 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

int64_t checkedUnits(__int128 v)
{
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        throw RangeError(kRangeMessage);
    return static_cast<int64_t>(v);
}

__int128 divideHalfEven(__int128 v, __int128 divisor)
{
    if (divisor == 0)
        throw std::domain_error("ERRORE! Divisione per zero.");
    // A negative divisor is moved onto v so the rounding below only has to handle a positive
    // divisor.
    if (divisor < 0) {
        v = -v;
        divisor = -divisor;
    }
    __int128 q = v / divisor;
    __int128 r = v % divisor;  // same sign as v
    __int128 twice = absi(r) * 2;
    // Rounds up in magnitude past the half, and at exactly half only when q is odd. Examples with
    // divisor 10: 25 gives 2, 35 gives 4, -25 gives -2.
    if (twice > divisor || (twice == divisor && (q % 2 != 0)))
        q += (v < 0) ? -1 : 1;
    return q;
}

Money Money::fromInt(int64_t whole) { return fromUnits(checkedUnits(__int128(whole) * kUnit)); }

Money Money::parse(const QString& input)
{
    QString text = input.trimmed();
    // With a comma, dots are thousands separators: "1.234,5" becomes "1234.5". Without one, a dot
    // is the decimal point, so "1.000" reads as one.
    if (text.contains(QLatin1Char(','))) {
        text.remove(QLatin1Char('.'));
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool negative = false;
    int i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    __int128 mantissa = 0;
    int decimals = 0;
    bool seenPoint = false, seenDigit = false;
    for (; i < text.size(); ++i) {
        QChar c = text[i];
        // Only the first dot is a decimal point; a second one fails the digit test and throws
        // invalid_argument.
        if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (!c.isDigit())
            throw std::invalid_argument("Importo non valido: " + input.toStdString());
        seenDigit = true;
        // Stops before the mantissa can outgrow __int128; the same bound applies to digits after
        // the point.
        if (mantissa > pow10i(30))
            throw RangeError(kRangeMessage);
        mantissa = mantissa * 10 + c.digitValue();
        if (seenPoint)
            ++decimals;
    }
    if (!seenDigit)
        throw std::invalid_argument("Importo non valido: " + input.toStdString());
    if (negative)
        mantissa = -mantissa;
    // Too few decimals are padded with zeros. Extra decimals are rounded half to even: with two
    // digits too many, 12345 is divided by 100, giving 123.
    __int128 units = decimals <= kScale ? mantissa * pow10i(kScale - decimals)
                                        : divideHalfEven(mantissa, pow10i(decimals - kScale));
    return fromUnits(checkedUnits(units));
}

QString Money::toPlain(int decimals) const
{
    return toItalian(decimals, false).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString Money::toItalian(int decimals, bool thousands) const
{
    if (decimals < 0 || decimals > kScale)
        throw std::invalid_argument("decimali non validi");
    __int128 v = units_;
    __int128 div = pow10i(kScale - decimals);
    // half away from zero when dropping digits for display
    __int128 a = absi(v);
    __int128 q = (a + div / 2) / div;
    // A value that rounds to zero is shown without a minus sign.
    bool negative = v < 0 && q != 0;
    __int128 scale = pow10i(decimals);
    __int128 whole = q / scale;
    __int128 frac = q % scale;

    QString digits;
    if (whole == 0)
        digits = QStringLiteral("0");
    while (whole > 0) {
        digits.prepend(QChar('0' + int(whole % 10)));
        whole /= 10;
    }
    if (thousands)
        for (int pos = digits.size() - 3; pos > 0; pos -= 3)
            digits.insert(pos, QLatin1Char('.'));
    QString out = negative ? QStringLiteral("-") + digits : digits;
    if (decimals > 0) {
        QString f = QString::number(static_cast<long long>(frac));
        out += QLatin1Char(',') + f.rightJustified(decimals, QLatin1Char('0'));
    }
    return out;
}

Money Money::operator-() const { return fromUnits(checkedUnits(-__int128(units_))); }

Money& Money::operator+=(Money o)
{
    units_ = checkedUnits(__int128(units_) + o.units_);
    return *this;
}

Money& Money::operator-=(Money o)
{
    units_ = checkedUnits(__int128(units_) - o.units_);
    return *this;
}

Money operator*(Money a, int64_t k) { return Money::fromUnits(checkedUnits(__int128(a.units_) * k)); }

Money operator*(Money a, Money b)
{
    // The product of two unit counts carries the scale twice, so one kUnit is divided back out,
    // with rounding.
    return Money::fromUnits(checkedUnits(divideHalfEven(__int128(a.units_) * b.units_, Money::kUnit)));
}

Money operator/(Money a, Money b)
{
    // The dividend is scaled up by kUnit first so the quotient stays in units. A zero divisor
    // throws domain_error.
    return Money::fromUnits(checkedUnits(divideHalfEven(__int128(a.units_) * Money::kUnit, b.units_)));
}

}  // namespace store
