/*
 * Tests how the current company is chosen at start. The fixture registers two companies in the
 * general database but grants ADMIN access to only the first. It refreshes the cached tables and
 * closes the company databases, so each test starts with nothing current. start runs
 * AggiornaAzienda and then AggiornaDataLavoro, after which the last company and its year database
 * should be open. When the last company is missing or not granted, an error is shown and the list
 * callback is asked; it records the current code it was given and returns whatever risposta holds.
 */
#include "shell/Aziende.h"
#include "shell/SceltaAzienda.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "support/OpenCompany.h"

#include <gtest/gtest.h>

using namespace store;

namespace {

class SceltaAziendaTest : public ::testing::Test {
protected:
    SceltaAziendaTest()
    {
        auto& gen = w.generale;
        anagrafica("ACME", "Acme S.p.A.");
        anagrafica("BETA", "Beta S.r.l.");
        Statement::exec(gen.operatori(), "INSERT INTO ACCESSI (UTENTE, AZIENDA, LIVELLO) VALUES ('ADMIN', 'ACME', '0')");
        gen.operatori().commit();
        // Refresh the cached tables so the rows just committed are visible to the code under test.
        shell::Aziende::attacca(gen).tabAziende.refresh();
        gen.tabUtenti.refresh();
        contesto().UtenteCorrente = "ADMIN";
        contesto().AziendaCorrente.clear();
        w.anno.CloseDatabase();
        w.azienda.CloseDatabase();
        shell::VistaAzienda& v = shell::vistaAzienda();
        v = {};
        v.listaAziende = [this](const QString& corrente) {
            listaAperta << corrente;
            return risposta;
        };
        v.mostraAzienda = [this](const QString& r) { ragione = r; };
    }
    ~SceltaAziendaTest() override { shell::vistaAzienda() = {}; }
    void anagrafica(const char* code, const char* name)
    {
        Statement::exec(w.generale.principale(), "INSERT INTO AZIENDE (IDENTIFICATIVO, RAGIONE) VALUES (?, ?)", {code, name});
        w.generale.principale().commit();
    }
    // Sets ADMIN's last company, commits it and refreshes the cached user table so the next start
    // sees the change.
    void ultima(const char* code)
    {
        Statement::exec(w.generale.operatori(), "UPDATE UTENTI SET ULTIMA_AZIENDA = ? WHERE UTENTE = 'ADMIN'", {code});
        w.generale.operatori().commit();
        w.generale.tabUtenti.refresh();
    }
    void start()
    {
        shell::AggiornaAzienda();
        shell::AggiornaDataLavoro();
    }

    testsupport::OpenCompany w;
    QStringList listaAperta;
    shell::AziendaScelta risposta;
    QString ragione;
};

}  // namespace

TEST_F(SceltaAziendaTest, TheLastCompanyOpensWithTheYearOfTheWorkingDate)
{
    ultima("ACME");
    start();
    // The last company opened directly, so the choice list was never requested.
    EXPECT_TRUE(listaAperta.isEmpty());
    EXPECT_EQ(ragione, "Acme S.p.A.");
    EXPECT_TRUE(w.azienda.isConnected());
    EXPECT_TRUE(w.anno.isConnected());
    EXPECT_EQ(shell::titoloFinestra(), "Brivanta - Versione 1.9.0 - ACME");
}

TEST_F(SceltaAziendaTest, AMissingOrNoLongerGrantedCompanyLeadsToTheChoice)
{
    ultima("SPARITA");
    risposta = {shell::AziendaScelta::Scelta, "ACME"};
    start();
    EXPECT_TRUE(w.dialog.saw("Non trovo l'azienda corrente: SPARITA! Impossibile continuare!!!"));
    // The list receives an empty current code, because the missing company was never opened.
    EXPECT_EQ(listaAperta, QStringList{""});  // a company never opened is not current
    EXPECT_EQ(contesto().AziendaCorrente, "ACME");
    EXPECT_TRUE(w.anno.isConnected());
    // The chosen company is written back as ADMIN's last company.
    EXPECT_EQ(Statement::scalar(w.generale.operatori(), "SELECT ULTIMA_AZIENDA FROM UTENTI WHERE UTENTE = 'ADMIN'"),
              SqlValue("ACME"));

    w.anno.CloseDatabase();
    w.azienda.CloseDatabase();
    ultima("BETA");  // exists, but ADMIN was never given access to it
    // An empty answer chooses nothing, so no company opens.
    risposta = {};
    start();
    // Two requests in all: one from the first start and one from this one.
    EXPECT_EQ(listaAperta.size(), 2);
    EXPECT_FALSE(w.azienda.isConnected());
    EXPECT_TRUE(contesto().AziendaCorrente.isEmpty());  // so a new company can become current
    EXPECT_EQ(shell::titoloFinestra(), "Brivanta - Versione 1.9.0");
    // ADMIN holds an access row for one company only, which is why the second was refused.
    EXPECT_EQ(shell::aziendeDellOperatore("ADMIN").size(), 1u);
}

// BETA is granted but has no files: its database does not open, and no
// company is left current.
TEST_F(SceltaAziendaTest, ACompanyIsCurrentOnlyOnceItsDatabaseIsOpen)
{
    // With access granted, the check passes and the failure comes only from the company's missing
    // files.
    Statement::exec(w.generale.operatori(), "INSERT INTO ACCESSI (UTENTE, AZIENDA, LIVELLO) VALUES ('ADMIN', 'BETA', '0')");
    ultima("BETA");
    EXPECT_THROW(shell::AggiornaAzienda(), Abort);
    EXPECT_TRUE(contesto().AziendaCorrente.isEmpty());
    EXPECT_FALSE(w.azienda.isConnected());
    EXPECT_TRUE(ragione.isEmpty());
}
