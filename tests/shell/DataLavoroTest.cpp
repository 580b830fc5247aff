/*
 * Tests the working-date helpers: completing a typed year, choosing the date for a year from
 * today, and confermaDataLavoro, which opens the chosen date's year on the test company. A bad
 * year is refused, and a year that cannot be opened leaves the year, the date and the status bar
 * as they were.
 */
#include "shell/DataLavoro.h"
#include "shell/SceltaAzienda.h"
#include "store/TdmAnno.h"
#include "support/OpenCompany.h"

#include <gtest/gtest.h>

using namespace shell;

TEST(DataLavoro, YearCompletionAndDateMoves)
{
    // Traced: "9" becomes "2009", "15" and "015" become "2015"; five digits or an empty string
    // give no year.
    const std::pair<const char*, const char*> years[] = {
        {"9", "2009"}, {"15", "2015"}, {"015", "2015"}, {"2026", "2026"}, {"20155", nullptr}, {"", nullptr}};
    for (const auto& [typed, expected] : years) {
        const auto y = completaAnno(QString::fromLatin1(typed));
        EXPECT_EQ(y.has_value(), expected != nullptr) << typed;
        if (y && expected) {
            EXPECT_EQ(*y, QString::fromLatin1(expected)) << typed;
        }
    }
    // A year before today's gives its 31 December, a later year its 1 January, and today's own
    // year gives today; a year with a letter gives an empty result.
    const QDate today(2026, 6, 15);
    EXPECT_EQ(dataPerAnno("2025", today), QDate(2025, 12, 31));
    EXPECT_EQ(dataPerAnno("2027", today), QDate(2027, 1, 1));
    EXPECT_EQ(dataPerAnno("2026", today), today);
    EXPECT_FALSE(dataPerAnno("20a6", today));
}

TEST(DataLavoro, ConfirmingOpensTheYearOfTheDateOrRefusesABadYear)
{
    testsupport::OpenCompany w;
    const QDate today(2026, 6, 15);
    EXPECT_FALSE(confermaDataLavoro(today, "20155", today));
    EXPECT_TRUE(w.dialog.saw("Anno archivi non valido!"));
    EXPECT_EQ(store::contesto().DataLavoro, QDate(2026, 6, 15));

    // 2025 has no database here and none can be made: nothing changes, and
    // the status bar shows the date it showed
    QList<QDate> barra;
    // The status-bar hook records each date shown, and CreaNuovoAnno returning false refuses to
    // make the 2025 database.
    shell::vistaAzienda().mostraDataLavoro = [&barra](QDate d) { barra << d; };
    w.anno.CreaNuovoAnno = [](const QString&) { return false; };
    w.dialog.clear();
    EXPECT_FALSE(confermaDataLavoro(today, "25", today));
    // Only the year's own message is shown; the year stays 2026, its database stays connected, and
    // the bar shows today again.
    EXPECT_EQ(w.dialog.texts().size(), 1);  // the year's own message
    EXPECT_EQ(store::contesto().AnnoLavoro, "2026");
    EXPECT_EQ(store::contesto().DataLavoro, today);
    EXPECT_TRUE(w.anno.isConnected());
    ASSERT_FALSE(barra.isEmpty());
    EXPECT_EQ(barra.last(), today);
    // Clears the hooks, since they capture the local list barra.
    shell::vistaAzienda() = {};

    EXPECT_TRUE(confermaDataLavoro(QDate(2026, 3, 1), "2026", today));
    EXPECT_EQ(store::contesto().DataLavoro, QDate(2026, 3, 1));
    EXPECT_TRUE(w.anno.isConnected());

    // While an exclusive window is open, the working date cannot change and the user is told to
    // close it.
    store::contesto().FinestraEsclusiva = true;
    EXPECT_FALSE(puoCambiareDataLavoro());
    EXPECT_TRUE(w.dialog.saw("Bisogna chiudere la schermata attuale prima di continuare!"));
    store::contesto().FinestraEsclusiva = false;
}
