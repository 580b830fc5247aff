/*
 * Tests the transaction policy that saves, cancels and refreshes the registered datasets of the
 * year, company and general modules together. The fixture registers one dataset per module and
 * logs the policy's enabledChanged signal. seen counts rows through a separate connection, so only
 * committed work shows. NewDocument wires a TABGEN dataset: a key drawn at once, a number proposed
 * at insert, and the final number drawn by the numberDocument hook during Save.
 */
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/FaultPoint.h"
#include "store/SalvataggioUnico.h"
#include "store/Statement.h"
#include "store/TransactionPolicy.h"
#include "support/OpenCompany.h"

#include <gtest/gtest.h>

using namespace store;

namespace {

class TransactionPolicyTest : public ::testing::Test {
protected:
    // w is declared first, so the modules exist when the datasets are built on their main
    // transactions; the destructor unregisters the datasets before they and w are destroyed.
    TransactionPolicyTest()
        : articoli("tabArtico", w.anno.principale(), "SELECT * FROM ARTICO ORDER BY ART_COD", "ARTICO"),
          agenti("tabAgenti", w.azienda.principale(), "SELECT * FROM AGENTI ORDER BY CODICE", "AGENTI"),
          domini("tabTipiDominio", w.generale.principale(), "SELECT * FROM TIPI_DOMINIO ORDER BY DOMINIO", "TIPI_DOMINIO")
    {
        w.anno.registra(articoli);
        w.azienda.registra(agenti);
        w.generale.registra(domini);
        for (Dataset* d : {&articoli, &agenti, &domini})
            d->open();
        // Records each change of the Save-enabled state; for example, one round of edits followed
        // by one Save gives {true, false}.
        policy().enabledChanged.connect([this](bool on) { enabledLog.push_back(on); });
    }
    ~TransactionPolicyTest() override
    {
        w.anno.rimuovi(articoli);
        w.azienda.rimuovi(agenti);
        w.generale.rimuovi(domini);
    }
    static TransactionPolicy& policy() { return politica(); }

