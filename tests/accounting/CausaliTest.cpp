#include "accounting/CancCausale.h"
#include "accounting/Causale.h"
#include "accounting/ContabilitaFixture.h"

#include "store/Attachment.h"
#include "store/Dialog.h"
#include "store/TransactionPolicy.h"

using namespace accounting;
using store::DialogButton;

namespace {

class CausaliTest : public ContabilitaTest {
protected:
    CausaliTest()
    {
        store::Transaction& az = w.azienda.principale();
        store::Statement::exec(az, "INSERT INTO CAUSALI (CODICE, \"DESC\", TIPO, REG, NEXTCAU, EXTRA) "
                                   "VALUES ('01', 'Fattura vendita', 1, 'V', 'RC', 1)");
        store::Statement::exec(az, "INSERT INTO CAUSALI (CODICE, \"DESC\", TIPO, EXTRA) VALUES ('GC', 'Giroconto', 6, 0)");
        store::Statement::exec(az, "INSERT INTO CAUSALI (CODICE, \"DESC\", TIPO, EXTRA) VALUES ('PG', 'Pagamento', 6, 4)");
        az.commitRetaining();
        store::politica().Aggiorna();
        // GC: the fixture's entry 1 (two rows) on 1 March, 2 on 10 May, 3 in December; 01: entry 4 in May
        entry(2, "2026-05-10", "GC");
        entry(3, "2026-12-31", "GC");
        entry(4, "2026-05-10", "01");
        sql("INSERT INTO MOVRIG (ID, RIGA, NUM_CONTO, IMPORTO, IMPORTO_VAL, D_A, MGEN_ID) "
            "VALUES (3, 'B', 'CO.01.000001', 5, 5, 'A', 2)");
        w.anno.principale().commitRetaining();
    }
    void entry(int id, const char* date, const char* causale)
    {
        sql("INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG, CAUSALE) VALUES (?, ?, ?, ?)", {id, id, QDate::fromString(date, Qt::ISODate), causale});
    }
    int64_t entries(const char* causale)
    {
        return count("SELECT COUNT(*) FROM MOVGEN WHERE CAUSALE = ?", {causale});
    }
};

}  // namespace

TEST(Causale, TypesAndSpecialHandlingTexts)
{
    EXPECT_EQ(voce(TipoCausale::IvaClienti), "1 = Prima Nota I.V.A Clienti");
    EXPECT_EQ(voce(TipoCausale::Semplice), "6 = Prima Nota semplice");
    EXPECT_EQ(testo(ExtraCausale::Nessuna), "<Nessuna>");
    EXPECT_EQ(testo(ExtraCausale::ReverseChargeScadFornitore), "Rev. Charge + Scad. Fornitore");
    EXPECT_FALSE(tipoCausale(0));
    EXPECT_FALSE(tipoCausale(7));
    EXPECT_EQ(extraCausale(6), ExtraCausale::ReverseChargeScadFornitore);
    EXPECT_FALSE(extraCausale(7));
    EXPECT_TRUE(reverseCharge(ExtraCausale::ReverseChargeScadFornitore));
    EXPECT_TRUE(apreScadenzeFornitore(ExtraCausale::ReverseChargeScadFornitore));
    EXPECT_FALSE(conRegistroIva(TipoCausale::Semplice));
}

TEST_F(CausaliTest, LocateAndNewCausale)
{
    EXPECT_FALSE(contabilita.LocateCausale("ZZ"));
    EXPECT_EQ(lastMessage(), "Non trovo la causale: ZZ! Impossibile continuare!!!");
    ASSERT_TRUE(contabilita.LocateCausale("01"));
    const Causale c = contabilita.causaleCorrente();
    EXPECT_EQ(c.tipo, TipoCausale::IvaClienti);
    EXPECT_EQ(c.extra, ExtraCausale::ReverseCharge);
    EXPECT_EQ(c.registro, "V");
    EXPECT_EQ(c.causaleCollegata, "RC");

    store::Dataset& t = contabilita.tabCausali();
    t.append();
    EXPECT_EQ(t.field("EXTRA").asInteger(), 0);
    t.field("CODICE").setValue("ab");
    EXPECT_EQ(t.field("CODICE").asString(), "AB");
    t.post();
    EXPECT_TRUE(w.azienda.ModificheAperte);
}

