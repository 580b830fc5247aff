/*
 * Exercises the chart of accounts through the shared Contabilita datasets and the PianoConti
 * window. It covers the rules run when a code is typed, edited or deleted, the rebuild of totals
 * and its command, the window's filters, and how attached datasets follow their data module.
 * Changes stay pending in the year module until store::politica() saves or cancels them. Several
 * tests therefore end with Salva or Annulla and then read the database or a freshly opened window
 * to see what was kept.
 */
#include "accounting/CodiceConto.h"
#include "accounting/ContabilitaFixture.h"
#include "accounting/PianoConti.h"

#include "store/Dialog.h"
#include "store/Statement.h"
#include "store/TransactionPolicy.h"

using namespace accounting;
using store::SqlValue;

namespace {

// One code typed into the grid. stored is the completed code, or "" when setting the code must
// abort with message. gruppo and tipo are the values expected after post.
struct Inserimento {
    const char* typed;
    const char* stored;   // "" when refused
    const char* message;  // shown when refused
    const char* gruppo;
    const char* tipo;
};

}  // namespace

// A new account as the chart grid writes it: the code rule completes,
// refuses with its message, or takes group and type from the parent.
TEST_F(ContabilitaTest, NewAccountsOfTheChart)
{
    const Inserimento cases[] = {
        {"AB.01.12", "AB.01.000012", "", "P", "AT"},
        {"CL.02.000000", "CL.02.000000", "", "C", "AT"},  // a conto under a customers' mastro
        {"ZZ.00.000000", "ZZ.00.000000", "", "P", "RI"},  // a mastro: no parent, its own class
        {"CL.01.000099", "", "ATTENZIONE! Non è possibile inserire Clienti o Fornitori dal Piano dei Conti!", "", ""},
        {"ZZ.01.000001", "", "ERRORE! Non trovo il codice mastro ZZ.01.000000 nel piano dei conti!", "", ""},
        {"AB.01.000001", "", "ERRORE! Il codice inserito esiste già nel Piano dei Conti!", "", ""},
        {"AB.00.000000", "", "ERRORE! Il codice inserito esiste già nel Piano dei Conti!", "", ""},
        {"AB.00.000005", "", "Inserire un codice valido per continuare!", "", ""},
        {"AB.01.", "", "Inserire un codice valido per continuare!", "", ""},
    };
    store::Dataset& conti = contabilita.tabPconti();
    for (const Inserimento& c : cases) {
        // The dialog is cleared so lastMessage reflects only this case.
        w.dialog.clear();
        conti.append();
        // A fresh record starts with GRUPPO "P" and a zero P_DARE before any code is typed.
        EXPECT_EQ(conti.field("GRUPPO").asString(), "P");
        EXPECT_EQ(conti.field("P_DARE").asMoney(), store::Money());
        // For a refused case, setValue throws Abort and leaves CODICE null. The record is
        // cancelled so the next append starts from a clean row.
        if (!*c.stored) {
            EXPECT_THROW(conti.field("CODICE").setValue(c.typed), store::Abort) << c.typed;
            EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.typed;
            EXPECT_TRUE(conti.field("CODICE").isNull()) << c.typed;
            conti.cancel();
            continue;
        }
        conti.field("CODICE").setValue(c.typed);
        conti.field("DESC").setValue("Nuovo");
        if (eMastro(c.stored))
            conti.field("TIPO").setValue("ri");
        conti.post();
        EXPECT_TRUE(w.dialog.texts().isEmpty()) << c.typed;
        ASSERT_TRUE(conti.locate("CODICE", c.stored)) << c.typed;
        EXPECT_EQ(conti.field("GRUPPO").asString(), c.gruppo) << c.typed;
        EXPECT_EQ(conti.field("TIPO").asString(), c.tipo) << c.typed;
    }
    // pending until Save: the year module has changes, Cancel drops them
    EXPECT_TRUE(w.anno.ModificheAperte);
    // Cancel drops every posted row. Both the database count and the list dataset confirm that
    // AB.01.000012 was not kept.
    store::politica().Annulla();
    EXPECT_EQ(count("SELECT COUNT(*) FROM PCONTI WHERE CODICE = 'AB.01.000012'"), 0);
    EXPECT_FALSE(contabilita.tabPContiList().locate("CODICE", "AB.01.000012"));
}

