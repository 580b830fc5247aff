/*
 * Checks how a journal entry on a customer or supplier account settles that account's open due
 * dates. The fixture's scripted dialog answers the offer, and the party row takes the amount, side
 * and description. Saving with a balancing cash row then updates the schedule row in the same
 * Save. Cases cover exact, partial and excess amounts, undoing, a row locked by another
 * connection, an unanswered dialog and "Registra e riapri". They also cover description length and
 * a fault injected at each commit step across the company and year databases.
 */
#include "schedules/ScadenzeFixture.h"

#include "schedules/Scadenze.h"
#include "schedules/Scadenziario.h"
#include "schedules/TipoScadenze.h"
#include "store/FaultPoint.h"
#include "store/TestoErrore.h"

using schedules::SceltaOperatore;
using schedules::TipoScadenze;
using store::Money;
using store::SqlValue;

// One due date of 500.00 (300.00 already collected by entries when asked),
// settled by an entry of `importo`.
TEST_F(ScadenzeTest, CollectionsAndPaymentsSettleTheDueDate)
{
    // Per case: stato is the expected STATUS after saving (3 settled, 1 still open), accontiCont
    // the expected ACCONTI_CONT, lato the party row's D_A side, parola the description's first
    // word.
    struct Caso {
        const TipoScadenze* tipo;
        const char *acconto, *importo;
        int stato;
        const char* accontiCont;  // after the entry
        const char *lato, *parola;
    } casi[] = {
        {&schedules::attive(), "0", "500", 3, "0", "A", "SALDO"},     // the exact remainder closes it
        {&schedules::attive(), "300", "200", 3, "300", "A", "SALDO"},  // the exact remainder after an advance
        {&schedules::attive(), "0", "120", 1, "120", "A", "ACCONTO"},  // less: an advance
        {&schedules::attive(), "300", "250", 1, "550", "A", "SALDO"},  // more: only the advance grows
        {&schedules::passive(), "0", "500", 3, "0", "D", "SALDO"},
        {&schedules::passive(), "0", "80", 1, "80", "D", "ACCONTO"},
    };
    // Each case inserts its own due date and deletes every row of the table at the end, so every
    // dialog offers exactly that one row.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo->tabella.toStdString() + " " + c.acconto + " " + c.importo);
        const bool clienti = c.tipo->clienti;
        const char* conto = clienti ? kCliente : kFornitore;
        // The due date is 500 with the case's advance already in ACCONTI_CONT, so with acconto 300
        // the remainder offered is 200.
        const int64_t id = scadenza(*c.tipo, conto, "500",
                                    {{"ACCONTI_CONT", euro(c.acconto)}, {"NUM_FATT", "7"}, {"DATA_FATT", QDate(2026, 5, 4)}});
        // Cleared so the size check below counts only this entry's dialog; the answer picks row 0
        // with the case's amount.
        dialogo.offerte.clear();
        dialogo.risposta(0, c.importo);
        // Customers use causale IN and suppliers PG, the two causali the fixture seeds.
        incasso(clienti ? "IN" : "PG", conto);
        ASSERT_EQ(dialogo.offerte.size(), 1u);
        EXPECT_EQ(dialogo.offerte[0][0].daPagare(), euro("500") - euro(c.acconto));
        // A collection puts the customer row on A, a payment puts the supplier row on D; the cash
        // row below takes the opposite side.
        EXPECT_EQ(campo(righe(), "D_A").asString(), c.lato);
        EXPECT_EQ(importo(righe(), "IMPORTO"), euro(c.importo));
        EXPECT_EQ(campo(righe(), "DES_OPER").asString(),
                  QString(c.parola) + " FT. 7 DEL 04/05/2026");
        EXPECT_FALSE(righe().isEditing()) << "the row is posted after the choice";
        rigaB(kCassa, c.importo, nullptr, clienti ? "D" : "A");
        ASSERT_EQ(salvaRifiutato(), "");
        // A SALDO sets status 3 and leaves ACCONTI_CONT as it was (300 stays 300, 0 stays 0); an
        // ACCONTO adds the amount and stays open, so 300 + 250 gives 550 even beyond the 500.
        EXPECT_EQ(colonna(*c.tipo, id, "STATUS").toInt(), c.stato);
        EXPECT_EQ(colonna(*c.tipo, id, "ACCONTI_CONT").toMoney(), euro(c.accontiCont));
        EXPECT_FALSE(w.azienda.ModificheAperte) << "the same Save committed the company";
        {
            // Reading through a second connection proves the status was committed, not only
            // pending in the main transaction.
            auto altra = w.otherConnection(w.azienda);
            store::Transaction tr(*altra);
            EXPECT_EQ(store::Statement::scalar(tr, QString("SELECT STATUS FROM %1 WHERE ID = ?").arg(c.tipo->tabella), {id}),
                      SqlValue(c.stato));
        }
        // what is left is offered to the next entry; a settled row is not
        const auto aperte = schedules::SceltaScadenza::aperte(w.azienda.principale(), *c.tipo, conto);
        // Only the unsettled case leaves a row for the next entry's dialog.
        EXPECT_EQ(aperte.size(), c.stato == 3 ? 0u : 1u);
        sql(clienti ? "DELETE FROM ATTSCADE" : "DELETE FROM PASSCADE", {}, &w.azienda);
        // Committed so the next case starts from an empty table.
        w.azienda.principale().commitRetaining();
    }
}

