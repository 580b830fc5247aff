/*
 * Tests Money and Decimal arithmetic. ArrotondaImporto rounds half away from zero at a given
 * number of decimals. Products, quotients and parsing are kept at four decimals, with halves going
 * to the even digit. Overflow raises RangeError with its message, and the tests also cover
 * conversion to and from Italian text with dot grouping and comma decimals.
 */
#include "store/Decimal.h"
#include "store/Money.h"

#include <gtest/gtest.h>

using store::ArrotondaImporto;
using store::Decimal;
using store::Money;

namespace {

// Shorthand for a Money parsed from dot-decimal text.
Money m(const char* text) { return Money::parse(QString::fromUtf8(text)); }

struct RoundCase {
    const char* value;
    int decimals;
    const char* expected;
};

}  // namespace

TEST(ArrotondaImporto, RoundsHalfAwayFromZeroAfterSixDecimalsOfTheFraction)
{
    // The fraction beyond the kept digits is judged at six decimals. 1.004999999 leaves 0.4999999
    // of a cent, which becomes 0.500000 and rounds up. 1.0049999 leaves 0.499990, which rounds
    // down.
    const RoundCase cases[] = {
        {"1.005", 2, "1.01"},
        {"1.004999999", 2, "1.01"},  // 0.4999999 of a cent counts as a half
        {"1.0049999", 2, "1.00"},
        {"1.0049", 2, "1.00"},
        {"-1.005", 2, "-1.01"},
        {"-1.0049999", 2, "-1.00"},
        {"-0.004", 2, "0.00"},
        {"2.0005", 3, "2.001"},
        {"2.0004999999", 3, "2.001"},
        {"-2.0004", 3, "-2.000"},
        {"12.5", 0, "13"},
        {"-12.5", 0, "-13"},
        {"7", 2, "7.00"},
        {"1234567890123.125", 2, "1234567890123.13"},  // far beyond 32 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArrotondaImporto(Decimal::parse(QString::fromUtf8(c.value)), c.decimals), m(c.expected))
            << c.value << " at " << c.decimals;
}

TEST(ArrotondaImporto, IntermediateProductIsFixedAtFourDecimalsHalfToEven)
{
    const Money product = m("2.0099") * m("0.5");  // 1.00495 -> 1.0050
    EXPECT_EQ(product, m("1.0050"));
    EXPECT_EQ(ArrotondaImporto(product, 2), m("1.01"));
    EXPECT_EQ(m("0.00025") , m("0.0002"));  // parsing also rounds half to even
    EXPECT_EQ(m("0.00035"), m("0.0004"));
    // 10/3 is held at four decimals, 3.3333.
    EXPECT_EQ(m("10") / m("3"), m("3.3333"));
}

TEST(ArrotondaImporto, BeyondTheRangeStopsWithAClearError)
{
    // big is ten units below the int64 limit. Adding, multiplying and this rounding each throw
    // RangeError instead of yielding a wrong value.
    const Money big = Money::fromUnits(std::numeric_limits<int64_t>::max() - 10);
    EXPECT_THROW(big + m("1"), store::RangeError);
    EXPECT_THROW(big * m("2"), store::RangeError);
    EXPECT_THROW(ArrotondaImporto(big, 0), store::RangeError);
    try {
        (void)(big * int64_t(3));
        FAIL();
    } catch (const store::RangeError& e) {
        EXPECT_STREQ(e.what(), "ERRORE! Importo fuori dai limiti consentiti.");
    }
}

TEST(Money, ItalianTextBothWays)
{
    EXPECT_EQ(m("1234.56").toItalian(2), QStringLiteral("1.234,56"));
    EXPECT_EQ(m("-1234567.891").toItalian(2), QStringLiteral("-1.234.567,89"));
    // 0.5 rounds half away to 1. -0.001 rounds to zero and prints without a sign.
    EXPECT_EQ(m("0.5").toItalian(0), QStringLiteral("1"));
    EXPECT_EQ(m("-0.001").toItalian(2), QStringLiteral("0,00"));
    // 999.995 rounds up to 1000,00, and false leaves out the thousands dot.
    EXPECT_EQ(m("999.995").toItalian(2, false), QStringLiteral("1000,00"));
    EXPECT_EQ(m("1.5").toPlain(3), QStringLiteral("1.500"));
    EXPECT_EQ(Money::parse(QStringLiteral("1.234,56")), m("1234.56"));
    EXPECT_EQ(Money::parse(QStringLiteral("-0,5")), m("-0.5"));
    // Empty text, letters, two commas, trailing letters or a lone minus all throw
    // invalid_argument.
    for (const char* bad : {"", "abc", "1,2,3", "12a", "-"})
        EXPECT_THROW(Money::parse(QString::fromUtf8(bad)), std::invalid_argument) << bad;
}
