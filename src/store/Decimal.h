#pragma once

#include "store/Money.h"

namespace store {

// An exact decimal with more digits than Money keeps: the input of
// ArrotondaImporto when a computation produced more than four decimals
// (a product not yet fixed, a quotient, a value read as text).
struct Decimal {
    __int128 mantissa = 0;
    int scale = 0;  // number of decimals, 0..30

    static Decimal fromMoney(Money m) { return {m.units(), Money::kScale}; }
    static Decimal parse(const QString& text);  // "1.004999999", "-3.5"
    // a * b exactly.
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // a / b with `decimals` decimals, half to even.
    static Decimal quotient(const Decimal& a, const Decimal& b, int decimals = 12);
};

// Rounds half away from zero to `decimals` decimals (0..4). The part beyond
// the kept digits, in units of the last kept digit, is first rounded to six
// decimals, so 1.004999999 counts as 1.005 while 1.0049999 does not.
// Throws RangeError when the result does not fit.
Money ArrotondaImporto(const Decimal& value, int decimals);
Money ArrotondaImporto(Money value, int decimals);

}  // namespace store
