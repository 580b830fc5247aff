// A new company's starting set and the check of its references.
#include "demo/VerificaArchivi.h"
#include "shell/Aziende.h"
#include "shell/InstallFolder.h"
#include "store/Attachment.h"
#include "store/Dataset.h"
#include "store/NuovoAnno.h"
#include "store/Statement.h"
#include "store/Transaction.h"
#include "store/TransactionPolicy.h"
#include "support/OpenCompany.h"

#include <QDate>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace store;

namespace {

// A fresh installation where the operator posts company NUOVA in the
// company data window: the files come with the starting set, the settings
// with the starting codes, all saved.
class DatiInizialiTest : public ::testing::Test {
protected:
    // anno is the current year's number as text, and it names the year's file.
    DatiInizialiTest() : anno(QString::number(QDate::currentDate().year()))
    {
        // The installation folder is prepared with its models under Modelli/, and the current user
        // is ADMIN.
        shell::preparaCartella(w.folder());
        contesto().CartellaModelli = w.folder() + "Modelli/";
        contesto().UtenteCorrente = "ADMIN";
        shell::Aziende& aziende = shell::Aziende::attacca(w.generale);
        // With the company data window marked open and every question answered Yes, posting NUOVA
        // and saving creates its files without stopping.
        aziende.finestraAziendaAperta = true;
        w.dialog.answerAlways(DialogButton::Yes);
        Dataset& az = aziende.tabAziende;
        az.append();
        az.field("IDENTIFICATIVO").setValue("NUOVA");
        az.field("RAGIONE").setValue("Nuova S.r.l.");
        az.field("PERS_FIS").setValue("G");
        az.field("P_IVA").setValue("00488410010");
        az.post();
        politica().Salva();
        // The setup's messages are cleared so each test sees only its own.
        w.dialog.clear();
    }

    // Path of one of NUOVA's files; for the year 2026 it would be DBPath + "NUOVA/2026.fdb".
    QString file(const QString& name) const { return contesto().DBPath + "NUOVA/" + name + ".fdb"; }

    QStringList verifica()
    {
        // Opens new connections to the company and year files, so only committed data is seen, and
        // returns the broken references found, empty when there are none.
        auto azienda = Attachment::connect(file("azienda"));
        auto annoDb = Attachment::connect(file(anno));
        return demo::verificaArchivi({w.generale.db(), *azienda, *annoDb, "NUOVA", contesto().CartellaModelli});
    }

    void esegui(const QString& db, const char* sql)
    {
        // Runs one statement on a NUOVA file through its own connection and commits it, so
        // verifica's fresh connections see it.
        auto att = Attachment::connect(file(db));
        Transaction tr(*att);
        Statement::exec(tr, sql);
        tr.commit();
    }

    testsupport::OpenCompany w;
    QString anno;
};

}  // namespace

