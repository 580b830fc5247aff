#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>

namespace store {

// Raised when an amount leaves the range the program can represent.
class RangeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Exact amount with four decimals (the intermediate precision of every
// computation). Products and quotients are fixed at four decimals rounding
// half to even; rounding to fewer decimals is always explicit
// (ArrotondaImporto).
class Money {
public:
    static constexpr int kScale = 4;
    static constexpr int64_t kUnit = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(int64_t units) { Money m; m.units_ = units; return m; }
    static Money fromInt(int64_t whole);
    // Accepts "1234.56", "1.234,56", "-0,5", "12": Italian form when a comma
    // is present, otherwise "." is the decimal separator. More than four
    // decimals round half to even. Throws std::invalid_argument on bad text.
    static Money parse(const QString& text);

    constexpr int64_t units() const { return units_; }
    constexpr bool isZero() const { return units_ == 0; }
    constexpr bool isNegative() const { return units_ < 0; }

    // Plain text with "." and exactly `decimals` decimals (0..4), rounding
    // half away from zero when fewer than four are asked.
    QString toPlain(int decimals = 2) const;
    // Italian text: "1.234,56".
    QString toItalian(int decimals = 2, bool thousands = true) const;

    Money operator-() const;
    Money& operator+=(Money o);
    Money& operator-=(Money o);
    friend Money operator+(Money a, Money b) { return a += b; }
    friend Money operator-(Money a, Money b) { return a -= b; }
    friend Money operator*(Money a, int64_t k);
    friend Money operator*(Money a, Money b);  // half to even at 4 decimals
    friend Money operator/(Money a, Money b);  // half to even at 4 decimals
    Money abs() const { return units_ < 0 ? -*this : *this; }

    friend constexpr auto operator<=>(Money a, Money b) = default;

private:
    int64_t units_ = 0;
};

// Checked narrowing used by every Money operation.
int64_t checkedUnits(__int128 v);
// Rounds v / divisor to an integer, half to even.
__int128 divideHalfEven(__int128 v, __int128 divisor);
__int128 pow10i(int n);

}  // namespace store
