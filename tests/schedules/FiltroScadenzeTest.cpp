/*
 * Checks the instalment filter against a real company database built once per suite: each case
 * sets the filter's choice, dates, "all dates" box and today, turns them into a WHERE fragment
 * plus bound values, and runs it over six instalment rows. A second test checks when two
 * conditions compare equal and how the named form numbers its placeholders.
 */
#include "schedules/FiltroScadenze.h"

#include "store/Attachment.h"
#include "store/DatabaseCreator.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using schedules::FiltroScadenze;

namespace {

// A company database with six instalments of every state around the
// 15th of June 2026, the "today" of the cases.
class FiltroScadenzeDb : public ::testing::Test {
protected:
    // Runs once for the whole suite, so every case queries the same six committed rows; the raw
    // static pointers are freed only in TearDownTestSuite.
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        const QString path = dir_->filePath("azienda.fdb");
        store::creaDatabase(path, store::DatabaseKind::Azienda);
        // `release()` takes the attachment out of its owner; TearDownTestSuite detaches and
        // deletes it.
        db_ = store::Attachment::connect(path).release();
        tr_ = new store::Transaction(*db_);
        struct Riga {
            int id, status;
            QDate scad;
        };
        // Status 1 rows (1–3) count as unpaid, status 2 (4, 6) as paid and status 3 (5) as posted,
        // judging by the expected sets; row 2 falls due on "today" itself.
        const Riga righe[] = {
            {1, 1, QDate(2026, 5, 1)},  {2, 1, QDate(2026, 6, 15)}, {3, 1, QDate(2026, 7, 1)},
            {4, 2, QDate(2026, 5, 10)}, {5, 3, QDate(2026, 6, 20)}, {6, 2, QDate(2026, 8, 1)},
        };
        for (const Riga& r : righe)
            store::Statement::exec(*tr_, "INSERT INTO attscade (id, status, data_scad) VALUES (?, ?, ?)",
                                   {r.id, r.status, r.scad});
        tr_->commit();
    }
    // Frees in reverse order: the transaction before the attachment is detached, and the temporary
    // directory last, once the database file is no longer in use.
    static void TearDownTestSuite()
    {
        delete tr_;
        db_->detach();
        delete db_;
        delete dir_;
    }

    // The fragment either is empty or starts with " WHERE", so it goes straight after the table
    // name; ORDER BY id lets the result be compared with the ascending expected lists.
    static std::vector<int> ids(const FiltroScadenze& f)
    {
        const FiltroScadenze::Condizione c = f.condizione();
        store::Statement q(*tr_, "SELECT id FROM attscade" + c.sql + " ORDER BY id");
        q.bindAll(c.valori);
        std::vector<int> out;
        while (q.fetch())
            out.push_back(int(q.value(0).toInt()));
        return out;
    }

    static QTemporaryDir* dir_;
    static store::Attachment* db_;
    static store::Transaction* tr_;
};

QTemporaryDir* FiltroScadenzeDb::dir_ = nullptr;
store::Attachment* FiltroScadenzeDb::db_ = nullptr;
store::Transaction* FiltroScadenzeDb::tr_ = nullptr;

}  // namespace

// The six filters with and without dates: "Scadute" is only open rows due
// before today, "Pagate + contab." states 2 and 3, the dates are inclusive
// and "Tutte le date" ignores them.
TEST_F(FiltroScadenzeDb, SixFiltersAndDatesOnRealRows)
{
    // Worked cases: "Tutte" from 1 June keeps 2, 3, 5 and 6 (15/6, 1/7, 20/6, 1/8); "Tutte" up to
    // 15 June keeps 1, 2 and 4, so the end date is inclusive; "Scadute" leaves out row 2, which is
    // due on today.
    const QDate giu1(2026, 6, 1), giu15(2026, 6, 15), giu30(2026, 6, 30), mag1(2026, 5, 1);
    struct Caso {
        FiltroScadenze::Valore valore;
        QDate dal, al;
        bool tutte;
        std::vector<int> attesi;
    };
    const Caso casi[] = {
        {FiltroScadenze::Tutte, {}, {}, false, {1, 2, 3, 4, 5, 6}},
        {FiltroScadenze::NonPagate, {}, {}, false, {1, 2, 3}},
        {FiltroScadenze::Scadute, {}, {}, false, {1}},
        {FiltroScadenze::Pagate, {}, {}, false, {4, 6}},
        {FiltroScadenze::PagateContab, {}, {}, false, {4, 5, 6}},
        {FiltroScadenze::Contabilizzate, {}, {}, false, {5}},
        {FiltroScadenze::NonPagate, giu1, giu30, false, {2}},
        {FiltroScadenze::Tutte, giu1, {}, false, {2, 3, 5, 6}},
        {FiltroScadenze::Tutte, {}, giu15, false, {1, 2, 4}},
        {FiltroScadenze::Scadute, mag1, mag1, false, {1}},
        {FiltroScadenze::PagateContab, giu1, giu30, false, {5}},
        {FiltroScadenze::PagateContab, giu1, giu30, true, {4, 5, 6}},
    };
    for (const Caso& c : casi) {
        FiltroScadenze f;
        f.valore = c.valore;
        f.dal = c.dal;
        f.al = c.al;
        f.tutteLeDate = c.tutte;
        // A fixed today keeps "Scadute" independent of the clock.
        f.oggi = giu15;
        EXPECT_EQ(ids(f), c.attesi) << f.condizione().sql.toStdString();
        EXPECT_FALSE(f.condizione().sql.contains("2026"));  // dates only as values
    }
}

// The condition changes exactly when what it selects may change, and its
// named form numbers the placeholders for a dataset.
TEST(FiltroScadenze, ConditionComparesAndNamesItsParameters)
{
    // Only the date fields change between the checks below: with no start date the box has nothing
    // to ignore, and with the box ticked a start date changes nothing.
    FiltroScadenze f;
    f.oggi = QDate(2026, 6, 15);
    const FiltroScadenze::Condizione iniziale = f.condizione();
    f.tutteLeDate = true;
    EXPECT_EQ(f.condizione(), iniziale);  // no dates: the box changes nothing
    f.dal = QDate(2026, 1, 1);
    EXPECT_EQ(f.condizione(), iniziale);
    f.tutteLeDate = false;
    const FiltroScadenze::Condizione conData = f.condizione();
    EXPECT_NE(conData, iniziale);

    QStringList nomi;
    // The prefix "F" yields placeholders F1 and F2, listed in `nomi` in order, one for each of the
    // two values.
    EXPECT_EQ(conData.conNomi("F", &nomi), " WHERE (status = :F1) AND (data_scad >= :F2)");
    EXPECT_EQ(nomi, (QStringList{"F1", "F2"}));
    EXPECT_EQ(conData.valori.size(), 2u);
    EXPECT_EQ(FiltroScadenze::voci().size(), 6u);
    EXPECT_EQ(FiltroScadenze::voci()[1].testo, "Non pagate");
}
