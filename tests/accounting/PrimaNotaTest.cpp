/*
 * Exercises the journal-entry window. A test opens a head with nuovaTesta for a causale, sets the
 * customer or supplier with partita, and adds B rows with rigaB. It then reads back the rows the
 * journal derives from them: the A counterpart row, the C VAT row and the D reverse-charge row.
 * salvaRifiutato attempts Save and returns the refusal text, empty when the save went through.
 * store::politica() holds the pending transaction that all the steps share: whether Save is
 * enabled, the number being drawn and the entries changed since the last Save.
 */
#include "accounting/PrimaNotaFixture.h"

#include "accounting/ImportiRiga.h"
#include "store/Dialog.h"
#include "store/TdmAnno.h"
#include "store/Transaction.h"

#include <set>

using store::Money;

namespace {

// Expected amounts are written with a dot for Money::parse, while the rows' fields are typed with
// setText as an operator would, as in "21,99".
Money m(const char* text) { return Money::parse(QString::fromUtf8(text)); }

}  // namespace

// ---------------------------------------------------------------------------
// Amounts

TEST(ImportiRiga, HalfCentRoundsAwayFromZeroInBothSigns)
{
    // Half a cent goes away from zero: 0.05 at 10% is 0.005, giving 0.01, and -0.005 gives -0.01,
    // while 0.04 at 10% is 0.004 and drops to 0.00. scorporo takes the net out of a gross amount:
    // 122 / 1.22 = 100.
    EXPECT_EQ(accounting::ivaImporto(m("0.05"), 10), m("0.01"));
    EXPECT_EQ(accounting::ivaImporto(m("-0.05"), 10), m("-0.01"));
    EXPECT_EQ(accounting::ivaImporto(m("0.04"), 10), m("0.00"));
    EXPECT_EQ(accounting::scorporo(m("122"), 22), m("100"));
}

// The row's IMPOSTA is recomputed whenever IMPORTO or COD_IVA changes: 100 at 22 gives 22, the
// same 100 at 10 gives 10, and an amount of 0 gives 0 whatever the rate.
TEST_F(PrimaNotaTest, SalesRowVatFollowsAmountAndCode)
{
    nuovaTesta("VE");
    partita(kCliente);
    righe().append();
    campo(righe(), "NUM_CONTO").setValue(kRicavi);
    campo(righe(), "COD_IVA").setValue("22");
    campo(righe(), "IMPORTO").setText("100,00");
    EXPECT_EQ(importo(righe(), "IMPOSTA"), m("22"));
    campo(righe(), "COD_IVA").setValue("10");
    EXPECT_EQ(importo(righe(), "IMPOSTA"), m("10"));
    campo(righe(), "IMPORTO").setText("0");
    EXPECT_EQ(importo(righe(), "IMPOSTA"), m("0"));
    // An unknown code aborts the assignment and leaves the field on the last code it accepted.
    EXPECT_THROW(campo(righe(), "COD_IVA").setValue("XX"), store::Abort);
    EXPECT_EQ(lastMessage(), "ATTENZIONE! Non trovo il codice IVA: XX");
    EXPECT_EQ(campo(righe(), "COD_IVA").asString(), "10");
}

TEST_F(PrimaNotaTest, ReceiptsRowSplitsTheGrossAmount)
{
    // A receipts head starts with its A row already on the cash account, and a new row proposes
    // the revenue account and code 22 before anything is typed.
    nuovaTesta("CO", {});
    EXPECT_EQ(campo(primaNota.tabMovrigA(), "NUM_CONTO").asString(), kCassa);
    righe().append();
    EXPECT_EQ(campo(righe(), "COD_IVA").asString(), "22");
    EXPECT_EQ(campo(righe(), "NUM_CONTO").asString(), kRicavi);
    // Typing the gross amount splits it backwards: 122 at 22% gives IMPORTO 100 and IMPOSTA 22.
    campo(righe(), "TOTALE").setText("122");
    EXPECT_EQ(importo(righe(), "IMPORTO"), m("100"));
    EXPECT_EQ(importo(righe(), "IMPOSTA"), m("22"));
    // Correcting the VAT by hand keeps the net and moves the gross instead: 100 + 21.99 = 121.99.
    campo(righe(), "IMPOSTA").setText("21,99");
    EXPECT_EQ(importo(righe(), "TOTALE"), m("121.99"));
    EXPECT_EQ(importo(righe(), "IMPORTO"), m("100"));
    // Posting carries the gross 121.99 to the A row and the typed 21.99, not a recomputed 22, to
    // the C row.
    righe().post();
    EXPECT_EQ(importo(primaNota.tabMovrigA(), "IMPORTO"), m("121.99"));
    EXPECT_EQ(importo(primaNota.tabMovrigC(), "IMPORTO"), m("21.99"));
    EXPECT_EQ(salvaRifiutato(), "");
}

