/*
 * Tests creating the first company on an installation whose general database holds none. The
 * company-data window opens exclusively and starts already inserting, and posting a row creates
 * that company's files. The first company then becomes current at once: its company and year
 * databases open, it is stored as the user's last company, and its row is committed without
 * waiting for Save. The fixture clears the current company and closes both company databases. Its
 * view callbacks record the name shown and count requests for the company list, so a test can
 * prove no choice was asked for.
 */
#include "shell/Aziende.h"
#include "shell/DatiAzienda.h"
#include "shell/SceltaAzienda.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "store/TransactionPolicy.h"
#include "support/OpenCompany.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace store;

namespace {

// An installation whose general database holds no company yet; nothing is
// open but the general database, as after the login of a first start.
class PrimaAziendaTest : public ::testing::Test {
protected:
    PrimaAziendaTest()
    {
        w.anno.CloseDatabase();
        w.azienda.CloseDatabase();
        WorkingContext& c = contesto();
        c.UtenteCorrente = "ADMIN";
        c.AziendaCorrente.clear();
        c.setDataLavoro(QDate::currentDate());
        c.FinestraEsclusiva = false;
        shell::VistaAzienda& v = shell::vistaAzienda();
        // Reset the shared view before installing this test's callbacks; the destructor resets it
        // again so none outlive the fixture.
        v = {};
        v.mostraAzienda = [this](const QString& r) { ragione = r; };
        v.listaAziende = [this](const QString&) {
            ++listeAperte;
            return shell::AziendaScelta{};
        };
        // Every question is answered Yes, so the offer to create a new company's files is accepted
        // unless a test queues another answer.
        w.dialog.answerAlways(DialogButton::Yes);
    }
    ~PrimaAziendaTest() override { shell::vistaAzienda() = {}; }

    void nuova(shell::DatiAzienda& finestra, const char* code, const char* name)
    {
        Dataset& a = finestra.aziende();
        // On an empty installation the window is already inserting, so a new row is appended only
        // when it is not.
        if (a.state() != DatasetState::Insert)
            a.append();
        a.field("IDENTIFICATIVO").setValue(code);
        a.field("RAGIONE").setValue(name);
        a.field("PERS_FIS").setValue("G");
        a.field("P_IVA").setValue("00488410010");
        a.post();
    }
    // What another workstation reads: only what was committed.
    SqlValue committed(const char* sql)
    {
        // A separate connection sees only committed rows, which tells a saved company apart from
        // one still waiting for Save.
        auto other = w.otherConnection(w.generale);
        Transaction tr(*other);
        return Statement::scalar(tr, sql);
    }

    testsupport::OpenCompany w;
    QString ragione;
    int listeAperte = 0;
};

}  // namespace

TEST_F(PrimaAziendaTest, TheFirstCompanyIsSavedAndBecomesCurrent)
{
    shell::DatiAzienda finestra(w.generale);
    EXPECT_TRUE(contesto().FinestraEsclusiva);
    EXPECT_THROW(shell::DatiAzienda second(w.generale), Abort);  // exclusive
    ASSERT_EQ(finestra.aziende().state(), DatasetState::Insert);  // started on an empty installation

    nuova(finestra, "ROSSI", "Officine Rossi");
    EXPECT_TRUE(QFileInfo::exists(contesto().DBPath + "ROSSI/azienda.fdb"));
    EXPECT_EQ(contesto().AziendaCorrente, "ROSSI");
    EXPECT_TRUE(w.azienda.isConnected());
    EXPECT_TRUE(w.anno.isConnected());
    EXPECT_EQ(ragione, "Officine Rossi");
    // No list request shows the new company became current without the choice.
    EXPECT_EQ(listeAperte, 0);
    EXPECT_EQ(shell::titoloFinestra(), "Brivanta - Versione 1.9.0 - ROSSI");
    // The first company was committed on creation, so nothing is left for Save.
    EXPECT_FALSE(politica().saveEnabled());
    EXPECT_EQ(committed("SELECT RAGIONE FROM AZIENDE WHERE IDENTIFICATIVO = 'ROSSI'"), SqlValue("Officine Rossi"));
    EXPECT_EQ(committed("SELECT COUNT(*) FROM AZIENDE_DATI WHERE ID_AZIENDA = 'ROSSI'"), SqlValue(1));
    EXPECT_EQ(committed("SELECT ULTIMA_AZIENDA FROM UTENTI WHERE UTENTE = 'ADMIN'"), SqlValue("ROSSI"));
    // With the files in place, the button that creates them is off.
    EXPECT_FALSE(finestra.AbilitaCreaDB());

    // a further company gets its files but does not replace the current one,
    // and waits for Save like every other change
    nuova(finestra, "BIANCHI", "Bianchi Srl");
    EXPECT_TRUE(QFileInfo::exists(contesto().DBPath + "BIANCHI/azienda.fdb"));
    EXPECT_EQ(contesto().AziendaCorrente, "ROSSI");
    EXPECT_TRUE(politica().saveEnabled());
    // Null because the second company's row is still uncommitted, so another connection cannot see
    // it.
    EXPECT_TRUE(committed("SELECT RAGIONE FROM AZIENDE WHERE IDENTIFICATIVO = 'BIANCHI'").isNull());
}

TEST_F(PrimaAziendaTest, FilesRefusedLeaveNoCurrentCompanyAndTheButtonCreatesThemLater)
{
    auto finestra = std::make_unique<shell::DatiAzienda>(w.generale);
    // Refusing the file-creation question leaves the company row saved but with no files and no
    // current company.
    w.dialog.answer(DialogButton::No);  // "Creo gli archivi per l'azienda ROSSI ...?"
    nuova(*finestra, "ROSSI", "Officine Rossi");
    EXPECT_FALSE(QFileInfo::exists(contesto().DBPath + "ROSSI/azienda.fdb"));
    EXPECT_TRUE(contesto().AziendaCorrente.isEmpty());
    EXPECT_FALSE(w.azienda.isConnected());

    // Without files, the button that creates them is enabled.
    ASSERT_TRUE(finestra->AbilitaCreaDB());
    finestra->CreaArchivio();  // "Crea archivio azienda"
    EXPECT_EQ(contesto().AziendaCorrente, "ROSSI");
    EXPECT_TRUE(w.anno.isConnected());
    EXPECT_FALSE(finestra->AbilitaCreaDB());

    // Destroying the window releases its exclusive hold and clears the flag marking the company
    // window as open.
    finestra.reset();
    EXPECT_FALSE(contesto().FinestraEsclusiva);
    EXPECT_FALSE(shell::Aziende::attacca(w.generale).finestraAziendaAperta);
}
