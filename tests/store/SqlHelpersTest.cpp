/*
 * Checks that DataSQL writes dates as dd.MM.yyyy and that TestoAData reads only real dates in that
 * form.
 */
#include "store/SqlHelpers.h"

#include <gtest/gtest.h>

using namespace store;

TEST(SqlHelpers, TextForms)
{
    EXPECT_EQ(DataSQL(QDate(2026, 3, 7)), QStringLiteral("07.03.2026"));
}

TEST(SqlHelpers, TestoADataReadsOnlyRealDates)
{
    EXPECT_EQ(TestoAData(QStringLiteral("29.02.2024")), QDate(2024, 2, 29));
    EXPECT_EQ(TestoAData(QStringLiteral("1.2.2026")), QDate(2026, 2, 1));
    // Refused: 29 February of 2025, ISO order, a two-digit year, empty text and letters.
    for (const char* bad : {"29.02.2025", "2026-01-01", "01.01.26", "", "aa.bb.cccc"})
        EXPECT_THROW(TestoAData(QString::fromUtf8(bad)), std::invalid_argument) << bad;
}