TEST_F(ContabilitaTest, EditAndDeleteRefusals)
{
    struct Caso {
        const char* codice;
        const char* message;  // "" when deleted
    };
    // The counts in the messages come from the fixture. AB.01.000000 has two sottoconti under it.
    // AB.00.000000 has three accounts: conto AB.01 and its two sottoconti. AB.01.000002 carries
    // the fixture's two MOVRIG rows. AB.01.000001 has neither children nor rows, so it is deleted.
    const Caso cases[] = {
        {"AB.01.000000",
         "ATTENZIONE! Per il codice inserito esistono 2 sotto-mastri o mastrini nel Piano dei Conti! Impossibile cancellarlo!"},
        {"AB.00.000000",
         "ATTENZIONE! Per il codice inserito esistono 3 sotto-mastri o mastrini nel Piano dei Conti! Impossibile cancellarlo!"},
        {"AB.01.000002", "ATTENZIONE! Per il conto AB.01.000002 esistono 2 movimenti contabili! Impossibile cancellarlo!"},
        {"CL.01.000001", "ATTENZIONE! Non è possibile cancellare Clienti e Fornitori dal Piano dei Conti!"},
        {"AB.01.000001", ""},
    };
    store::Dataset& conti = contabilita.tabPconti();
    for (const Caso& c : cases) {
        w.dialog.clear();
        ASSERT_TRUE(conti.locate("CODICE", c.codice)) << c.codice;
        if (*c.message) {
            EXPECT_THROW(conti.remove(), store::Abort) << c.codice;
            EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
        } else {
            conti.remove();
            EXPECT_FALSE(contabilita.tabPContiList().locate("CODICE", c.codice));
        }
    }
    ASSERT_TRUE(conti.locate("CODICE", "CL.01.000001"));
    EXPECT_THROW(conti.edit(), store::Abort);
    EXPECT_EQ(lastMessage(), "ATTENZIONE! Non è possibile modificare Clienti e Fornitori dal Piano dei Conti!");
    // the code of an account with rows cannot move away from them
    ASSERT_TRUE(conti.locate("CODICE", "AB.01.000002"));
    // Editing an account with rows is allowed. Only moving its code away is refused, so the
    // description change still posts.
    conti.edit();
    EXPECT_THROW(conti.field("CODICE").setValue("AB.01.000009"), store::Abort);
    EXPECT_EQ(conti.field("CODICE").asString(), "AB.01.000002");
    conti.field("DESC").setValue("Cassa contanti");
    conti.post();
}

TEST_F(ContabilitaTest, RebuildKeepsTheTotals)
{
    // The fixture holds two debit rows of 10 on AB.01.000002, so after the rebuild DARE holds 20.
    // tabPconti has no DARE field, so the value is read through SQL.
    contabilita.RicostruisciConti();
    // the shared datasets leave the totals out: no window shows them
    EXPECT_EQ(contabilita.tabPconti().findField("DARE"), nullptr);
    EXPECT_EQ(store::Statement::scalar(w.anno.principale(), "SELECT DARE FROM PCONTI WHERE CODICE = 'AB.01.000002'")
                  .toMoney(),
              store::Money::fromInt(20));
    EXPECT_TRUE(contabilita.qPConti().isOpen());
}

namespace {
// Counts the window's requests for focus on the code column, so the test can see one happens when
// a row is appended.
struct Vista : VistaPConti {
    int fuoco = 0;
    void fuocoSuCodice() override { ++fuoco; }
};

// Collects each entry's key in order, for comparing the mastro and conto lists.
QStringList chiavi(const std::vector<PianoConti::Voce>& voci)
{
    QStringList out;
    for (const auto& v : voci)
        out << v.chiave;
    return out;
}
}  // namespace

