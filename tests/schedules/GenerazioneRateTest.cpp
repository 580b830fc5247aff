/*
 * Checks the pure calculations behind generated instalments: the due date from a document date, a
 * number of days and the end-of-month flag; the split of a total over N instalments; and the four
 * amounts for the instalment dates filled in a dialog. Every case is a table of inputs and
 * expected values.
 */
#include "schedules/DataScadenza.h"
#include "schedules/Rate.h"

#include <gtest/gtest.h>

using schedules::CalcolaRate;
using schedules::dataScadenza;
using schedules::ripartisciRate;
using store::Money;

namespace {

// Money and dates are parsed from text so each case reads as it would print.
Money m(const char* text) { return Money::parse(QString::fromUtf8(text)); }
QDate d(const char* text) { return QDate::fromString(QString::fromUtf8(text), QStringLiteral("dd/MM/yyyy")); }

}  // namespace

// With end of month, 15/01/2024 + 30 gives 29/02/2024 in a leap year, but 31/01/2023 + 30 gives
// 28/02/2023 while + 31 gives 31/03/2023; without it, 15/01/2024 + 30 is the plain 14/02/2024.
TEST(DataScadenza, PlainDaysEndOfMonthAndClampedMonths)
{
    struct Caso {
        const char* documento;
        int giorni;
        bool fineMese;
        const char* attesa;
    };
    const Caso casi[] = {
        {"15/01/2024", 30, true, "29/02/2024"},  {"15/01/2024", 45, true, "29/02/2024"},
        {"15/01/2024", 60, true, "31/03/2024"},  {"15/01/2024", 0, true, "31/01/2024"},
        {"15/01/2024", 30, false, "14/02/2024"}, {"31/01/2023", 30, true, "28/02/2023"},
        {"31/01/2023", 31, true, "31/03/2023"},  {"31/12/2023", 60, true, "29/02/2024"},
        {"30/11/2023", 90, true, "29/02/2024"},  {"31/01/2100", 30, true, "28/02/2100"},
        {"29/02/2024", 360, true, "28/02/2025"}, {"10/06/2026", 0, true, "30/06/2026"},
        {"31/01/2024", 90, true, "30/04/2024"},  {"10/06/2026", 0, false, "10/06/2026"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(dataScadenza(d(c.documento), c.giorni, c.fineMese), d(c.attesa))
            << c.documento << " +" << c.giorni << (c.fineMese ? " S" : " N");
    // An invalid document date gives an invalid due date.
    EXPECT_FALSE(dataScadenza(QDate(), 30, true).isValid());
}

// Each split adds up to the total: 1000.00 over 3 is 333.33 + 333.34 + 333.33, and 0.01 over 2 is
// 0.01 + 0.00; a negative total mirrors the positive one.
TEST(Rate, SharesOfTheRestRoundedAwayFromZeroAddUpToTheTotal)
{
    struct Caso {
        const char* totale;
        int rate;
        std::vector<const char*> attese;
    };
    const Caso casi[] = {
        {"1000.00", 3, {"333.33", "333.34", "333.33"}},
        {"0.01", 2, {"0.01", "0.00"}},
        {"-1000.00", 3, {"-333.33", "-333.34", "-333.33"}},
        {"100.00", 6, {"16.67", "16.67", "16.67", "16.66", "16.67", "16.66"}},
        {"99.99", 1, {"99.99"}},
        {"50.00", 0, {}},
    };
    for (const Caso& c : casi) {
        const std::vector<Money> rate = ripartisciRate(m(c.totale), c.rate);
        ASSERT_EQ(rate.size(), c.attese.size()) << c.totale;
        Money somma;
        for (size_t i = 0; i < rate.size(); ++i) {
            EXPECT_EQ(rate[i], m(c.attese[i])) << c.totale << " rata " << i + 1;
            somma += rate[i];
        }
        // With no instalments the split is empty and sums to zero, so the total check would fail
        // for 50.00.
        if (c.rate > 0) {
            EXPECT_EQ(somma, m(c.totale));
        }
    }
}

TEST(CalcolaRate, AmountsTwoToFourHalfToEvenTheFirstTakesTheRest)
{
    struct Caso {
        const char* totale;
        std::array<bool, 4> date;
        std::array<const char*, 4> attesi;
    };
    const Caso casi[] = {
        {"100.01", {true, true, false, false}, {"50.01", "50.00", "0", "0"}},
        {"0.10", {true, true, true, true}, {"0.03", "0.02", "0.03", "0.02"}},
        {"1000.00", {true, false, false, false}, {"1000.00", "0", "0", "0"}},
        // a gap: date 3 empty, date 4 filled
        {"100.00", {true, true, false, true}, {"37.50", "37.50", "0", "25.00"}},
        {"-100.01", {true, true, false, false}, {"-50.01", "-50.00", "0", "0"}},
    };
    for (const Caso& c : casi) {
        const auto a = CalcolaRate(m(c.totale), c.date);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(a[i], m(c.attesi[i])) << c.totale << " importo " << i + 1;
    }
}