TEST_F(ScadenzeTest, CancellingTheEntryUndoesTheSettlement)
{
    const int64_t id = scadenza(schedules::attive(), kCliente, "100");
    dialogo.risposta(0);
    incasso("IN", kCliente);
    // Status 3 shows before any Save because colonna reads through the main connection, which sees
    // its own pending changes.
    EXPECT_EQ(colonna(schedules::attive(), id, "STATUS").toInt(), 3);
    // Annulla discards the pending settlement, so the status and the payment date return to their
    // values before the entry.
    store::politica().Annulla();
    EXPECT_EQ(colonna(schedules::attive(), id, "STATUS").toInt(), 1);
    EXPECT_TRUE(colonna(schedules::attive(), id, "DATA_PAG").isNull());
}

TEST_F(ScadenzeTest, ADueDateHeldByAnotherWorkstationLeavesTheRowAsTyped)
{
    const int64_t id = scadenza(schedules::attive(), kCliente, "100");
    auto altra = w.otherConnection(w.azienda);
    store::Transaction tr(*altra);
    // The uncommitted update on another connection keeps the row locked until the rollback below.
    store::Statement::exec(tr, "UPDATE ATTSCADE SET ACCONTI = 1 WHERE ID = ?", {id});
    dialogo.risposta(0);
    try {
        incasso("IN", kCliente);
        ADD_FAILURE() << "the held row was written";
    } catch (const std::exception& e) {
        // The error text must say the row is in use; the message is printed on failure.
        EXPECT_TRUE(store::testoErrore(e).contains("in uso")) << store::testoErrore(e).toStdString();
    }
    EXPECT_EQ(importo(righe(), "IMPORTO"), Money());
    EXPECT_EQ(campo(righe(), "DES_OPER").asString(), "");
    // Releasing the lock shows the due date was never settled.
    tr.rollback();
    EXPECT_EQ(colonna(schedules::attive(), id, "STATUS").toInt(), 1);
}

TEST_F(ScadenzeTest, CancelOrNoDueDatesLeaveTheRowAsTyped)
{
    // No due date exists yet, so the dialog must not open at all.
    incasso("IN", kCliente);
    EXPECT_TRUE(dialogo.offerte.empty()) << "no due dates: no dialog";
    // Discards the unsaved row before the second half of the test.
    store::politica().Annulla();
    scadenza(schedules::attive(), kCliente, "100");
    incasso("IN", kCliente);  // no answer: "Annulla"
    EXPECT_EQ(dialogo.offerte.size(), 1u);
    EXPECT_EQ(campo(righe(), "DES_OPER").asString(), "");
    // A cancelled choice leaves nothing pending on the company database.
    EXPECT_FALSE(w.azienda.ModificheAperte);
}