// Narrow with Tipo, Mastro and Conto, add a conto and a sottoconto, Save,
// and find them in a window opened afresh.
TEST_F(ContabilitaTest, ChartWindowFiltersAndNewAccounts)
{
    auto finestra = std::make_unique<PianoConti>(w.anno);
    Vista vista;
    finestra->setVista(&vista);
    store::Dataset& griglia = finestra->conti();
    // All 11 fixture accounts are present before any filter is applied.
    EXPECT_EQ(griglia.recordCount(), 11);
    EXPECT_EQ(chiavi(finestra->mastri()), QStringList({"AB", "CL", "CO"}));
    EXPECT_EQ(finestra->mastri().front().testo, "AB.00.000000 Attivo");

    // Costi leaves only mastro CO. The grid shows its 4 accounts: CO.00, CO.01 and the two
    // sottoconti.
    finestra->ImpostaTipo(TipoConto::Costi);
    EXPECT_EQ(chiavi(finestra->mastri()), QStringList({"CO"}));
    EXPECT_EQ(chiavi(finestra->contiDelMastro()), QStringList({"CO.01"}));
    EXPECT_EQ(griglia.recordCount(), 4);
    finestra->ImpostaTipo(TipoConto::Tutti);
    // Mastro AB gives its 4 accounts. Choosing conto AB.01 then narrows the grid to 3: the conto
    // and its two sottoconti.
    finestra->ImpostaMastro("AB");
    EXPECT_EQ(chiavi(finestra->contiDelMastro()), QStringList({"AB.01"}));
    EXPECT_EQ(griglia.recordCount(), 4);
    finestra->ImpostaConto("AB.01");
    EXPECT_EQ(griglia.recordCount(), 3);
    // Once the chosen mastro falls out of the new type's list, both the mastro and conto
    // selections are cleared. The grid then shows the 4 CO accounts again.
    finestra->ImpostaTipo(TipoConto::Costi);  // the mastro AB is no longer listed
    EXPECT_TRUE(finestra->mastro().isEmpty());
    EXPECT_TRUE(finestra->conto().isEmpty());
    EXPECT_EQ(griglia.recordCount(), 4);

    griglia.append();
    EXPECT_EQ(vista.fuoco, 1);
    // setText passes the masked text as typed. The lowercase "co.02.7" completes to CO.02.000007
    // and takes type CO from the conto posted just before.
    griglia.field("CODICE").setText("CO.02.0     ");
    griglia.field("DESC").setValue("Consulenze");
    griglia.post();
    griglia.append();
    griglia.field("CODICE").setText("co.02.7     ");
    griglia.field("DESC").setValue("Avvocati");
    griglia.post();
    EXPECT_EQ(griglia.field("TIPO").asString(), "CO");
    EXPECT_TRUE(contabilita.tabPconti().locate("CODICE", "CO.02.000007"));
    store::politica().Salva();

    // A window opened after Save must read both new accounts back from the database.
    finestra = std::make_unique<PianoConti>(w.anno);
    finestra->ImpostaMastro("CO");
    EXPECT_EQ(chiavi(finestra->contiDelMastro()), QStringList({"CO.01", "CO.02"}));
    finestra->ImpostaConto("CO.02");
    ASSERT_EQ(finestra->conti().recordCount(), 2);
    EXPECT_EQ(finestra->conti().field("CODICE").asString(), "CO.02.000000");
    finestra->conti().next();
    EXPECT_EQ(finestra->conti().field("DESC").asString(), "Avvocati");
}

TEST_F(ContabilitaTest, RebuildCommandAsksAndSaves)
{
    // with changes pending it does not start
    contabilita.tabPconti().append();
    contabilita.tabPconti().field("CODICE").setValue("ZZ.00.000000");
    contabilita.tabPconti().post();
    // The rebuild refuses while changes are pending. After Salva it asks for confirmation: No
    // returns false, while Yes rebuilds and saves, leaving nothing to save.
    EXPECT_FALSE(RicostruzioneConti());
    EXPECT_TRUE(lastMessage().startsWith("Modifiche in sospeso!"));
    store::politica().Salva();

    w.dialog.answer(store::DialogButton::No);
    EXPECT_FALSE(RicostruzioneConti());
    EXPECT_EQ(w.dialog.shown().back().title, "Conferma stampa");

    w.dialog.answer(store::DialogButton::Yes);
    EXPECT_TRUE(RicostruzioneConti());
    EXPECT_EQ(lastMessage(), "Piano dei conti ricostruito!");
    EXPECT_FALSE(store::politica().saveEnabled());
}

// The attached datasets open and close with their module, and a window's
// dataset leaves the module with the window.
TEST_F(ContabilitaTest, AttachedDatasetsFollowTheModule)
{
    // Each PianoConti adds one dataset to the year module while it exists and removes it when
    // destroyed.
    const size_t registrati = w.anno.datasets().size();
    {
        PianoConti finestra(w.anno);
        EXPECT_EQ(w.anno.datasets().size(), registrati + 1);
    }
    EXPECT_EQ(w.anno.datasets().size(), registrati);
    store::politica().Aggiorna();

    // Closing the database closes the attached datasets, and reopening it reloads all 11 accounts.
    w.anno.CloseDatabase();
    EXPECT_FALSE(contabilita.tabPconti().isOpen());
    w.anno.OpenDatabase();
    EXPECT_EQ(contabilita.tabPconti().recordCount(), 11);
    EXPECT_EQ(contabilita.qPConti().recordCount(), 11);
    EXPECT_TRUE(contabilita.tabCausali().isOpen());
}