TEST_F(DatiInizialiTest, ANewCompanyHasTheStartingSetAndNoBrokenReference)
{
    // The new company starts with no broken reference.
    EXPECT_EQ(verifica(), QStringList());
    auto azienda = Attachment::connect(file("azienda"));
    auto annoDb = Attachment::connect(file(anno));
    Transaction ta(*azienda), ty(*annoDb);
    // Each check names a transaction (ta on the company file, ty on the year file), the query, and
    // the count expected in the starting set.
    const std::tuple<Transaction*, const char*, int> conteggi[] = {
        {&ta, "SELECT COUNT(*) FROM TABIVA", 12},
        {&ta, "SELECT COUNT(*) FROM CAUSALI", 15},
        {&ta, "SELECT COUNT(*) FROM PAGAM WHERE BOLLI = 'N' AND SPESE = 0", 9},
        {&ta, "SELECT COUNT(*) FROM TIPIDOC", 13},
        {&ta, "SELECT COUNT(DISTINCT GENERE) FROM MODELLI WHERE PREDEFINITO = 1", 7},
        {&ta, "SELECT COUNT(*) FROM TABBOL", 2},
        {&ta, "SELECT COUNT(*) FROM SETTORI", 2},
        {&ta, "SELECT COUNT(*) FROM KEYGEN", 1},
        {&ty, "SELECT COUNT(*) FROM REGIVA WHERE PROG = 0", 4},
        {&ty, "SELECT COUNT(*) FROM NUMERATORI WHERE VALORE = 0", 9},
        {&ty, "SELECT COUNT(*) FROM PCONTI WHERE TIPO = 'TR' AND CODICE LIKE 'BI.01.%'", 4},
        {&ty, "SELECT COUNT(*) FROM PCONTI WHERE GRUPPO = 'C'", 6},
        {&ty, "SELECT COUNT(*) FROM PCONTI WHERE GRUPPO = 'F'", 8},
        {&ty, "SELECT COUNT(*) FROM PCONTI WHERE \"FLOAT\" = 'S'", 4},
        {&ty, "SELECT COUNT(*) FROM SYSCON", 1},
        {&ty, "SELECT COUNT(*) FROM ARTICO WHERE ART_COD = '*'", 1},
    };
    for (const auto& [tr, sql, atteso] : conteggi)
        EXPECT_EQ(Statement::scalar(*tr, sql), SqlValue(atteso)) << sql;
    // The chart is checked only against a lower bound.
    EXPECT_GE(Statement::scalar(ty, "SELECT COUNT(*) FROM PCONTI").toInt(), 120);
    // the settings name the ordinary rate of today, not the defaults' 21 %
    Transaction tg(w.generale.db());
    // The four settings are joined into one string, so a single comparison checks them together.
    EXPECT_EQ(Statement::scalar(tg, "SELECT IVA_NORM || CODIVAIND || CAUS_FATT || C_BIL_CHIU FROM AZIENDE_DATI "
                                    "WHERE ID_AZIENDA = 'NUOVA'"),
              SqlValue("22D22I01BI.01.000002"));
}

TEST_F(DatiInizialiTest, EveryBrokenReferenceIsListed)
{
    // Each damage names the file it is made in and the statement to run there.
    const std::pair<const char*, const char*> guasti[] = {
        {"generale", "UPDATE AZIENDE_DATI SET CAUS_NC = '99', C_UTILE = 'PN.01.000000', IVA_FATT = '21D', "
                     "REG_IVA_FA = 'A' WHERE ID_AZIENDA = 'NUOVA'"},
        {"azienda", "UPDATE CAUSALI SET NEXTCAU = '09' WHERE CODICE = '06'"},
        {"azienda", "UPDATE CAUSALI SET REG = 'X' WHERE CODICE = '05'"},
        {"azienda", "UPDATE CAUSALI SET C_DARE = 'LQ.09.000001' WHERE CODICE = '08'"},
        {"azienda", "DELETE FROM CAUSALI WHERE CODICE = '14'"},
        {"azienda", "UPDATE TIPIDOC SET NUMERATORE = 'BOLLE' WHERE GENERE = 'B' AND TIPO = 'S'"},
        {"azienda", "DELETE FROM TIPIDOC WHERE GENERE = 'P' AND TIPO = 'PR'"},
        {"azienda", "UPDATE MODELLI SET NOME_FILE = 'Ordine' WHERE NOME = 'ORDINE'"},
        {"anno", "DELETE FROM NUMERATORI WHERE NUMERATORE = 'N_REGIST'"},
        {"anno", "UPDATE PCONTI SET GRUPPO = 'P' WHERE CODICE = 'FO.DI.000000'"},
        {"anno", "DELETE FROM PCONTI WHERE CODICE = 'AF.PO.000001'"},
    };
    for (const auto& [db, sql] : guasti) {
        // The general settings go through the fixture's own connection and commitRetaining; the
        // others go through esegui, with "anno" turned into the year's file name.
        if (QString(db) == "generale") {
            Statement::exec(w.generale.principale(), sql);
            w.generale.principale().commitRetaining();
        } else {
            esegui(QString(db) == "anno" ? anno : QString(db), sql);
        }
    }
    // Every damage is reported, some as several lines: the single AZIENDE_DATI update gives four,
    // and the removed document type P PR gives two, one per command that needs it. The list is
    // compared whole, so the order in which verificaArchivi reports matters.
    EXPECT_EQ(verifica(), (QStringList{
                              "Parametri azienda: CAUS_NC indica la causale \"99\", che non esiste",
                              "Parametri azienda: REG_IVA_FA indica il registro vendite \"A\", che non esiste",
                              "Parametri azienda: C_UTILE indica il sottoconto generale \"PN.01.000000\", che non esiste",
                              "Parametri azienda: IVA_FATT indica il codice IVA \"21D\", che non esiste",
                              "Causale 05: il registro IVA \"X\" non esiste",
                              "Causale 06: la causale collegata \"09\" non esiste",
                              "Causale 08: il conto dare LQ.09.000001 non è un sottoconto del piano dei conti",
                              "Manca il numeratore N_REGIST delle registrazioni di prima nota",
                              "Tipo documento B S: il numeratore \"BOLLE\" non esiste",
                              "Comando \"Inserimento preventivi clienti\": manca il tipo documento P PR",
                              "Comando \"Visualizza preventivi\": manca il tipo documento P PR",
                              "Manca la causale 14 \"Presentazione effetti\"",
                              "Manca il sottoconto AF.PO.000001 \"Effetti Italia\"",
                              "Il conto FO.DI.000000 dei fornitori non è del gruppo F",
                              "Modello ORDINE: manca il file Ordine.rtf",
                          }));
}