// "Registra e riapri" posts the row and starts one on the same account,
// which offers the due dates still open; the last instalment reads SALDO.
TEST_F(ScadenzeTest, RegistraERiapriAppendsARowOnTheSameAccount)
{
    // Two instalments of invoice 3, 100 and 150; the first answer registers row 0 and reopens, the
    // second takes row 0 of the shorter list.
    const int64_t prima = scadenza(schedules::attive(), kCliente, "100",
                                   {{"NUM_FATT", "3"}, {"DATA_FATT", QDate(2026, 4, 1)}, {"RATA", 1}, {"RATE", 2},
                                    {"DATA_SCAD", QDate(2026, 5, 1)}});
    const int64_t seconda = scadenza(schedules::attive(), kCliente, "150",
                                     {{"NUM_FATT", "3"}, {"DATA_FATT", QDate(2026, 4, 1)}, {"RATA", 2}, {"RATE", 2},
                                      {"DATA_SCAD", QDate(2026, 6, 1)}});
    dialogo.risposta(0, nullptr, SceltaOperatore::Pulsante::RegistraERiapri);
    dialogo.risposta(0);
    // The empty document number and the cleared date let the header take the invoice's, as checked
    // below.
    nuovaTesta("IN", "");
    campo(testa(), "DATA_DOC").clear();
    righe().append();
    campo(righe(), "NUM_CONTO").setValue(QString(kCliente));
    ASSERT_EQ(dialogo.offerte.size(), 2u);
    EXPECT_EQ(dialogo.offerte[1].size(), 1u) << "the settled instalment left the list";
    EXPECT_EQ(dialogo.offerte[1][0].id, seconda);
    EXPECT_EQ(righe().recordCount(), 2);
    righe().first();
    // Instalment 1 of 2 reads ACCONTO even though paid in full, since SALDO needs the last
    // instalment.
    EXPECT_EQ(campo(righe(), "DES_OPER").asString(), "ACCONTO FT. 3 DEL 01/04/2026");
    righe().next();
    EXPECT_EQ(campo(righe(), "DES_OPER").asString(), "SALDO FT. 3 DEL 01/04/2026");
    EXPECT_EQ(campo(righe(), "NUM_CONTO").asString(), kCliente);
    // the empty document of the entry took the invoice's
    EXPECT_EQ(campo(testa(), "NUM_DOC").asString(), "3");
    EXPECT_EQ(campo(testa(), "DATA_DOC").asDate(), QDate(2026, 4, 1));
    // The cash row balances both party rows: 100 + 150 = 250.
    rigaB(kCassa, "250", nullptr, "D");
    ASSERT_EQ(salvaRifiutato(), "");
    EXPECT_EQ(colonna(schedules::attive(), prima, "STATUS").toInt(), 3);
    EXPECT_EQ(colonna(schedules::attive(), seconda, "STATUS").toInt(), 3);
}

// The description is composed from a long invoice number (or typed long in
// the dialog) and still fits MOVRIG.DES_OPER, so the entry saves.
TEST_F(ScadenzeTest, TheDescriptionFitsTheEntryRow)
{
    scadenza(schedules::attive(), kCliente, "100", {{"NUM_FATT", "2026/000123/FI-A"}, {"DATA_FATT", QDate(2026, 4, 1)}});
    dialogo.risposta(0, "40");
    incasso("IN", kCliente);
    // The composed description is cut to its first 30 characters.
    EXPECT_EQ(campo(righe(), "DES_OPER").asString(), QString("ACCONTO FT. 2026/000123/FI-A DEL 01/04/2026").left(30));
    rigaB(kCassa, "40", nullptr, "D");
    ASSERT_EQ(salvaRifiutato(), "");

    scadenza(schedules::passive(), kFornitore, "100");
    // An answer typed in the dialog with a 45-character description, which is also cut to 30.
    dialogo.risposte.push_back([](const std::vector<schedules::ScadenzaAperta>& s) {
        return SceltaOperatore{SceltaOperatore::Pulsante::Registra, 0, s[0].daPagare(), QString(45, QChar('X'))};
    });
    incasso("PG", kFornitore);
    EXPECT_EQ(campo(righe(), "DES_OPER").asString(), QString(30, QChar('X')));
    rigaB(kCassa, "100", nullptr, "A");
    EXPECT_EQ(salvaRifiutato(), "");
}

