// Entries committed without a drawn number (none, or a preview the counter
// never reached) are numbered when the year opens, once, also when two
// workstations open the year at the same time.
#include "store/Attachment.h"
#include "store/Dialog.h"
#include "store/FaultPoint.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/Transaction.h"
#include "support/OpenCompany.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstring>

using namespace store;

namespace {

std::vector<int64_t> numeri(Transaction& tr)
{
    std::vector<int64_t> out;
    Statement q(tr, "SELECT NUM_REG FROM MOVGEN ORDER BY ID");
    while (q.fetch())
        out.push_back(q.value(0).isNull() ? -1 : q.value(0).toInt());
    return out;
}

}  // namespace

TEST(NumeraRimaste, TwoWorkstationsOpeningTheYearNumberEachEntryOnce)
{
    testsupport::OpenCompany w;
    {
        auto altra = w.otherConnection(w.anno);
        Transaction tr(*altra);
        // a saved entry numbered 1, one without number, two previews of the
        // next number that were never drawn
        Statement::exec(tr, "UPDATE OR INSERT INTO NUMERATORI (NUMERATORE, VALORE) VALUES ('N_REGIST', 1) "
                            "MATCHING (NUMERATORE)");
        Statement::exec(tr, "INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG) VALUES (101, 1, '2026-03-01')");
        Statement::exec(tr, "INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG) VALUES (102, NULL, '2026-03-02')");
        Statement::exec(tr, "INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG) VALUES (103, 2, '2026-03-03')");
        Statement::exec(tr, "INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG) VALUES (104, 2, '2026-03-04')");
        tr.commit();
    }
    w.anno.CloseDatabase();
    w.dialog.clear();
    // workstation B has found the entries; A opens the year and numbers
    // them before B goes on
    TdmAnno b;
    bool primo = true;
    faultHook() = [&](const char* punto) {
        if (std::strcmp(punto, "numeraRimaste.trovate") == 0 && primo) {
            primo = false;
            w.anno.OpenDatabase();
        }
    };
    b.OpenDatabase();
    faultHook() = nullptr;
    EXPECT_FALSE(primo);
    EXPECT_EQ(w.dialog.texts(),
              QStringList{"ATTENZIONE! 3 registrazioni erano rimaste senza numero: sono state numerate."});
    auto altra = w.otherConnection(w.anno);
    Transaction tr(*altra);
    EXPECT_EQ(numeri(tr), (std::vector<int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(Statement::scalar(tr, "SELECT VALORE FROM NUMERATORI WHERE NUMERATORE = 'N_REGIST'").toInt(), 4);
    b.CloseDatabase();
}

// Another workstation holding the numbering: the question says what is busy.
TEST(NumeraRimaste, TheRetryQuestionNamesTheNumbering)
{
    testsupport::OpenCompany w;
    auto altra = w.otherConnection(w.anno);
    Transaction tr(*altra);
    Statement::exec(tr, "UPDATE OR INSERT INTO NUMERATORI (NUMERATORE, VALORE) VALUES ('N_REGIST', 5) "
                        "MATCHING (NUMERATORE)");
    tr.commit();
    Statement::exec(tr, "UPDATE NUMERATORI SET VALORE = 6 WHERE NUMERATORE = 'N_REGIST'");  // held, not committed
    w.dialog.clear();
    w.dialog.answer(DialogButton::No);
    EXPECT_THROW(w.anno.IncrementaContatore(w.anno.tabNumeratori(), "VALORE", QStringLiteral("N_REGIST"), "NUMERATORE",
                                            true),
                 Abort);
    EXPECT_EQ(w.dialog.texts(), QStringList{"La numerazione è in uso da un'altra postazione: riprovo?"});
    tr.rollback();
}