TEST_F(CausaliTest, BulkDeletionRefusals)
{
    CancCausale canc;
    ASSERT_EQ(canc.causali().size(), 2u);  // a VAT causale is never offered
    EXPECT_EQ(canc.causali().front().codice, "GC");
    EXPECT_EQ(canc.dal, QDate(2026, 1, 1));
    EXPECT_EQ(canc.al, QDate(2026, 12, 31));

    struct Caso {
        const char* causale;
        QDate dal, al;
        const char* message;
    };
    const Caso cases[] = {
        {"", {2026, 1, 1}, {2026, 12, 31}, "Inserisci la causale dei movimenti che vuoi cancellare!"},
        {"01", {2026, 1, 1}, {2026, 12, 31}, "Inserisci la causale dei movimenti che vuoi cancellare!"},
        {"GC", {2025, 12, 1}, {2026, 12, 31}, "La data inizio non è valida!"},
        {"GC", {2026, 1, 1}, {2027, 1, 31}, "La data fine non è valida!"},
        {"GC", {2026, 6, 1}, {2026, 11, 30}, "Non ho trovato movimenti contabili da cancellare in base ai criteri inseriti!"},
    };
    for (const Caso& c : cases) {
        canc.causale = c.causale;
        canc.dal = c.dal;
        canc.al = c.al;
        EXPECT_FALSE(canc.Cancella()) << c.message;
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
    }
    canc.causale = "GC";
    canc.dal = {2026, 1, 1};
    canc.al = {2026, 6, 30};
    w.dialog.answer(DialogButton::No);
    EXPECT_FALSE(canc.Cancella());
    EXPECT_EQ(lastMessage(), "Vuoi cancellare 2 movimenti contabili con causale GC nel periodo indicato?");
    EXPECT_EQ(w.dialog.shown().back().defaultButton, DialogButton::No);
    EXPECT_EQ(entries("GC"), 3);
    EXPECT_FALSE(store::politica().saveEnabled());
}

TEST_F(CausaliTest, BulkDeletionWaitsForSaveAndCancelUndoesIt)
{
    CancCausale canc;
    canc.causale = "GC";
    canc.al = {2026, 6, 30};
    int riletti = 0;
    canc.movimentiCancellati = [&] { ++riletti; };

    w.dialog.answer(DialogButton::Yes);
    ASSERT_TRUE(canc.Cancella());
    EXPECT_EQ(riletti, 1);
    EXPECT_EQ(lastMessage(), "Procedura terminata correttamente! Premere Salva o Annulla per confermare o annullare la "
                             "cancellazione!");
    EXPECT_EQ(entries("GC"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVRIG WHERE MGEN_ID IN (1, 2)"), 0);  // rows go with their heads
    EXPECT_EQ(entries("01"), 1);
    EXPECT_TRUE(store::politica().saveEnabled());

    store::politica().Annulla();
    EXPECT_EQ(entries("GC"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVRIG"), 3);

    w.dialog.answer(DialogButton::Yes);
    ASSERT_TRUE(canc.Cancella());
    store::politica().Salva();
    auto other = w.otherConnection(w.anno);
    store::Transaction tr(*other);
    EXPECT_EQ(store::Statement::scalar(tr, "SELECT COUNT(*) FROM MOVGEN WHERE CAUSALE = 'GC'").toInt(), 1);
    EXPECT_EQ(store::Statement::scalar(tr, "SELECT COUNT(*) FROM MOVRIG").toInt(), 0);
}
