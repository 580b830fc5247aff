/*
 * Tests causale handling. It covers the texts and number conversions of types and special
 * handlings, locating and adding a causale, and bulk deletion of entries by causale and period.
 * For bulk deletion it checks the refusals, the exclusions and the Save and Cancel behaviour. It
 * also tests the rules that keep a used causale's code and type. The fixture adds three causali to
 * the company database and further entries and a row to the year database, committing both with
 * retaining commits so every test starts from the same data.
 */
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
    // Fixture causali: 01 is type 1 with EXTRA 1, register V and linked causale RC; GC and PG are
    // type 6 with EXTRA 0 and 4.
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
        // Entry 2's only row; with the fixture's two rows of entry 1 this gives three MOVRIG rows,
        // the count Cancel is later checked to restore.
        sql("INSERT INTO MOVRIG (ID, RIGA, NUM_CONTO, IMPORTO, IMPORTO_VAL, D_A, MGEN_ID) "
            "VALUES (3, 'B', 'CO.01.000001', 5, 5, 'A', 2)");
        w.anno.principale().commitRetaining();
    }
    void entry(int id, const char* date, const char* causale)
    {
        // The id doubles as the registration number.
        sql("INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG, CAUSALE) VALUES (?, ?, ?, ?)", {id, id, QDate::fromString(date, Qt::ISODate), causale});
    }
    int64_t entries(const char* causale)
    {
        // Counts the heads in MOVGEN with the given causale.
        return count("SELECT COUNT(*) FROM MOVGEN WHERE CAUSALE = ?", {causale});
    }
};

}  // namespace

TEST(Causale, TypesAndSpecialHandlingTexts)
{
    // 0 and 7 have no type, extra code 6 maps to ReverseChargeScadFornitore, and 7 maps to no
    // special handling.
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
    // An unknown code gives false plus the message, and the current causale is left as it was.
    EXPECT_FALSE(contabilita.LocateCausale("ZZ"));
    EXPECT_EQ(lastMessage(), "Non trovo la causale: ZZ! Impossibile continuare!!!");
    ASSERT_TRUE(contabilita.LocateCausale("01"));
    const Causale c = contabilita.causaleCorrente();
    EXPECT_EQ(c.tipo, TipoCausale::IvaClienti);
    // EXTRA 1 of the fixture row maps to ReverseCharge.
    EXPECT_EQ(c.extra, ExtraCausale::ReverseCharge);
    EXPECT_EQ(c.registro, "V");
    EXPECT_EQ(c.causaleCollegata, "RC");

    store::Dataset& t = contabilita.tabCausali();
    t.append();
    // A new causale starts with EXTRA 0, its code is upper-cased on entry, and posting marks the
    // company data as changed.
    EXPECT_EQ(t.field("EXTRA").asInteger(), 0);
    t.field("CODICE").setValue("ab");
    EXPECT_EQ(t.field("CODICE").asString(), "AB");
    t.post();
    EXPECT_TRUE(w.azienda.ModificheAperte);
}