    // One posted row per module, so all three modules have pending changes.
    void addRows()
    {
        articoli.append();
        articoli.field("ART_COD").setValue("VITE");
        articoli.post();
        agenti.append();
        agenti.field("CODICE").setValue("A1");
        agenti.post();
        domini.append();
        domini.field("DOMINIO").setValue("PROVA");
        domini.post();
    }
    // rows another workstation sees in `table` of `module`'s database
    int64_t seen(DataModule& module, const char* table)
    {
        auto other = w.otherConnection(module);
        Transaction tr(*other);
        return Statement::scalar(tr, QString("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

    testsupport::OpenCompany w;
    Dataset articoli, agenti, domini;
    std::vector<bool> enabledLog;
};

}  // namespace

TEST_F(TransactionPolicyTest, SaveCommitsEveryModuleAndClearsItsFlags)
{
    addRows();
    EXPECT_TRUE(w.anno.ModificheAperte && w.azienda.ModificheAperte && w.generale.ModificheAperte);
    EXPECT_TRUE(policy().saveEnabled());
    EXPECT_EQ(seen(w.anno, "ARTICO"), 1);  // the seeded "*" article only
    policy().Salva();
    EXPECT_EQ(seen(w.anno, "ARTICO"), 2);
    EXPECT_EQ(seen(w.azienda, "AGENTI"), 1);
    EXPECT_EQ(seen(w.generale, "TIPI_DOMINIO WHERE DOMINIO = 'PROVA'"), 1);
    // year and company went through the two phases, and left nothing waiting
    EXPECT_TRUE(SalvataggioUnico::inLimbo(w.anno.db()).empty());
    EXPECT_EQ(seen(w.azienda, "SALVATAGGI"), 0);
    EXPECT_FALSE(w.anno.ModificheAperte || w.azienda.ModificheAperte || w.generale.ModificheAperte);
    EXPECT_FALSE(policy().saveEnabled());
    // Enabled once at the first change and disabled once after Save.
    EXPECT_EQ(enabledLog, (std::vector<bool>{true, false}));
}

TEST_F(TransactionPolicyTest, ARefusalMidwayCommitsNeitherTheYearNorTheCompanyAndCancelRollsBackBoth)
{
    addRows();
    agenti.edit();
    agenti.field("NOMINATIVO").setValue("Bianchi");
    // The agent's beforePost refuses, so Save throws Abort before any module commits.
    agenti.beforePost.connect([](Dataset&) { refuse("ATTENZIONE! Zona mancante!"); });
    EXPECT_THROW(policy().Salva(), Abort);
    EXPECT_EQ(seen(w.anno, "ARTICO"), 1);  // one Save: the new article waits for the company
    EXPECT_EQ(seen(w.azienda, "AGENTI"), 0);
    EXPECT_EQ(seen(w.generale, "TIPI_DOMINIO WHERE DOMINIO = 'PROVA'"), 0);
    EXPECT_TRUE(w.anno.ModificheAperte && w.azienda.ModificheAperte && w.generale.ModificheAperte);
    EXPECT_TRUE(policy().saveEnabled());
    // The refused agent stays in Edit, so it can be corrected and saved again.
    EXPECT_EQ(agenti.state(), DatasetState::Edit);

    // Cancel rolls back all three modules: only the seeded article remains, and the new agent and
    // domain are gone.
    policy().Annulla();
    EXPECT_EQ(articoli.recordCount(), 1);
    EXPECT_EQ(agenti.recordCount(), 0);
    EXPECT_FALSE(domini.locate("DOMINIO", "PROVA"));
    EXPECT_FALSE(policy().saveEnabled());
    EXPECT_FALSE(w.anno.ModificheAperte || w.azienda.ModificheAperte || w.generale.ModificheAperte);
}

TEST_F(TransactionPolicyTest, PendingChangesBlockRefreshAndOtherTasks)
{
    {
        auto other = w.otherConnection(w.anno);
        Transaction tr(*other);
        // Another connection commits DADO, which a refresh may show only once nothing is pending.
        Statement::exec(tr, "INSERT INTO ARTICO (ART_COD) VALUES ('DADO')");
        tr.commit();
    }
    agenti.append();
    agenti.field("CODICE").setValue("A2");
    // With the agent still being appended, Aggiorna shows a message and re-reads nothing.
    policy().Aggiorna();
    EXPECT_EQ(articoli.recordCount(), 1);  // nothing re-read
    EXPECT_FALSE(policy().CanClose());
    EXPECT_THROW(policy().VerificaModificheSospese(), Abort);
    // Aggiorna and CanClose each show the first message; VerificaModificheSospese shows the second
    // and throws.
    EXPECT_EQ(w.dialog.texts(), (QStringList{"Modifiche in sospeso! Salvare o annullare prima di continuare.",
                                            "Modifiche in sospeso! Salvare o annullare prima di continuare.",
                                            "Salvare o annullare le modifiche prima di effettuare altre operazioni!"}));
    policy().Annulla();
    EXPECT_TRUE(policy().CanClose());
    policy().Aggiorna();
    // After Cancel, a refresh sees DADO too, so 2 rows.
    EXPECT_EQ(articoli.recordCount(), 2);
}

namespace {

// A document dataset wired as the sales documents will be: a key at once, a
// proposed number, the marker of the new document and the final number at Save.
struct NewDocument {
    explicit NewDocument(testsupport::OpenCompany& w)
        : w(w), docs("tabFATgen", w.anno.principale(), "SELECT * FROM TABGEN ORDER BY ID", "TABGEN")
    {
        // The company names FA as the numbering for these documents.
        w.azienda.DaiNumeratore = [] { return QStringLiteral("FA"); };
        w.anno.registra(docs);
        // At each new record: stop if changes are pending, take an ID from the company's keys, set
        // GENERE to F and propose a number without drawing it (false).
        docs.onNewRecord.connect([&](Dataset& ds) {
            politica().VerificaModificheSospese();
            w.azienda.GetNewKey(ds, "ID", "TABGEN");
            ds.field("GENERE").setValue("F");
            w.anno.AssegnaNumero(ds.field("NUMERO"), false);
        });
        // After insert the policy remembers the new document's ID, which the Save hook looks for.
        docs.afterInsert.connect([&](Dataset& ds) { politica().NuovoDocumento = ds.field("ID").asInteger(); });
        auto& h = politica().hooks;
        // During Save, the hook finds that document and draws its final number (true).
        h.numberDocument.connect([&] {
            if (docs.locate("ID", politica().NuovoDocumento))
                w.anno.AssegnaNumero(docs.field("NUMERO"), true);
        });
        docs.open();
    }
    ~NewDocument() { w.anno.rimuovi(docs); }
    SqlValue stored(const char* sql)
    {
        auto other = w.otherConnection(w.anno);
        Transaction tr(*other);
        return Statement::scalar(tr, sql);
    }

    testsupport::OpenCompany& w;
    Dataset docs;
};

}  // namespace

TEST_F(TransactionPolicyTest, ACancelledNewDocumentConsumesItsKeyButNoNumber)
{
    NewDocument d(w);
    d.docs.append();
    // The first key and the first proposed number are both 1.
    EXPECT_EQ(d.docs.field("ID").asInteger(), 1);
    EXPECT_EQ(d.docs.field("NUMERO").asInteger(), 1);  // proposed only
    // Cancel forgets the document and leaves counter FA at 0, while KEYGEN stays at 1 because the
    // key was drawn at once.
    policy().Annulla();
    EXPECT_EQ(policy().NuovoDocumento, 0);
    EXPECT_EQ(d.stored("SELECT VALORE FROM NUMERATORI WHERE NUMERATORE = 'FA'"), SqlValue(0));
    auto other = w.otherConnection(w.azienda);
    Transaction tr(*other);
    EXPECT_EQ(Statement::scalar(tr, "SELECT TABGEN FROM KEYGEN"), SqlValue(1));

    d.docs.append();
    // The next document gets ID 2 but number 1, which no one drew.
    EXPECT_EQ(d.docs.field("ID").asInteger(), 2);
    policy().Salva();
    EXPECT_EQ(d.stored("SELECT NUMERO FROM TABGEN WHERE ID = 2"), SqlValue(1));
    EXPECT_EQ(policy().NuovoDocumento, 0);
}

TEST_F(TransactionPolicyTest, ARefusedNumberDrawCommitsNothingAndALaterSaveTakesTheSameNumber)
{
    NewDocument d(w);
    d.docs.append();
    auto holderDb = w.otherConnection(w.anno);
    Transaction holder(*holderDb);
    // Another connection locks the FA row without changing it, and every retry question is
    // answered No.
    Statement::exec(holder, "UPDATE NUMERATORI SET VALORE = VALORE WHERE NUMERATORE = 'FA'");
    w.dialog.answerAlways(DialogButton::No);

    EXPECT_THROW(policy().Salva(), Abort);
    EXPECT_EQ(d.stored("SELECT COUNT(*) FROM TABGEN"), SqlValue(0));  // neither the row nor a number
    // The document stays pending under its ID, ready for another Save.
    EXPECT_EQ(policy().NuovoDocumento, 1);
    EXPECT_TRUE(policy().saveEnabled());

    holder.rollback();
    // With the lock released, the same Save draws number 1 and FA becomes 1.
    policy().Salva();
    EXPECT_EQ(d.stored("SELECT NUMERO FROM TABGEN WHERE ID = 1"), SqlValue(1));
    EXPECT_EQ(d.stored("SELECT VALORE FROM NUMERATORI WHERE NUMERATORE = 'FA'"), SqlValue(1));
    EXPECT_EQ(policy().NuovoDocumento, 0);
    EXPECT_FALSE(policy().saveEnabled());
}

TEST_F(TransactionPolicyTest, AFailureAtEachStepOfSaveLeavesNoGapAndNoRowWithoutANumber)
{
    NewDocument d(w);
    // At each step Save fails once; then the operator either saves again or
    // gives up (Cancel: what the engine does with the work of a process that
    // dies).
    for (const char* point : {"salva:numeri", "salva:commit"})
        for (bool retry : {true, false}) {
            d.docs.append();
            // Throws only at the chosen point; the hook is cleared before the retry, so the second
            // Save passes.
            faultHook() = [point](const char* at) {
                if (std::string(at) == point)
                    throw std::runtime_error("guasto simulato");
            };
            EXPECT_THROW(policy().Salva(), std::runtime_error) << point;
            faultHook() = nullptr;
            if (retry)
                policy().Salva();
            else
                policy().Annulla();
            EXPECT_FALSE(policy().saveEnabled()) << point;
        }
    d.docs.append();
    policy().Salva();

    // saved: the two retried and the last
    EXPECT_EQ(d.stored("SELECT COUNT(*) FROM TABGEN"), SqlValue(3));
    EXPECT_EQ(d.stored("SELECT COUNT(*) FROM TABGEN WHERE NUMERO IS NULL"), SqlValue(0));
    // Numbers 1 to 3 are each used once and FA ends at 3, so the cancelled rounds left no gap.
    EXPECT_EQ(d.stored("SELECT COUNT(DISTINCT NUMERO) FROM TABGEN WHERE NUMERO BETWEEN 1 AND 3"), SqlValue(3));
    EXPECT_EQ(d.stored("SELECT VALORE FROM NUMERATORI WHERE NUMERATORE = 'FA'"), SqlValue(3));
}

TEST_F(TransactionPolicyTest, ADatasetDestroyedWithoutBeingRemovedLeavesTheRegistry)
{
    const size_t before = w.anno.datasets().size();
    {
        // Destroyed at the end of the block without rimuovi, after which the registry is back to
        // its earlier size.
        Dataset window("tabArticoFinestra", w.anno.principale(), "SELECT * FROM ARTICO", "ARTICO");
        w.anno.registra(window);
        window.open();
        EXPECT_EQ(w.anno.datasets().size(), before + 1);
    }
    EXPECT_EQ(w.anno.datasets().size(), before);
    addRows();
    policy().Annulla();  // re-reads every registered dataset
    policy().Aggiorna();
    // Only the seeded article remains after the cancel.
    EXPECT_EQ(articoli.recordCount(), 1);
}

TEST_F(TransactionPolicyTest, CancelAndRefreshReReadAtOnceOnlyWhatAWindowShows)
{
    QObject window;
    // After this connection agenti counts as shown; articoli has no receiver and does not.
    QObject::connect(&agenti, &Dataset::rowsReset, &window, [] {});
    std::map<const Dataset*, int> reads;
    for (Dataset* d : {&articoli, &agenti})
        d->afterScroll.connect([&reads](Dataset& ds) { ++reads[&ds]; });
    EXPECT_FALSE(articoli.isShown());
    EXPECT_TRUE(agenti.isShown());

    addRows();
    reads.clear();
    policy().Annulla();
    EXPECT_EQ(reads[&agenti], 1);  // shown: re-read at once
    EXPECT_EQ(reads[&articoli], 0);
    // The hidden dataset is only marked stale; its next use, here recordCount, reads it once.
    EXPECT_TRUE(articoli.isStale());
    EXPECT_EQ(agenti.recordCount(), 0);
    EXPECT_EQ(articoli.recordCount(), 1);  // read now: the cancelled row is gone
    EXPECT_EQ(reads[&articoli], 1);
    EXPECT_FALSE(articoli.isStale());
    EXPECT_EQ(articoli.recordCount(), 1);
    EXPECT_EQ(reads[&articoli], 1);  // once

    // Refresh: a row another workstation committed shows at the next use,
    // and the dataset stays on the row it was on.
    articoli.append();
    articoli.field("ART_COD").setValue("VITE");
    policy().Salva();
    ASSERT_TRUE(articoli.locate("ART_COD", QString("VITE")));
    {
        auto other = w.otherConnection(w.anno);
        Transaction tr(*other);
        Statement::exec(tr, "INSERT INTO ARTICO (ART_COD) VALUES ('BULLONE')");
        tr.commit();
    }
    reads.clear();
    // Refresh reads nothing at once; the next use reads, stays on VITE and shows BULLONE, giving 3
    // rows.
    policy().Aggiorna();
    EXPECT_EQ(reads[&articoli], 0);
    EXPECT_EQ(articoli.field("ART_COD").value().toString(), "VITE");
    EXPECT_EQ(articoli.recordCount(), 3);
    EXPECT_EQ(reads[&articoli], 1);

    // A hidden dataset closed while stale is read afresh when it opens.
    policy().Aggiorna();
    // Closing drops the stale mark, and opening reads afresh.
    articoli.close();
    EXPECT_FALSE(articoli.isStale());
    articoli.open();
    EXPECT_EQ(articoli.recordCount(), 3);
}
