/*
 * Exact decimal arithmetic on a 128-bit mantissa with a count of decimals, and the rounding of
 * such values into Money. parse reads plain signed text. The product adds the two scales and is
 * brought back to at most 30 decimals. quotient shifts one operand by a power of ten so that a
 * single integer division gives the wanted decimals. ArrotondaImporto rounds a Decimal to 0..4
 * decimals half away from zero and scales the result to Money units.
 */
#include "store/Decimal.h"

namespace store {

namespace {
constexpr int kMaxScale = 30;

Decimal normalised(__int128 mantissa, int scale)
{
    // keep the scale within bounds by dropping digits half to even
    if (scale > kMaxScale) {
        // E.g. a product at scale 34 is divided by 10^4, rounding half to even, and ends at scale
        // 30.
        mantissa = divideHalfEven(mantissa, pow10i(scale - kMaxScale));
        scale = kMaxScale;
    }
    return {mantissa, scale};
}
}  // namespace

Decimal Decimal::parse(const QString& input)
{
    QString text = input.trimmed();
    bool negative = text.startsWith(QLatin1Char('-'));
    if (negative || text.startsWith(QLatin1Char('+')))
        text.remove(0, 1);
    __int128 m = 0;
    int scale = 0;
    bool point = false, digit = false;
    for (QChar c : text) {
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        // A second point, a sign past the first character, a separator such as "," or a digit
        // beyond 30 decimals all throw; e.g. "1,5" and "1.2.3" are rejected.
        if (!c.isDigit() || scale >= kMaxScale)
            throw std::invalid_argument("Numero non valido: " + input.toStdString());
        digit = true;
        m = m * 10 + c.digitValue();
        if (point)
            ++scale;
    }
    // A sign or a point with no digits, such as "-" or ".", is not a number.
    if (!digit)
        throw std::invalid_argument("Numero non valido: " + input.toStdString());
    return {negative ? -m : m, scale};
}

Decimal operator*(const Decimal& a, const Decimal& b)
{
    return normalised(a.mantissa * b.mantissa, a.scale + b.scale);
}

Decimal Decimal::quotient(const Decimal& a, const Decimal& b, int decimals)
{
    // a.m/10^as / (b.m/10^bs) = a.m * 10^(bs + d - as) / b.m at scale d
    int shift = b.scale + decimals - a.scale;
    __int128 num = a.mantissa;
    __int128 den = b.mantissa;
    if (shift >= 0)
        num *= pow10i(shift);
    else
        den *= pow10i(-shift);
    return {divideHalfEven(num, den), decimals};
}

Money ArrotondaImporto(const Decimal& value, int decimals)
{
    if (decimals < 0 || decimals > Money::kScale)
        throw std::invalid_argument("decimali non validi");
    // Rounding works on the magnitude and the sign is put back at the end, which makes ties round
    // away from zero.
    __int128 m = value.mantissa;
    bool negative = m < 0;
    if (negative)
        m = -m;
    // E.g. 1.004999999 (scale 9) to 2 decimals: drop 7, kept 100, fraction 4999999, micro (4999999
    // + 5) / 10 = 500000, so the result is 1.01. For 1.0049999 (scale 7), micro is 49999 * 10 =
    // 499990, so it stays 1.00.
    int drop = value.scale - decimals;
    __int128 kept = m;
    if (drop > 0) {
        __int128 unit = pow10i(drop);
        kept = m / unit;
        __int128 fraction = m % unit;  // in units of 10^-value.scale
        // fraction of the last kept digit, at six decimals, half up
        __int128 micro = drop > 6 ? (fraction + pow10i(drop - 6) / 2) / pow10i(drop - 6)
                                  : fraction * pow10i(6 - drop);
        if (micro >= 500000)
            ++kept;
    } else if (drop < 0) {
        // More decimals were asked for than the value has, so it is padded with zeros; e.g. 1.5 to
        // 2 decimals keeps 150.
        kept = m * pow10i(-drop);
    }
    // The kept digits sit at `decimals` decimals and are multiplied up to Money::kScale decimals
    // to become Money units.
    __int128 units = kept * pow10i(Money::kScale - decimals);
    return Money::fromUnits(checkedUnits(negative ? -units : units));
}

Money ArrotondaImporto(Money value, int decimals)
{
    return ArrotondaImporto(Decimal::fromMoney(value), decimals);
}

}  // namespace store