TEST_F(CausaliTest, BulkDeletionRefusals)
{
    CancCausale canc;
    // 01 is type 1 and is left out, so GC and PG remain; the default period is the whole working
    // year 2026.
    ASSERT_EQ(canc.causali().size(), 2u);  // a VAT causale is never offered
    EXPECT_EQ(canc.causali().front().codice, "GC");
    EXPECT_EQ(canc.dal, QDate(2026, 1, 1));
    EXPECT_EQ(canc.al, QDate(2026, 12, 31));

    struct Caso {
        const char* causale;
        QDate dal, al;
        const char* message;
    };
    // An empty causale and the VAT causale 01 get the same refusal. Dates outside 2026 are
    // refused. June to November holds no GC entry, since they fall on 1 March, 10 May and 31
    // December.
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
    // January to June matches entries 1 and 2. Answering No deletes nothing, leaves the three GC
    // entries and keeps Save disabled; No is also the dialog's default button.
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
    // dal keeps its default of 1 January, so entries 1 and 2 go and entry 3 of December stays.
    canc.al = {2026, 6, 30};
    int riletti = 0;
    // The callback runs once per successful deletion, so the caller can reread its entries.
    canc.movimentiCancellati = [&] { ++riletti; };

    w.dialog.answer(DialogButton::Yes);
    ASSERT_TRUE(canc.Cancella());
    EXPECT_EQ(riletti, 1);
    EXPECT_EQ(lastMessage(), "Procedura terminata correttamente! Premere Salva o Annulla per confermare o annullare la "
                             "cancellazione!");
    EXPECT_EQ(entries("GC"), 1);
    // Each deleted head takes its rows with it: both rows of entry 1 and the row of entry 2; entry
    // 4 of 01 is untouched.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVRIG WHERE MGEN_ID IN (1, 2)"), 0);  // rows go with their heads
    EXPECT_EQ(entries("01"), 1);
    EXPECT_TRUE(store::politica().saveEnabled());

    // Annulla restores both heads and all three rows.
    store::politica().Annulla();
    EXPECT_EQ(entries("GC"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVRIG"), 3);

    w.dialog.answer(DialogButton::Yes);
    ASSERT_TRUE(canc.Cancella());
    store::politica().Salva();
    // A second connection only sees committed data, so its count proves Salva wrote the deletion:
    // GC keeps entry 3 and no row is left.
    auto other = w.otherConnection(w.anno);
    store::Transaction tr(*other);
    EXPECT_EQ(store::Statement::scalar(tr, "SELECT COUNT(*) FROM MOVGEN WHERE CAUSALE = 'GC'").toInt(), 1);
    EXPECT_EQ(store::Statement::scalar(tr, "SELECT COUNT(*) FROM MOVRIG").toInt(), 0);
}

// Entries that hold a protocol or a register (a VAT causale later switched
// to type 6, or a protocol set to 0) and entries linked to another entry (a
// reverse-charge companion head and its main entry) are neither counted nor
// deleted; their rows stay too.
TEST_F(CausaliTest, BulkDeletionLeavesProtocolAndLinkedEntriesAlone)
{
    // Entry 5 holds protocol 7, entry 6 a register with protocol 0, and entry 7 is linked from
    // head 8 while 8 links to 7. All four are excluded, which is the 4 in the note.
    sql("INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG, CAUSALE, REG_IVA, NUM_PROT) VALUES (5, 5, '2026-04-01', 'GC', 'V', 7)");
    sql("INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG, CAUSALE, REG_IVA, NUM_PROT) VALUES (6, 6, '2026-04-02', 'GC', 'V', 0)");
    sql("INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG, CAUSALE) VALUES (7, 7, '2026-04-03', 'GC')");
    sql("INSERT INTO MOVGEN (ID, DATA_REG, CAUSALE, MGEN_ID) VALUES (8, '2026-04-03', 'GC', 7)");
    for (auto [riga, testa] : {std::pair{10, 5}, std::pair{11, 7}})
        sql("INSERT INTO MOVRIG (ID, RIGA, NUM_CONTO, IMPORTO, IMPORTO_VAL, D_A, MGEN_ID) "
            "VALUES (?, 'B', 'CO.01.000001', 5, 5, 'D', ?)",
            {riga, testa});
    w.anno.principale().commitRetaining();
    const QString nota = "\nRegistrazioni escluse perché con protocollo IVA o collegate ad altre registrazioni: 4.";

    CancCausale canc;
    canc.causale = "GC";
    // April holds only the four excluded entries, so nothing is deleted, yet the message still
    // carries the note.
    canc.dal = {2026, 4, 1};
    canc.al = {2026, 4, 30};
    EXPECT_FALSE(canc.Cancella());
    EXPECT_EQ(lastMessage(), "Non ho trovato movimenti contabili da cancellare in base ai criteri inseriti!" + nota);

    canc.dal = {2026, 1, 1};
    // January to June deletes entries 1 and 2 and reports the same four exclusions; entry 3 is
    // outside the period.
    canc.al = {2026, 6, 30};
    w.dialog.answer(DialogButton::Yes);
    ASSERT_TRUE(canc.Cancella());
    EXPECT_TRUE(w.dialog.saw("Vuoi cancellare 2 movimenti contabili con causale GC nel periodo indicato?" + nota));
    store::politica().Salva();
    auto other = w.otherConnection(w.anno);
    store::Transaction tr(*other);
    EXPECT_EQ(store::Statement::scalar(tr, "SELECT LIST(ID, ',') FROM (SELECT ID FROM MOVGEN WHERE CAUSALE = 'GC' "
                                           "ORDER BY ID)")
                  .toString(),
              "3,5,6,7,8");
    // Rows 10 and 11 belong to excluded entries 5 and 7 and stay, while the fixture rows of
    // entries 1 and 2 are gone.
    EXPECT_EQ(store::Statement::scalar(tr, "SELECT LIST(ID, ',') FROM (SELECT ID FROM MOVRIG ORDER BY ID)").toString(),
              "10,11");
}

// A causale the year uses keeps its code and its type and cannot be
// deleted, whoever writes the row; the description can change. An unused
// causale changes freely. Entries not yet saved count.
TEST_F(CausaliTest, AUsedCausaleKeepsCodeAndTypeAndStays)
{
    store::Dataset& t = contabilita.tabCausali();
    ASSERT_TRUE(t.locate("CODICE", "GC"));
    t.edit();
    // GC is used by entries 1, 2 and 3, so the code change throws Abort with the message and the
    // field keeps GC.
    EXPECT_THROW(t.field("CODICE").setValue("gx"), store::Abort);
    EXPECT_EQ(lastMessage(), "ATTENZIONE! La causale GC è usata da 3 registrazioni!");
    EXPECT_EQ(t.field("CODICE").asString(), "GC");
    // Changing the type is refused the same way, and the type stays 6.
    EXPECT_THROW(t.field("TIPO").setValue(1), store::Abort);
    EXPECT_EQ(lastMessage(), "ATTENZIONE! La causale GC è usata da 3 registrazioni!");
    EXPECT_EQ(t.field("TIPO").asInteger(), 6);
    // The description is free to change and posts normally.
    t.field("DESC").setValue("Giroconto banca");
    t.post();
    // Deleting a used causale is refused, and the row is still there.
    EXPECT_THROW(t.remove(), store::Abort);
    EXPECT_EQ(lastMessage(), "ATTENZIONE! La causale GC è usata da 3 registrazioni!");
    EXPECT_TRUE(t.locate("CODICE", "GC"));

    // a VAT causale cannot become a simple one while it has entries
    ASSERT_TRUE(t.locate("CODICE", "01"));
    t.edit();
    // Entry 4 uses 01, so its type cannot become 6.
    EXPECT_THROW(t.field("TIPO").setValue(6), store::Abort);
    EXPECT_EQ(lastMessage(), "ATTENZIONE! La causale 01 è usata da 1 registrazioni!");
    t.cancel();

    // unused: code and type change, and it goes
    ASSERT_TRUE(t.locate("CODICE", "PG"));
    t.edit();
    // PG has no entries, so both code and type change and post.
    t.field("CODICE").setValue("PX");
    t.field("TIPO").setValue(3);
    t.post();
    ASSERT_TRUE(t.locate("CODICE", "PX"));
    t.edit();
    t.field("TIPO").setValue(6);
    t.post();
    // an entry of this workstation not yet saved uses it now
    entry(9, "2026-07-01", "PX");
    t.edit();
    EXPECT_THROW(t.field("CODICE").setValue("PG"), store::Abort);
    EXPECT_EQ(lastMessage(), "ATTENZIONE! La causale PX è usata da 1 registrazioni!");
    t.cancel();
    // With the entry gone the causale is unused again and can be removed.
    sql("DELETE FROM MOVGEN WHERE ID = 9");
    t.remove();
    EXPECT_FALSE(t.locate("CODICE", "PX"));
    store::politica().Salva();
    // The committed company data lacks PX and keeps the new GC description.
    auto other = w.otherConnection(w.azienda);
    store::Transaction tr(*other);
    EXPECT_EQ(store::Statement::scalar(tr, "SELECT LIST(CODICE, ',') FROM (SELECT CODICE FROM CAUSALI ORDER BY CODICE)")
                  .toString(),
              "01,GC");
    EXPECT_EQ(store::Statement::scalar(tr, "SELECT \"DESC\" FROM CAUSALI WHERE CODICE = 'GC'").toString(),
              "Giroconto banca");
}