TEST_F(DatiInizialiTest, TheNextYearKeepsChartRegistersAndNumeratorsAtZero)
{
    // The current year's counters are moved off zero first: every numerator to 7, every register
    // to 3.
    esegui(anno, "UPDATE NUMERATORI SET VALORE = 7");
    esegui(anno, "UPDATE REGIVA SET PROG = 3");
    contesto().AziendaCorrente = "NUOVA";
    w.dialog.answerAlways(DialogButton::Yes);
    // CreaNuovoAnno's questions are all answered Yes, and it creates the following year's file.
    ASSERT_TRUE(CreaNuovoAnno(anno));
    // For anno "2026", the new file is named "2027".
    const QString nuovo = QString::number(anno.toInt() + 1);
    auto vecchio = Attachment::connect(file(anno));
    auto successivo = Attachment::connect(file(nuovo));
    Transaction tv(*vecchio), tn(*successivo);
    // The new year repeats the chart, the registers with their accounts, and the numerators, each
    // compared with the old year by the same query.
    for (const char* sql : {"SELECT COUNT(*) FROM PCONTI", "SELECT COUNT(*) FROM REGIVA", "SELECT COUNT(*) FROM NUMERATORI",
                            "SELECT LIST(CODICE || CONTO, ',') FROM REGIVA"})
        EXPECT_EQ(Statement::scalar(tn, sql), Statement::scalar(tv, sql)) << sql;
    // Yet its counters start again: the maxima are 0, not the 7 and 3 set above.
    EXPECT_EQ(Statement::scalar(tn, "SELECT MAX(VALORE) FROM NUMERATORI"), SqlValue(0));
    EXPECT_EQ(Statement::scalar(tn, "SELECT MAX(PROG) FROM REGIVA"), SqlValue(0));
    auto azienda = Attachment::connect(file("azienda"));
    // The new year's file passes the same reference check.
    EXPECT_EQ(demo::verificaArchivi({w.generale.db(), *azienda, *successivo, "NUOVA", contesto().CartellaModelli}),
              QStringList());
}