// The generated rows after the B rows of a VAT entry, and the balance.
TEST_F(PrimaNotaTest, GeneratedRowsTable)
{
    // bVal is the first B row's IMPORTO_VAL, which adds that row's non-deductible VAT to its
    // amount. cImporto, cIndet and cVal are the C row's total VAT, its non-deductible part and the
    // rest. a is the A row's amount, and d is the D row's amount, checked only when not null.
    struct Caso {
        const char* nome;
        const char* causale;
        std::vector<std::pair<const char*, const char*>> righe;  // amount, VAT code
        const char *bVal, *cImporto, *cIndet, *cVal, *a, *d;
    };
    // Sale: 100 at 22 plus 50 at 10 give 22 + 5 = 27, and A = 150 + 27 = 177. I40: 22 of VAT, of
    // which 40% (8.80) is not deductible, so B is 108.80 and C keeps 13.20. Each 100.05 at I40
    // gives 22.01, of which 8.80 is not deductible. Reverse charge: both rows put 22 in C, but A =
    // 200 + 22 takes only the ordinary VAT while D carries the other 22.
    const Caso casi[] = {
        {"vendita", "VE", {{"100.00", "22"}, {"50.00", "10"}}, "100.00", "27.00", "0", "27.00", "177.00", nullptr},
        {"acquisto 40% indetraibile", "AC", {{"100.00", "I40"}}, "108.80", "22.00", "8.80", "13.20", "122.00", nullptr},
        // per-row rounding of the non-deductible VAT: 2 x 8.80, not 17.61
        {"due righe indetraibili", "AC", {{"100.05", "I40"}, {"100.05", "I40"}}, "108.85", "44.02", "17.60", "26.42",
         "244.12", nullptr},
        {"reverse charge", "RC", {{"100.00", "RC"}, {"100.00", "22"}}, "100.00", "44.00", "0", "44.00", "222.00",
         "22.00"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        nuovaTesta(c.causale);
        // Causali beginning with V are sales, booked on a customer and on revenue; the others go
        // on a supplier and on purchases.
        partita(c.causale[0] == 'V' ? kCliente : kFornitore);
        for (auto [imp, iva] : c.righe)
            rigaB(c.causale[0] == 'V' ? kRicavi : kAcquisti, imp, iva);
        // IMPORTO_VAL is read on the first B row, the one that bVal describes.
        righe().first();
        EXPECT_EQ(importo(righe(), "IMPORTO_VAL"), m(c.bVal));
        auto& rc = primaNota.tabMovrigC();
        EXPECT_EQ(importo(rc, "IMPORTO"), m(c.cImporto));
        EXPECT_EQ(importo(rc, "IMP_INDET"), m(c.cIndet));
        EXPECT_EQ(importo(rc, "IMPORTO_VAL"), m(c.cVal));
        EXPECT_EQ(importo(primaNota.tabMovrigA(), "IMPORTO"), m(c.a));
        if (c.d)
            EXPECT_EQ(importo(primaNota.tabMovrigD(), "IMPORTO"), m(c.d));
        // DaiTotaleContab gives the entry's out-of-balance amount for that head ID, so an empty
        // Money means dare and avere match.
        EXPECT_EQ(primaNota.DaiTotaleContab(campo(testa(), "ID").asInteger()), Money());
        EXPECT_EQ(salvaRifiutato(), "");
    }
}

// With its only B row removed, the A and C amounts read zero instead of keeping the 122 and 22
// from before.
TEST_F(PrimaNotaTest, DeletingTheLastRowZeroesTheGeneratedRows)
{
    nuovaTesta("VE");
    partita(kCliente);
    rigaB(kRicavi, "100", "22");
    EXPECT_EQ(importo(primaNota.tabMovrigA(), "IMPORTO"), m("122"));
    righe().remove();
    EXPECT_EQ(importo(primaNota.tabMovrigA(), "IMPORTO"), m("0"));
    EXPECT_EQ(importo(primaNota.tabMovrigC(), "IMPORTO"), m("0"));
}

// ---------------------------------------------------------------------------
// Posting rules

TEST_F(PrimaNotaTest, SalesEntryGetsItsRowsAndNeedsACounterpart)
{
    // Opening a sales head already creates its single C row on IV.01.000001 on the avere side, and
    // previews protocol 1.
    nuovaTesta("VE");
    ASSERT_EQ(primaNota.tabMovrigC().recordCount(), 1);
    EXPECT_EQ(campo(primaNota.tabMovrigC(), "NUM_CONTO").asString(), "IV.01.000001");
    EXPECT_EQ(campo(primaNota.tabMovrigC(), "D_A").asString(), "A");
    EXPECT_EQ(campo(testa(), "NUM_PROT").asInteger(), 1);
    // Setting the customer puts the A row on the dare side and builds the description from the
    // previewed protocol and the customer's name.
    partita(kCliente);
    EXPECT_EQ(campo(primaNota.tabMovrigA(), "D_A").asString(), "D");
    EXPECT_EQ(campo(testa(), "DES_OPER").asString(), "Nr. 1 Rossi Spa");
    // A head holding only its generated rows is refused, yet Save stays enabled so the entry can
    // still be completed.
    EXPECT_EQ(salvaRifiutato(), "Inserire la contropartita prima di continuare!");
    EXPECT_TRUE(store::politica().saveEnabled());
    // the new row proposes the customer's revenue account and the company's code
    righe().append();
    EXPECT_EQ(campo(righe(), "NUM_CONTO").asString(), kRicavi);
    EXPECT_EQ(campo(righe(), "COD_IVA").asString(), "22");
    EXPECT_EQ(campo(righe(), "D_A").asString(), "A");
}

TEST_F(PrimaNotaTest, EntriesWithTheSamePreviewGetConsecutiveNumbers)
{
    nuovaTesta("GC");
    // The number shown while the entry is written is only a preview; the real one is drawn from
    // the N_REGIST counter at Save.
    const int64_t anteprima = campo(testa(), "NUM_REG").asInteger();
    rigaB(kCassa, "10", nullptr, "D");
    rigaB(kBanca, "10", nullptr, "A");
    {  // another workstation takes the previewed number meanwhile
        // A separate connection commits the counter at the previewed value, as a workstation that
        // saved an entry with it would.
        auto altra = w.otherConnection(w.anno);
        store::Transaction tr(*altra);
        store::Statement::exec(tr, "UPDATE OR INSERT INTO NUMERATORI (NUMERATORE, VALORE) VALUES ('N_REGIST', ?) "
                                   "MATCHING (NUMERATORE)",
                               {anteprima});
        tr.commit();
    }
    ASSERT_EQ(salvaRifiutato(), "");
    // Save draws past the taken number instead of reusing the preview: with the counter at
    // anteprima, the entry gets anteprima + 1.
    EXPECT_EQ(campo(testa(), "NUM_REG").asInteger(), anteprima + 1);
    nuovaTesta("GC");
    rigaB(kCassa, "5", nullptr, "D");
    rigaB(kBanca, "5", nullptr, "A");
    ASSERT_EQ(salvaRifiutato(), "");
    // The next entry continues from the counter. After a successful Save nothing is pending, so
    // Save is disabled again.
    EXPECT_EQ(campo(testa(), "NUM_REG").asInteger(), anteprima + 2);
    EXPECT_FALSE(store::politica().saveEnabled());
}

namespace {

// Answers every question No and, while the "Protocollo incongruente"
// question is open, tries the journal's counter rows from another
// workstation: none may be held while an operator reads a question.
class DomandaConContatoriLiberi : public store::Dialog {
public:
    // altra_ is a second attachment, so its updates touch the same counter rows that the journal's
    // own transaction may write.
    explicit DomandaConContatoriLiberi(store::Attachment& altra) : altra_(altra) {}
    store::DialogButton show(const store::DialogRequest& r) override
    {
        // Every text shown is kept, so a failing check can print the questions that were asked.
        mostrati.push_back(r.text);
        if (r.title == QLatin1String("Protocollo incongruente")) {
            // Each UPDATE rewrites a counter row with its own value: it changes nothing but still
            // needs to write the row, which the journal's pending transaction must not be holding.
            // The rollback leaves both counters as they were.
            store::Transaction tr(altra_);
            store::Statement::exec(tr, "UPDATE NUMERATORI SET VALORE = VALORE WHERE NUMERATORE = 'N_REGIST'");
            store::Statement::exec(tr, "UPDATE REGIVA SET PROG = PROG WHERE CODICE = 'V'");
            tr.rollback();
            ++contatoriLiberi;
        }
        // Plain notices with only an Ok button are acknowledged; every question gets No.
        return r.buttons == store::DialogButtons::Ok ? store::DialogButton::Ok : store::DialogButton::No;
    }
    QStringList mostrati;
    int contatoriLiberi = 0;

private:
    store::Attachment& altra_;
};

}  // namespace

// A protocol forced above the register's counter: asked before any number
// is drawn, kept as typed, and passed over by the entries that follow.
TEST_F(PrimaNotaTest, AForcedProtocolIsAskedBeforeAnyDrawAndNeverGivenAgain)
{
    // Register V stands at 5 and N_REGIST at 0, so the next protocol the register would give is 6.
    sql("UPDATE REGIVA SET PROG = 5 WHERE CODICE = 'V'");
    sql("UPDATE OR INSERT INTO NUMERATORI (NUMERATORE, VALORE) VALUES ('N_REGIST', 0) MATCHING (NUMERATORE)");
    // commitRetaining makes this setup visible to the second connection that the dialog uses.
    w.anno.principale().commitRetaining();
    auto altra = w.otherConnection(w.anno);
    DomandaConContatoriLiberi domanda(*altra);
    store::setDialog(&domanda);
    // F7 becomes the entry's NUM_DOC, which is how the saved row is found below.
    nuovaTesta("VE", "F7");
    partita(kCliente);
    rigaB(kRicavi, "100", "22");
    testa().edit();
    // 7 is above the 6 that register V would give next, so the Protocollo incongruente question is
    // raised. Even with the answer No, the Save goes through and keeps 7.
    campo(testa(), "NUM_PROT").setValue(7);
    EXPECT_NO_THROW(salva());
    store::setDialog(&w.dialog);
    // Exactly one probe means the question came once and found both counter rows free; on failure
    // the texts shown are printed.
    EXPECT_EQ(domanda.contatoriLiberi, 1) << domanda.mostrati.join(" | ").toStdString();
    EXPECT_EQ(count("SELECT NUM_PROT FROM MOVGEN WHERE NUM_DOC = 'F7'"), 7);
    // The forced protocol does not advance the register's counter to 7.
    EXPECT_EQ(count("SELECT PROG FROM REGIVA WHERE CODICE = 'V'"), 5);

    for (const char* doc : {"A", "B", "C"}) {
        nuovaTesta("VE", QString::fromLatin1(doc));
        partita(kCliente);
        rigaB(kRicavi, "10", "22");
        ASSERT_EQ(salvaRifiutato(), "") << doc;
    }
    // The three ordinary sales take 6, skip the forced 7 and go on with 8 and 9, leaving the
    // register's counter at 9.
    for (auto [doc, protocollo] : {std::pair{"A", 6}, std::pair{"B", 8}, std::pair{"C", 9}})
        EXPECT_EQ(count("SELECT NUM_PROT FROM MOVGEN WHERE NUM_DOC = ?", {QString::fromLatin1(doc)}), protocollo) << doc;
    EXPECT_EQ(count("SELECT PROG FROM REGIVA WHERE CODICE = 'V'"), 9);
}

TEST_F(PrimaNotaTest, DuplicateProtocolIsRefusedAndReplacedByThePreview)
{
    // An entry inserted directly already holds protocol 5 on register V, and the register's
    // counter also stands at 5.
    sql("INSERT INTO MOVGEN (ID, NUM_REG, REG_IVA, NUM_PROT) VALUES (9000, 99, 'V', 5)");
    sql("UPDATE REGIVA SET PROG = 5 WHERE CODICE = 'V'");
    w.anno.principale().commitRetaining();
    nuovaTesta("VE");
    partita(kCliente);
    rigaB(kRicavi, "100", "22");
    testa().edit();
    campo(testa(), "NUM_PROT").setValue(5);
    EXPECT_EQ(salvaRifiutato(), "Attenzione! Numero di protocollo già utilizzato per questo registro IVA!");
    // The refused Save puts back the preview, 6 = counter 5 + 1, and the second Save accepts it,
    // storing exactly one entry with protocol 6.
    EXPECT_EQ(campo(testa(), "NUM_PROT").asInteger(), 6);
    EXPECT_EQ(salvaRifiutato(), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVGEN WHERE REG_IVA = 'V' AND NUM_PROT = 6"), 1);
}

TEST_F(PrimaNotaTest, OneCentOutOfBalanceIsRefused)
{
    nuovaTesta("GC");
    rigaB(kCassa, "100", nullptr, "D");
    // One cent short: 100 in dare against 99.99 in avere.
    rigaB(kBanca, "99.99", nullptr, "A");
    EXPECT_EQ(salvaRifiutato(), "Attenzione! Errore di quadratura!!!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVGEN WHERE NUM_REG IS NOT NULL AND ID = ?",
                    {campo(testa(), "ID").value()}),
              1);  // pending, visible only to this transaction
    // The refusal leaves the N_REGIST counter where it was, still 0.
    EXPECT_EQ(count("SELECT VALORE FROM NUMERATORI WHERE NUMERATORE = 'N_REGIST'"), 0);
}

TEST_F(PrimaNotaTest, VatEntriesCannotBeDeletedSimpleOnesCan)
{
    nuovaTesta("VE");
    partita(kCliente);
    rigaB(kRicavi, "100", "22");
    ASSERT_EQ(salvaRifiutato(), "");
    // Once saved, a VAT entry's head cannot be removed, only changed.
    EXPECT_THROW(testa().remove(), store::Abort);
    EXPECT_EQ(lastMessage(), "ATTENZIONE! Movimento relativi a registrazione IVA: non è consentita la "
                             "cancellazione, ma la sola modifica!");
    nuovaTesta("GC");
    rigaB(kCassa, "10", nullptr, "D");
    rigaB(kBanca, "10", nullptr, "A");
    ASSERT_EQ(salvaRifiutato(), "");
    const auto id = campo(testa(), "ID").value();
    // A simple entry can be removed: the removal is saved like any change, and its rows go with
    // it.
    testa().remove();
    ASSERT_EQ(salvaRifiutato(), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVRIG WHERE MGEN_ID = ?", {id}), 0);
}

TEST_F(PrimaNotaTest, SimpleEntryProposesTheBalanceAndDropsUntouchedRows)
{
    nuovaTesta("GC");
    rigaB(kCassa, "100", nullptr, "D");
    righe().append();
    // A new row on a simple entry proposes the side and amount that balance it: 100 in dare calls
    // for 100 in avere.
    EXPECT_EQ(campo(righe(), "D_A").asString(), "A");
    EXPECT_EQ(importo(righe(), "IMPORTO"), m("100"));
    righe().post();  // never touched: dropped
    EXPECT_EQ(righe().recordCount(), 1);
    righe().append();
    // Giving the proposed row an account is enough to keep it with the 100 already proposed, and
    // the entry then balances.
    campo(righe(), "NUM_CONTO").setValue(kBanca);
    righe().post();
    EXPECT_EQ(salvaRifiutato(), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVRIG WHERE MGEN_ID = ?", {campo(testa(), "ID").value()}), 2);
}

TEST_F(PrimaNotaTest, ReverseChargeCompanionOnlyWithNextCausale)
{
    nuovaTesta("RC");
    // A reverse-charge purchase also opens a companion head on register R with protocol 1, and a D
    // row on IV.01.000003 in avere.
    ASSERT_EQ(primaNota.tabMovgenRC().recordCount(), 1);
    EXPECT_EQ(campo(primaNota.tabMovgenRC(), "REG_IVA").asString(), "R");
    EXPECT_EQ(campo(primaNota.tabMovgenRC(), "NUM_PROT").asInteger(), 1);
    EXPECT_EQ(campo(primaNota.tabMovrigD(), "NUM_CONTO").asString(), "IV.01.000003");
    EXPECT_EQ(campo(primaNota.tabMovrigD(), "D_A").asString(), "A");
    partita(kFornitore);
    // The companion's description follows the supplier set on the main head.
    EXPECT_EQ(campo(primaNota.tabMovgenRC(), "DES_OPER").asString(), "R.Charge Ft. 1 Bianchi Srl");
    rigaB(kAcquisti, "100", "RC");
    ASSERT_EQ(salvaRifiutato(), "");
    // Save advances both register R and register A to 1.
    EXPECT_EQ(count("SELECT PROG FROM REGIVA WHERE CODICE = 'R'"), 1);
    EXPECT_EQ(count("SELECT PROG FROM REGIVA WHERE CODICE = 'A'"), 1);

    // A head with causale RN gets neither the companion head nor the D row.
    nuovaTesta("RN");
    EXPECT_TRUE(primaNota.tabMovgenRC().isEmpty());
    EXPECT_TRUE(primaNota.tabMovrigD().isEmpty());
}

TEST_F(PrimaNotaTest, RegistrationDateChecks)
{
    nuovaTesta("VE");
    auto& data = campo(testa(), "DATA_REG");
    // A registration date outside the accounting year aborts with an error box.
    EXPECT_THROW(data.setValue(QDate(2025, 12, 31)), store::Abort);
    EXPECT_EQ(w.dialog.shown().back().title, "Errore!");
    EXPECT_EQ(lastMessage(), "L'anno della data di registrazione è sbagliato.");
    // A date later than the working date, or a document date after the registration date, only
    // warns; neither throws.
    data.setValue(QDate(2026, 7, 1));
    EXPECT_EQ(lastMessage(), "Data di registrazione successiva alla data di lavoro.");
    campo(testa(), "DATA_DOC").setValue(QDate(2026, 7, 2));
    EXPECT_EQ(lastMessage(), "Data del documento successiva alla data di registrazione.");
    // The head and then the pending transaction are dropped before the next setup.
    testa().cancel();
    store::politica().Annulla();

    // An entry on register V dated 30/06/2026 is inserted directly, and the dialog log is cleared
    // so that only the new warning is looked for.
    sql("INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG, REG_IVA, NUM_PROT) VALUES (9000, 0, '2026-06-30', 'V', 1)");
    w.anno.principale().commitRetaining();
    w.dialog.clear();
    nuovaTesta("VE");
    campo(testa(), "DATA_REG").setValue(QDate(2026, 6, 1));
    EXPECT_TRUE(w.dialog.saw("Per il registro IVA V ci sono registrazioni in data 30/06/2026! I numeri di "
                             "protocollo nella stampa registro IVA saranno sfalsati!"));
}

TEST_F(PrimaNotaTest, NewEntryRefusedWhileChangesArePending)
{
    nuovaTesta("GC");
    // A head with unsaved changes refuses another head until it is saved or cancelled.
    EXPECT_THROW(testa().append(), store::Abort);
    EXPECT_EQ(lastMessage(), "Salvare o annullare le modifiche prima di effettuare altre operazioni!");
}

TEST_F(PrimaNotaTest, MissingRegisterStopsWithItsMessage)
{
    // The causale now names a register Z that does not exist, and RiapriDataset re-reads the
    // causali so the journal sees the change.
    sql("UPDATE CAUSALI SET REG = 'Z' WHERE CODICE = 'VE'", {}, &w.azienda);
    w.azienda.principale().commitRetaining();
    store::TransactionPolicy::RiapriDataset(contabilita.tabCausali());
    testa().append();
    // Choosing the causale aborts, with the register's code in the message.
    EXPECT_THROW(primaNota.ImpostaCausale("VE"), store::Abort);
    EXPECT_EQ(lastMessage(), "Non trovo il registro iva numero: Z! Impossibile continuare!!!");
}

TEST_F(PrimaNotaTest, ARefusedNumberDrawKeepsSaveAndTheNextSaveNumbers)
{
    nuovaTesta("GC");
    rigaB(kCassa, "10", nullptr, "D");
    rigaB(kBanca, "10", nullptr, "A");
    const auto id = campo(testa(), "ID").value();
    {
        // another workstation holds the registration counter
        auto altra = w.otherConnection(w.anno);
        store::Transaction tr(*altra);
        // The first statement is committed so the counter row exists. The second stays uncommitted
        // until the rollback, so the row is held while the journal tries to draw.
        store::Statement::exec(tr, "UPDATE OR INSERT INTO NUMERATORI (NUMERATORE, VALORE) VALUES ('N_REGIST', 0) "
                                   "MATCHING (NUMERATORE)");
        tr.commit();
        store::Statement::exec(tr, "UPDATE NUMERATORI SET VALORE = VALORE WHERE NUMERATORE = 'N_REGIST'");
        // Asked about the busy counter, the operator answers No, and Save aborts.
        w.dialog.answer(store::DialogButton::No);
        EXPECT_THROW(salva(), store::Abort);
        // The failed draw keeps the entry pending: Save stays enabled and the new registration is
        // still marked.
        EXPECT_TRUE(store::politica().saveEnabled());
        EXPECT_NE(store::politica().NuovaRegistrazione, 0);
        tr.rollback();
    }
    {
        auto altra = w.otherConnection(w.anno);
        store::Transaction tr(*altra);
        // Nothing was committed, so a fresh connection does not see the head.
        EXPECT_EQ(store::Statement::scalar(tr, "SELECT COUNT(*) FROM MOVGEN WHERE ID = ?", {id}).toInt(), 0);
    }
    ASSERT_EQ(salvaRifiutato(), "");
    // With the row released, the retry draws 1, since the counter was set to 0.
    EXPECT_EQ(count("SELECT NUM_REG FROM MOVGEN WHERE ID = ?", {id}), 1);
    EXPECT_FALSE(store::politica().saveEnabled());
}

// ---------------------------------------------------------------------------
// Protocols of saved entries, every changed entry at Save, the
// proposed causale, rows only on sottoconti of the chart

TEST_F(PrimaNotaTest, ASavedEntryKeepsRegisterAndProtocolAndCannotBeDeleted)
{
    nuovaTesta("VE");
    partita(kCliente);
    rigaB(kRicavi, "100", "22");
    // Before its first Save the protocol can still be forced; after it, both register and protocol
    // are read-only.
    EXPECT_TRUE(primaNota.protocolloForzabile());
    ASSERT_EQ(salvaRifiutato(), "");
    const auto id = campo(testa(), "ID").value();
    EXPECT_FALSE(primaNota.protocolloForzabile());
    EXPECT_TRUE(campo(testa(), "NUM_PROT").readOnly());
    EXPECT_TRUE(campo(testa(), "REG_IVA").readOnly());
    testa().edit();
    // Setting either field throws, whatever the value, 0 included.
    EXPECT_ANY_THROW(campo(testa(), "NUM_PROT").setValue(5));
    EXPECT_ANY_THROW(campo(testa(), "NUM_PROT").setValue(0));
    EXPECT_ANY_THROW(campo(testa(), "REG_IVA").setValue("A"));
    // past the read-only flag the rule refuses all the same
    campo(testa(), "NUM_PROT").setReadOnly(false);
    EXPECT_THROW(campo(testa(), "NUM_PROT").setValue(0), store::Abort);
    EXPECT_EQ(lastMessage(), "ATTENZIONE! Il registro IVA e il protocollo di una registrazione salvata non possono "
                             "essere modificati!");
    // The refused value leaves the saved protocol 1 in place.
    EXPECT_EQ(campo(testa(), "NUM_PROT").asInteger(), 1);
    testa().cancel();

    // zeroed behind the rules in the pending transaction: the entry is what
    // was saved, and stays
    sql("UPDATE MOVGEN SET NUM_PROT = 0, REG_IVA = NULL WHERE ID = ?", {id});
    // RiapriDataset re-reads the head so the zeroed fields show. Deletion is still refused, so the
    // refusal does not rest on the head's current NUM_PROT or REG_IVA.
    store::TransactionPolicy::RiapriDataset(testa());
    ASSERT_TRUE(primaNota.LocateMovgen(id.toInt()));
    EXPECT_EQ(campo(testa(), "NUM_PROT").asInteger(), 0);
    EXPECT_THROW(testa().remove(), store::Abort);
    EXPECT_EQ(lastMessage(), "ATTENZIONE! Movimento relativi a registrazione IVA: non è consentita la "
                             "cancellazione, ma la sola modifica!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVGEN WHERE ID = ?", {id}), 1);
    // Annulla drops the zeroing along with the rest of the pending transaction.
    store::politica().Annulla();

    // the pending new entry has drawn nothing: dropping it is no deletion of
    // a VAT entry
    nuovaTesta("VE");
    const auto nuovo = campo(testa(), "ID").value();
    // Cancelling and removing the unsaved head clears the pending new registration. Save then
    // stores nothing, and register V stays at the 1 drawn by the first entry.
    testa().cancel();
    testa().remove();
    EXPECT_EQ(store::politica().NuovaRegistrazione, 0);
    ASSERT_EQ(salvaRifiutato(), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVGEN WHERE ID = ? OR MGEN_ID = ?", {nuovo, nuovo}), 0);
    EXPECT_EQ(count("SELECT PROG FROM REGIVA WHERE CODICE = 'V'"), 1);
}

TEST_F(PrimaNotaTest, SaveChecksEveryEntryChangedSinceTheLastSave)
{
    std::vector<int64_t> id;
    // Two balanced simple entries, of 10 and 20, are saved first.
    for (const char* imp : {"10", "20"}) {
        nuovaTesta("GC");
        rigaB(kCassa, imp, nullptr, "D");
        rigaB(kBanca, imp, nullptr, "A");
        ASSERT_EQ(salvaRifiutato(), "");
        id.push_back(campo(testa(), "ID").asInteger());
    }
    // entry 1 left unbalanced, then entry 2 changed (a path that did not
    // ask first): Save of entry 2 also checks entry 1
    ASSERT_TRUE(primaNota.LocateMovgen(id[0]));
    righe().first();
    righe().edit();
    // Entry 1's first row goes to 11 against 10, out of balance by 1.
    campo(righe(), "IMPORTO").setText("11");
    righe().post();
    ASSERT_TRUE(primaNota.LocateMovgen(id[1]));
    testa().edit();
    campo(testa(), "DES_OPER").setValue(QStringLiteral("Giroconto"));
    testa().post();
    EXPECT_EQ(store::politica().RegistrazioneModificata, id[1]);
    EXPECT_EQ(store::politica().RegistrazioniModificate, (std::set<int64_t>{id[0], id[1]}));
    // Save checks both entries, refuses on entry 1 and moves the window there.
    EXPECT_EQ(salvaRifiutato(), "Attenzione! Errore di quadratura!!!");
    EXPECT_EQ(campo(testa(), "ID").asInteger(), id[0]);  // shown where it was refused
    EXPECT_TRUE(store::politica().saveEnabled());
    {
        auto altra = w.otherConnection(w.anno);
        store::Transaction tr(*altra);
        // The refusal commits nothing: entry 2's new description is not visible from another
        // connection.
        EXPECT_EQ(store::Statement::scalar(tr, "SELECT DES_OPER FROM MOVGEN WHERE ID = ?", {id[1]}).toString(), "");
    }
    righe().first();
    righe().edit();
    // Back at 10, entry 1 balances, and a Save started from entry 2 commits both and empties the
    // set of changed entries.
    campo(righe(), "IMPORTO").setText("10");
    righe().post();
    ASSERT_TRUE(primaNota.LocateMovgen(id[1]));
    ASSERT_EQ(salvaRifiutato(), "");
    EXPECT_TRUE(store::politica().RegistrazioniModificate.empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVGEN WHERE DES_OPER = 'Giroconto'"), 1);
}

TEST_F(PrimaNotaTest, TheProposedCausaleIsTakenWhenTheHeadIsPosted)
{
    nuovaTesta("VE");
    partita(kCliente);
    rigaB(kRicavi, "100", "22");
    ASSERT_EQ(salvaRifiutato(), "");
    // the second sale of the day keeps the proposal without choosing it
    testa().append();
    // After a Save the next head proposes the last causale, but REG_IVA stays empty until the head
    // is posted.
    EXPECT_EQ(campo(testa(), "CAUSALE").asString(), "VE");
    EXPECT_EQ(campo(testa(), "REG_IVA").asString(), "");
    campo(testa(), "NUM_DOC").setValue(QStringLiteral("2"));
    campo(testa(), "DATA_DOC").setValue(QDate(2026, 6, 10));
    partita(kCliente);
    rigaB(kRicavi, "50", "22");  // the head is posted first: the causale's rule runs
    // Once the head is posted, the causale's rule fills register V, previews protocol 2 and
    // creates the C row, 50 at 22 = 11, and the causale can no longer be changed.
    EXPECT_EQ(campo(testa(), "REG_IVA").asString(), "V");
    EXPECT_EQ(campo(testa(), "NUM_PROT").asInteger(), 2);
    ASSERT_EQ(primaNota.tabMovrigC().recordCount(), 1);
    EXPECT_EQ(campo(primaNota.tabMovrigC(), "NUM_CONTO").asString(), "IV.01.000001");
    EXPECT_EQ(importo(primaNota.tabMovrigC(), "IMPORTO"), m("11"));
    EXPECT_TRUE(campo(testa(), "CAUSALE").readOnly());
    ASSERT_EQ(salvaRifiutato(), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVGEN WHERE REG_IVA = 'V' AND NUM_PROT IN (1, 2)"), 2);
}

TEST_F(PrimaNotaTest, ACausalePresetNamingADeletedAccountStopsSave)
{
    // The account is added to the chart and named as the dare account of a new causale GX, then
    // deleted from the chart. The causale sits in the company file and the chart in the year file,
    // each committed on its own.
    sql("INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES ('BA.01.000002', 'Banca chiusa', 'AT', 'P')");
    sql("INSERT INTO CAUSALI (CODICE, \"DESC\", TIPO, C_DARE, C_AVERE, EXTRA) "
        "VALUES ('GX', 'Versamento', 6, 'BA.01.000002', 'CA.01.000001', 0)",
        {}, &w.azienda);
    w.azienda.principale().commitRetaining();
    sql("DELETE FROM PCONTI WHERE CODICE = 'BA.01.000002'");
    w.anno.principale().commitRetaining();
    store::TransactionPolicy::RiapriDataset(contabilita.tabCausali());

    nuovaTesta("GX");
    // With no account given, each row takes the causale's preset.
    rigaB(nullptr, "50", nullptr, "D");
    rigaB(nullptr, "50", nullptr, "A");
    righe().first();
    ASSERT_EQ(campo(righe(), "NUM_CONTO").asString(), "BA.01.000002");  // the preset, unchecked
    // Save checks each row's account against the chart and names the row. The refusal moves no
    // counter, since N_REGIST still reads 0.
    EXPECT_EQ(salvaRifiutato(),
              "ATTENZIONE! Il conto BA.01.000002 della riga 1 non è un sottoconto del piano dei conti!");
    EXPECT_TRUE(store::politica().saveEnabled());
    EXPECT_EQ(count("SELECT VALORE FROM NUMERATORI WHERE NUMERATORE = 'N_REGIST'"), 0);
    righe().first();
    righe().edit();
    // Replacing the account on row 1 is enough for Save.
    campo(righe(), "NUM_CONTO").setValue(kBanca);
    righe().post();
    EXPECT_EQ(salvaRifiutato(), "");
}

TEST_F(PrimaNotaTest, RowsOnAMastroAContoOrAnAccountMissingFromTheChartAreRefused)
{
    // a conto as the causale's customer, a register account not in the chart
    sql("UPDATE CAUSALI SET C_DARE = 'CL.01.000000' WHERE CODICE = 'VE'", {}, &w.azienda);
    w.azienda.principale().commitRetaining();
    store::TransactionPolicy::RiapriDataset(contabilita.tabCausali());
    nuovaTesta("VE");
    // ApriRigaA fills the A row from the causale's preset, here a conto, without refusing it.
    primaNota.ApriRigaA();
    ASSERT_EQ(campo(primaNota.tabMovrigA(), "NUM_CONTO").asString(), "CL.01.000000");
    primaNota.tabMovrigA().post();
    rigaB(kRicavi, "100", "22");
    EXPECT_EQ(salvaRifiutato(), "ATTENZIONE! Il conto CL.01.000000 della riga del cliente/fornitore non è un "
                                "sottoconto del piano dei conti!");
    primaNota.tabMovrigA().edit();
    // Setting the customer puts a valid account back on the A row.
    partita(kCliente);
    // The C row is changed under the dataset to an account missing from the chart.
    sql("UPDATE MOVRIG SET NUM_CONTO = 'IV.01.000009' WHERE MGEN_ID = ? AND RIGA = 'C'", {campo(testa(), "ID").value()});
    EXPECT_EQ(salvaRifiutato(),
              "ATTENZIONE! Il conto IV.01.000009 della riga IVA non è un sottoconto del piano dei conti!");
    // The C row's account is restored, so only the B-row case below remains.
    sql("UPDATE MOVRIG SET NUM_CONTO = 'IV.01.000001' WHERE MGEN_ID = ? AND RIGA = 'C'", {campo(testa(), "ID").value()});
    // a mastro typed in full in a B row
    rigaB(kRicavi, "10", "22");
    righe().last();
    const auto seconda = campo(righe(), "ID").value();
    // A second B row is moved to a mastro through SQL. The first row is made current, and the
    // refusal then makes the named row current.
    sql("UPDATE MOVRIG SET NUM_CONTO = 'CL.00.000000' WHERE ID = ?", {seconda});
    righe().first();
    EXPECT_EQ(salvaRifiutato(),
              "ATTENZIONE! Il conto CL.00.000000 della riga 2 non è un sottoconto del piano dei conti!");
    EXPECT_EQ(campo(righe(), "ID").value(), seconda);  // the row named is the current one
    // Removing that row leaves an entry that saves.
    righe().remove();
    EXPECT_EQ(salvaRifiutato(), "");
}

// ---------------------------------------------------------------------------
// Reverse-charge codes: read, or the totals are refused

namespace {

// The refusal shared by the tests below that need the reverse-charge codes and cannot read them.
const char* const kTotaliRifiutati =
    "ATTENZIONE! Impossibile calcolare i totali della registrazione: i codici IVA Reverse charge non sono stati letti!";

// DDL on the company database from another connection: the company's
// TABIVA as an older or damaged file would have it.
void tabivaDDL(testsupport::OpenCompany& w, const char* sql)
{
    // Runs one DDL statement on the company file from its own connection and commits it, so the
    // journal's connection meets the changed table.
    auto altra = w.otherConnection(w.azienda);
    store::Transaction tr(*altra);
    store::Statement::exec(tr, QString::fromUtf8(sql));
    tr.commit();
}

}  // namespace

// The company's TABIVA cannot be read: the reverse-charge purchase is not
// posted without its D row; its row and the Save are refused until the
// codes can be read, then the entry gets its D row.
TEST_F(PrimaNotaTest, AnUnreadableReverseChargeListRefusesTheTotals)
{
    nuovaTesta("RC");
    partita(kFornitore);
    // With REV_CHARGE dropped, re-reading the VAT codes fails: an error is shown and the
    // reverse-charge list is marked not valid.
    tabivaDDL(w, "ALTER TABLE TABIVA DROP REV_CHARGE");
    store::TransactionPolicy::RiapriDataset(iva.tabTabIVA());  // the VAT codes re-read
    EXPECT_TRUE(w.dialog.saw("ATTENZIONE! Errore nel calcolo dell'IVA Reverse charge!"));
    EXPECT_FALSE(iva.ListaIVARevCharge().valida());

    righe().append();
    campo(righe(), "NUM_CONTO").setValue(kAcquisti);
    campo(righe(), "COD_IVA").setValue("RC");
    campo(righe(), "IMPORTO").setText("100");
    // The RC row's post is refused, and the row stays in edit instead of being stored.
    EXPECT_THROW(righe().post(), store::Abort);
    EXPECT_EQ(lastMessage(), kTotaliRifiutati);
    EXPECT_TRUE(righe().isEditing());  // not stored without its totals
    // No D amount was generated, and Save refuses with the same message.
    EXPECT_EQ(importo(primaNota.tabMovrigD(), "IMPORTO"), m("0"));
    EXPECT_EQ(salvaRifiutato(), kTotaliRifiutati);
    const auto id = campo(testa(), "ID").value();
    {
        auto altra = w.otherConnection(w.anno);
        store::Transaction tr(*altra);
        // Nothing of the entry reached the database.
        EXPECT_EQ(store::Statement::scalar(tr, "SELECT COUNT(*) FROM MOVGEN WHERE ID = ? OR MGEN_ID = ?", {id, id})
                      .toInt(),
                  0);
    }

    // the codes readable again: the next use reads them
    tabivaDDL(w, "ALTER TABLE TABIVA ADD REV_CHARGE SMALLINT DEFAULT 0");
    {
        auto altra = w.otherConnection(w.azienda);
        store::Transaction tr(*altra);
        // With the column back, RC is the only code marked as reverse charge.
        store::Statement::exec(tr, "UPDATE TABIVA SET REV_CHARGE = IIF(COD_IVA = 'RC', 1, 0)");
        tr.commit();
    }
    righe().post();
    // Posting again computes the totals: the D row carries the 22 of RC VAT, while A takes only
    // the net 100.
    EXPECT_EQ(importo(primaNota.tabMovrigD(), "IMPORTO"), m("22"));
    EXPECT_EQ(importo(primaNota.tabMovrigA(), "IMPORTO"), m("100"));
    ASSERT_EQ(salvaRifiutato(), "");
    EXPECT_EQ(count("SELECT CAST(IMPORTO AS INTEGER) FROM MOVRIG WHERE MGEN_ID = ? AND RIGA = 'D'", {id}), 22);
}

// Without a source of the codes (no VAT part attached) a VAT entry's rows
// are refused; a simple entry needs no codes.
TEST_F(PrimaNotaTest, NoSourceOfReverseChargeCodesNoVatTotals)
{
    // With no source of codes at all, any VAT row is refused, even one on the ordinary code 22.
    primaNota.codiciReverseCharge = nullptr;
    nuovaTesta("AC");
    partita(kFornitore);
    righe().append();
    campo(righe(), "NUM_CONTO").setValue(kAcquisti);
    campo(righe(), "COD_IVA").setValue("22");
    campo(righe(), "IMPORTO").setText("100");
    EXPECT_THROW(righe().post(), store::Abort);
    EXPECT_EQ(lastMessage(), kTotaliRifiutati);
    // The row and the pending transaction are dropped so the simple entry starts clean.
    righe().cancel();
    store::politica().Annulla();

    nuovaTesta("GC");
    rigaB(kCassa, "10", nullptr, "D");
    rigaB(kBanca, "10", nullptr, "A");
    // A simple entry has no VAT rows and saves without the codes.
    EXPECT_EQ(salvaRifiutato(), "");
}

// A reading that fails between a row's check and its totals (injected
// through the journal's source): the row is stored, its totals are not,
// and Save computes them or refuses. A saved VAT entry's row is not
// deleted while the codes are unread.
TEST_F(PrimaNotaTest, TotalsLeftUncomputedAreComputedAtSaveOrRefuseIt)
{
    nuovaTesta("RC");
    partita(kFornitore);
    rigaB(kAcquisti, "100", "22");
    ASSERT_EQ(salvaRifiutato(), "");
    const int64_t id = campo(testa(), "ID").asInteger();
    // Saved on code 22: A = 100 + 22 = 122, with no D amount.
    EXPECT_EQ(importo(primaNota.tabMovrigA(), "IMPORTO"), m("122"));

    auto fonte = primaNota.codiciReverseCharge;
    int letture = 0;
    // The wrapper returns the real list only on the first reading, the row's check, and nothing on
    // every later one, so the totals that follow fail.
    primaNota.codiciReverseCharge = [&]() -> std::optional<QStringList> {
        if (++letture == 1)
            return fonte();
        return std::nullopt;
    };
    righe().edit();
    campo(righe(), "COD_IVA").setValue("RC");
    EXPECT_THROW(righe().post(), store::Abort);  // stored; the totals refused
    EXPECT_EQ(lastMessage(), kTotaliRifiutati);
    // still 100 + 22 against 122: it balances, but it has no D row
    EXPECT_EQ(primaNota.DaiTotaleContab(id), Money());
    // The D row stays at 0, and Save refuses while the list cannot be read.
    EXPECT_EQ(importo(primaNota.tabMovrigD(), "IMPORTO"), m("0"));
    EXPECT_EQ(salvaRifiutato(), kTotaliRifiutati);
    // Removing the row needs the totals too, so it is refused and the row stays.
    EXPECT_THROW(righe().remove(), store::Abort);
    EXPECT_EQ(lastMessage(), kTotaliRifiutati);
    EXPECT_EQ(righe().recordCount(), 1);

    primaNota.codiciReverseCharge = fonte;
    // With the source back, Save computes what the post left out: D = 22 and A = 100.
    ASSERT_EQ(salvaRifiutato(), "");
    EXPECT_EQ(count("SELECT CAST(IMPORTO AS INTEGER) FROM MOVRIG WHERE MGEN_ID = ? AND RIGA = 'D'", {id}), 22);
    EXPECT_EQ(count("SELECT CAST(IMPORTO AS INTEGER) FROM MOVRIG WHERE MGEN_ID = ? AND RIGA = 'A'", {id}), 100);
}