// descrizione gives SALDO only when rata equals rate and the amount reaches impScad minus
// accontiCont, here 100 - 40 = 60.
TEST(ScadenzeDescrizione, SaldoOnlyForTheWholeRemainderOfTheLastInstalment)
{
    schedules::ScadenzaAperta s;
    s.numFatt = "12";
    s.dataFatt = QDate(2026, 1, 31);
    s.impScad = euro("100");
    s.accontiCont = euro("40");
    struct Caso {
        int rata, rate;
        const char* importo;
        const char* attesa;
    } casi[] = {
        {2, 2, "60", "SALDO FT. 12 DEL 31/01/2026"},   {2, 2, "70", "SALDO FT. 12 DEL 31/01/2026"},
        {2, 2, "59.99", "ACCONTO FT. 12 DEL 31/01/2026"}, {1, 2, "60", "ACCONTO FT. 12 DEL 31/01/2026"},
    };
    for (const Caso& c : casi) {
        s.rata = c.rata;
        s.rate = c.rate;
        // 60 and 70 give SALDO, 59.99 falls short, and rata 1 of 2 is never SALDO.
        EXPECT_EQ(schedules::SceltaScadenza::descrizione(s, euro(c.importo)), c.attesa) << c.importo;
    }
}

// A collection cut short at any step of its commit across the two
// databases, then saved again (or typed again when the failure undid it):
// the invoice is collected once, and the ledger and the schedule agree.
TEST_F(ScadenzeTest, ACollectionCutAtAnyStepOfItsCommitIsCollectedOnce)
{
    // Counts IN entries in MOVGEN through another connection to the year database, so only
    // committed entries count.
    auto incassiSalvati = [this] {
        auto altra = w.otherConnection(w.anno);
        store::Transaction tr(*altra);
        return store::Statement::scalar(tr, "SELECT COUNT(*) FROM MOVGEN WHERE CAUSALE = 'IN'").toInt();
    };
    auto incassa = [this] {
        dialogo.risposta(0);
        incasso("IN", kCliente);
        rigaB(kCassa, "100", nullptr, "D");
    };
    // Each named point is a step of Salva; the hook throws only when the save reaches the matching
    // point.
    for (const char* punto : {"salva:commit", "salva:preparato", "salva:deciso", "salva:completato"}) {
        SCOPED_TRACE(punto);
        const int64_t id = scadenza(schedules::attive(), kCliente, "100");
        const int64_t prima = incassiSalvati();
        incassa();
        store::faultHook() = [punto](const char* at) {
            if (std::string(at) == punto)
                throw std::runtime_error("guasto simulato");
        };
        try {
            // The injected failure is swallowed so the test can inspect the state the save left
            // behind.
            store::politica().Salva();
        } catch (const std::runtime_error&) {
        }
        store::faultHook() = nullptr;
        // Save still enabled means the changes survived and are saved again; otherwise a status
        // other than 3 means everything was undone and the entry is typed again; status 3 means
        // the save had already completed.
        if (store::politica().saveEnabled())
            ASSERT_EQ(salvaRifiutato(), "");  // saved again
        else if (colonna(schedules::attive(), id, "STATUS").toInt() != 3) {
            // the failure undid the whole Save: the operator types it again
            EXPECT_EQ(incassiSalvati(), prima);
            incassa();
            ASSERT_EQ(salvaRifiutato(), "");
        }
        EXPECT_TRUE(schedules::SceltaScadenza::aperte(w.azienda.principale(), schedules::attive(), kCliente).empty());
        // Whatever path was taken, exactly one collection reaches the year database and the due
        // date is settled in the company database.
        EXPECT_EQ(incassiSalvati(), prima + 1);
        {
            auto altra = w.otherConnection(w.azienda);
            store::Transaction tr(*altra);
            EXPECT_EQ(store::Statement::scalar(tr, "SELECT STATUS FROM ATTSCADE WHERE ID = ?", {id}), SqlValue(3));
        }
        // Empties the table and commits so the next fault point starts clean.
        sql("DELETE FROM ATTSCADE", {}, &w.azienda);
        w.azienda.principale().commitRetaining();
    }
}
