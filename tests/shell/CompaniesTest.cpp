/*
 * Checks the companies table of the general database through shell::Aziende, on a company opened
 * by testsupport::OpenCompany. The tests cover the checks on a new row's code, name, VAT number
 * and tax code. They also cover what posting a row creates (settings, ADMIN's access row, the
 * files), printer lookup, value-list descriptions and the year's price format. The rest covers
 * duplicate codes, files left by a deleted company, the deletion guards, and the start-up pass
 * over companies registered without files. Every question is answered by the fixture's scripted
 * dialog, which keeps the texts it showed, so the answers queued in a test must follow the order
 * in which the code asks its questions.
 */
#include "shell/Aziende.h"
#include "shell/AziendeSenzaArchivi.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/FbError.h"
#include "store/Statement.h"
#include "store/TestoErrore.h"
#include "store/TransactionPolicy.h"
#include "support/OpenCompany.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace store;

namespace {

class CompaniesTest : public ::testing::Test {
protected:
    // Members are built in declaration order, and w is declared before aziende and az, so
    // w.generale already exists when it is attached here; moving w below them would bind the
    // references to an unbuilt object.
    CompaniesTest() : aziende(shell::Aziende::attacca(w.generale)), az(aziende.tabAziende)
    {
        // With ADMIN as the current operator, posting a company gives ADMIN an access row; the
        // posting test reads it back with LIVELLO '0'.
        contesto().UtenteCorrente = "ADMIN";
    }
    Field& f(const char* name) { return az.field(name); }
    // Fills the code, the name and PERS_FIS "G" but no VAT number, so a post fails until the test
    // sets P_IVA; "G" is the value the tests use before switching to "F" for a natural person.
    void newCompany(const char* code)
    {
        az.append();
        f("IDENTIFICATIVO").setValue(code);
        f("RAGIONE").setValue("Officine Rossi");
        f("PERS_FIS").setValue("G");
    }

    // Inserts the row by plain SQL, bypassing the dataset's checks and any file creation, so it
    // models a company with a row but no files. The commit retains the transaction so other
    // connections see the row, and the refresh lets az locate it.
    void registrata(const char* code)
    {
        Statement::exec(w.generale.principale(), "INSERT INTO AZIENDE (IDENTIFICATIVO, RAGIONE) VALUES (?, ?)", {code, code});
        w.generale.principale().commitRetaining();
        az.refresh();
    }

    // Owns the databases, the open year and the scripted dialog the tests read from; the other two
    // members are references into it.
    testsupport::OpenCompany w;
    shell::Aziende& aziende;
    Dataset& az;
};

}  // namespace

TEST_F(CompaniesTest, ANewCompanyNeedsCodeNameAndVatNumber)
{
    az.append();
    // Each failed post stops at the first empty required field, in the order code, name, VAT
    // number, and shows one message per attempt; the three attempts give the three texts checked
    // below.
    EXPECT_THROW(az.post(), Abort);
    f("IDENTIFICATIVO").setValue("rossi");
    EXPECT_EQ(f("IDENTIFICATIVO").asString(), "ROSSI");  // codes are upper case
    EXPECT_THROW(az.post(), Abort);
    f("RAGIONE").setValue("Officine Rossi");
    EXPECT_THROW(az.post(), Abort);
    EXPECT_EQ(w.dialog.texts(), (QStringList{"Inserire l'identificativo dell'azienda prima di continuare!",
                                            "Inserire la ragione sociale dell'azienda prima di continuare!",
                                            "Inserire la partita IVA dell'azienda prima di continuare!"}));
    // A code with a path separator, "..", or a blank is refused with Abort, and the field keeps
    // the last accepted value.
    for (const char* bad : {"../ALTRO", "A/B", "DUE PAROLE"})
        EXPECT_THROW(f("IDENTIFICATIVO").setValue(bad), Abort) << bad;
    EXPECT_EQ(f("IDENTIFICATIVO").asString(), "ROSSI");
    // Drops the pending insert so the test leaves no row behind.
    az.cancel();
}

TEST_F(CompaniesTest, VatNumberAndTaxCodeRules)
{
    newCompany("ROSSI");
    f("P_IVA").setValue("00488410010");
    // With PERS_FIS "G", a VAT number that passes its check also fills the tax code, and no
    // question is asked.
    EXPECT_EQ(f("C_FISC").asString(), "00488410010");  // a legal person's tax code from its VAT number
    EXPECT_TRUE(w.dialog.shown().empty());

    // A VAT number failing its check asks whether to keep it: No throws Abort and keeps the old
    // value, Yes stores it. The same question is shown twice, hence the two equal texts.
    w.dialog.answer(DialogButton::No);
    EXPECT_THROW(f("P_IVA").setValue("00488410011"), Abort);
    EXPECT_EQ(f("P_IVA").asString(), "00488410010");
    w.dialog.answer(DialogButton::Yes);
    f("P_IVA").setValue("00488410011");
    EXPECT_EQ(f("P_IVA").asString(), "00488410011");
    EXPECT_EQ(w.dialog.texts(), (QStringList(2, "ATTENZIONE! Partita IVA errata, vuoi inserirla lo stesso?")));

    w.dialog.clear();
    w.dialog.answer(DialogButton::No);
    // For a legal person an 11-character tax code is checked as a VAT number, so a failing one
    // asks the VAT question again and No refuses it.
    EXPECT_THROW(f("C_FISC").setValue("12345678901"), Abort);  // 11 characters of a legal person: a VAT number
    // Switching to a natural person ("F") empties P_IVA and makes the tax code follow the
    // natural-person check; the first code below fails it and is refused on No, the second passes
    // with no question.
    f("PERS_FIS").setValue("F");
    EXPECT_TRUE(f("P_IVA").isNull());  // a natural person has no VAT number here
    w.dialog.answer(DialogButton::No);
    EXPECT_THROW(f("C_FISC").setValue("RSSMRA80A01H501A"), Abort);
    f("C_FISC").setValue("RSSMRA80A01H501U");
    EXPECT_EQ(w.dialog.texts(), (QStringList{"ATTENZIONE! Partita IVA errata, vuoi inserirla lo stesso?",
                                            "ATTENZIONE! Codice fiscale errato, vuoi inserirlo lo stesso?"}));
    az.cancel();
}

TEST_F(CompaniesTest, PostingANewCompanyGivesItsSettingsAccessAndFiles)
{
    aziende.finestraAziendaAperta = true;
    // Every question that posting asks is answered Yes, so the company, its access and its files
    // are all made in this one post.
    w.dialog.answerAlways(DialogButton::Yes);
    newCompany("ROSSI");
    f("P_IVA").setValue("00488410010");
    az.post();
    // Once posted, the code cannot change, since the files are named after it.
    EXPECT_TRUE(f("IDENTIFICATIVO").readOnly());
    Dataset& dati = aziende.tabAzDati;
    ASSERT_EQ(dati.recordCount(), 1);
    // The settings row gets these starting values, and the codes of the starting set are written
    // into the same pending change rather than in a later step.
    const std::pair<const char*, SqlValue> defaults[] = {
        {"EDIT_LEN", 35}, {"ART_COD_LEN", 13}, {"DEC", 2}, {"RDA_PERC", 20}, {"MINIMPLIQ", Money::parse("0.01")},
        {"PERC_MAGG", Money::fromInt(1)}, {"M_CLI", "CL"}, {"M_FOR", "FO"}, {"SEGUE", "segue..."},
        // then the codes of the starting set, in the same pending change
        {"IVA_NORM", "22D"}, {"CODIVAIND", "22I"}, {"CAUS_FATT", "01"}, {"REG_IVA_NC", "V"}, {"C_UTILE", "PN.01.000004"},
        {"RF_NUM_DOC", "1"}};
    for (const auto& [column, value] : defaults)
        EXPECT_EQ(dati.field(column).value(), value) << column;
    // The settings row waits for the save policy: another connection sees it only after Salva,
    // while the access row is already committed when the post returns.
    EXPECT_TRUE(politica().saveEnabled());  // the company waits for Save

    auto other = w.otherConnection(w.generale);
    Transaction tr(*other);
    // LIVELLO is stored as text, so the expected value is the string "0".
    EXPECT_EQ(Statement::scalar(tr, "SELECT LIVELLO FROM ACCESSI WHERE UTENTE = 'ADMIN' AND AZIENDA = 'ROSSI'"), SqlValue("0"));
    const QString folder = contesto().DBPath + "ROSSI/";
    // The files sit in a folder named after the code under DBPath: azienda.fdb and one file named
    // after the current year.
    EXPECT_TRUE(QFileInfo::exists(folder + "azienda.fdb"));
    EXPECT_TRUE(QFileInfo::exists(folder + QString::number(QDate::currentDate().year()) + ".fdb"));
    politica().Salva();
    EXPECT_EQ(Statement::scalar(tr, "SELECT COUNT(*) FROM AZIENDE_DATI WHERE ID_AZIENDA = 'ROSSI'"), SqlValue(1));
}

TEST_F(CompaniesTest, PrinterLookupAndValueListDescriptions)
{
    Dataset& st = aziende.tabStampanti;
    // Positions the operators table on the current operator before the printer rows are appended.
    ASSERT_TRUE(w.generale.LocateUtente());
    const std::tuple<const char*, const char*, int> rows[] = {{"FATTURA", "Ufficio", 2}, {"BOLLA", "", 0}};
    for (const auto& [stampa, stampante, copie] : rows) {
        st.append();
        st.field("STAMPA").setValue(stampa);
        st.field("STAMPANTE").setValue(stampante);
        st.field("COPIE").setValue(copie);
        st.post();
    }
    struct Case {
        const char* stampa;
        int richieste;
        bool modoTest;
        const char* stampante;
        int copie;
    };
    // Traced: "fattura" finds the FATTURA row whatever its case, and the stored 2 copies win over
    // the 1 requested; requesting 0 gives 0. In test mode the printer is kept but copies become 0.
    // BOLLA's stored 0 copies means the requested 3 is used. REGIVA, with no row, still gives a
    // result: empty printer and the requested count.
    const Case cases[] = {
        {"fattura", 1, false, "Ufficio", 2}, {"FATTURA", 0, false, "Ufficio", 0}, {"FATTURA", 3, true, "Ufficio", 0},
        {"BOLLA", 3, false, "", 3},          {"REGIVA", 1, false, "", 1},
    };
    for (const Case& c : cases) {
        contesto().ModoTest = c.modoTest;
        auto s = aziende.RicercaStampante(c.stampa, c.richieste);
        ASSERT_TRUE(s) << c.stampa;
        EXPECT_EQ(s->stampante, QString(c.stampante)) << c.stampa;
        EXPECT_EQ(s->copie, c.copie) << c.stampa << " " << c.richieste;
    }
    // ModoTest lives in the shared context, so it is put back before the next check and the next
    // test.
    contesto().ModoTest = false;

    // A known domain and code give the description; an unknown code or an unknown domain both give
    // an empty string.
    EXPECT_EQ(aziende.DescrizioneDominio("TRASPORTO", "D"), "Destinatario");
    EXPECT_EQ(aziende.DescrizioneDominio("TRASPORTO", "Q"), "");
    EXPECT_EQ(aziende.DescrizioneDominio("NESSUNA", "D"), "");
}

TEST_F(CompaniesTest, TheYearTakesThePriceFormatFromTheCompanysDecimals)
{
    Statement::exec(w.generale.principale(), "INSERT INTO AZIENDE (IDENTIFICATIVO, RAGIONE) VALUES ('ACME', 'Acme')");
    // DEC is quoted because it is an SQL keyword. OpenDatabase reads the company's decimals, and
    // three decimals give a three-digit price format.
    Statement::exec(w.generale.principale(), "INSERT INTO AZIENDE_DATI (ID_AZIENDA, \"DEC\") VALUES ('ACME', 3)");
    w.anno.OpenDatabase();
    EXPECT_EQ(w.anno.formatoPrezzo, "#,##0.000");
    EXPECT_EQ(w.anno.formatoPrezzoEdit, "0.000");
    Statement::exec(w.generale.principale(), "UPDATE AZIENDE_DATI SET \"DEC\" = 2");
    // A change of DEC is seen only when the year is opened again, after which the format follows
    // it.
    w.anno.OpenDatabase();
    EXPECT_EQ(w.anno.formatoPrezzo, "#,##0.00");
}

TEST_F(CompaniesTest, ADuplicateCodeReadsInItalian)
{
    newCompany("ROSSI");
    f("P_IVA").setValue("00488410010");
    az.post();
    newCompany("ROSSI");
    f("P_IVA").setValue("00488410010");
    try {
        az.post();
        ADD_FAILURE() << "a second ROSSI was posted";
    } catch (const std::exception& e) {
        // The database's duplicate-key error is turned into Italian text naming the column and the
        // value.
        mostraErrore(e);
    }
    EXPECT_EQ(w.dialog.texts().last(),
              "ATTENZIONE! Esiste già un'azienda con IDENTIFICATIVO = 'ROSSI': il codice deve essere diverso.");
    az.cancel();
}

// ACME's files exist (a deleted company's books): a new ACME asks before
// taking them, and posting it then creates nothing.
TEST_F(CompaniesTest, FilesOfTheCodeAreNeverBoundSilentlyToANewCompany)
{
    aziende.finestraAziendaAperta = true;
    QStringList legate;
    // Records each code whose existing files are bound to a new company, so the test can tell
    // binding from creating.
    aziende.archiviAziendaCreati = [&legate](const QString& code) { legate << code; };
    newCompany("ACME");
    f("P_IVA").setValue("00488410010");
    w.dialog.answer(DialogButton::No);
    // Answering No to the question about existing files aborts the post but leaves the dataset in
    // Insert, so the code can still be changed.
    EXPECT_THROW(az.post(), Abort);
    EXPECT_EQ(az.state(), DatasetState::Insert);
    ASSERT_EQ(w.dialog.texts().size(), 1);
    EXPECT_TRUE(w.dialog.texts()[0].contains("esistono già gli archivi")) << w.dialog.texts()[0].toStdString();

    w.dialog.clear();
    w.dialog.answer(DialogButton::Yes);
    // With Yes, posting binds the existing files: no second question about creating them, and the
    // callback runs once, for ACME.
    az.post();
    EXPECT_EQ(w.dialog.texts().size(), 1);  // no question about creating the files
    EXPECT_EQ(legate, QStringList{"ACME"});

    // a code still in use is a duplicate, with no question about its files
    w.dialog.clear();
    newCompany("ACME");
    f("P_IVA").setValue("00488410010");
    // A code already in the table fails as a database duplicate (FbError) with no dialog at all,
    // so the question about files is never reached.
    EXPECT_THROW(az.post(), FbError);
    EXPECT_TRUE(w.dialog.texts().isEmpty());
    az.cancel();
    // The flag and the callback were set on the fixture's objects, so they are cleared before the
    // test ends.
    aziende.finestraAziendaAperta = false;
    aziende.archiviAziendaCreati = nullptr;
}

TEST_F(CompaniesTest, TheOpenCompanyStaysAndADeletedOnesFilesStay)
{
    registrata("ACME");
    registrata("BETA");
    ASSERT_TRUE(az.locate("IDENTIFICATIVO", SqlValue("ACME")));
    // ACME is the company OpenCompany has open, so deleting its row is refused with a message.
    EXPECT_THROW(az.remove(), Abort);  // ACME is open
    EXPECT_TRUE(w.dialog.texts().last().contains("Non è possibile cancellare l'azienda aperta"));

    const QString file = contesto().DBPath + "BETA/azienda.fdb";
    QDir().mkpath(contesto().DBPath + "BETA");
    // An empty azienda.fdb is enough for deletion to find BETA's files and ask before removing the
    // row.
    QFile(file).open(QIODevice::WriteOnly);
    ASSERT_TRUE(az.locate("IDENTIFICATIVO", SqlValue("BETA")));
    w.dialog.clear();
    w.dialog.answer(DialogButton::No);
    // No keeps the row (still two); Yes removes it, and a second message says the files stay in
    // the company folder. The file is left on disk.
    EXPECT_THROW(az.remove(), Abort);
    EXPECT_EQ(az.recordCount(), 2);
    w.dialog.answer(DialogButton::Yes);
    az.remove();
    EXPECT_EQ(az.recordCount(), 1);
    ASSERT_EQ(w.dialog.texts().size(), 2);
    EXPECT_TRUE(w.dialog.texts()[1].contains("I suoi archivi restano nella cartella " + contesto().DBPath + "BETA/"))
        << w.dialog.texts()[1].toStdString();
    EXPECT_TRUE(QFileInfo::exists(file));
}

// A company whose row was committed but whose files were never built (the
// program ended between the two) is found at the next start: Yes builds its
// files, No removes it, Cancel leaves it for the next start.
TEST_F(CompaniesTest, ACompanyLeftWithoutFilesIsCompletedOrRemovedAtTheNextStart)
{
    registrata("ORFANA");
    registrata("VIA");
    registrata("DOPO");
    // VIA also gets an access row, written on the operators transaction, so removing VIA must take
    // that row too.
    Statement::exec(w.generale.operatori(), "INSERT INTO ACCESSI (UTENTE, AZIENDA, LIVELLO) VALUES ('ADMIN', 'VIA', '0')");
    w.generale.operatori().commitRetaining();
    // The list comes back sorted by code, and the answers below are queued in that order: Cancel
    // for DOPO, Yes then Ok for ORFANA's confirmation, No for VIA.
    EXPECT_EQ(shell::aziendeSenzaArchivi(w.generale), (QStringList{"DOPO", "ORFANA", "VIA"}));
    w.dialog.clear();
    w.dialog.answer(DialogButton::Cancel);  // DOPO
    w.dialog.answer(DialogButton::Yes);     // ORFANA
    w.dialog.answer(DialogButton::Ok);      // its files were made
    w.dialog.answer(DialogButton::No);      // VIA
    // 2026 is the year whose file is built next to azienda.fdb, hence ORFANA/2026.fdb.
    shell::completaAziendeSenzaArchivi(w.generale, 2026);
    // Four texts: a question for each of the three companies, plus ORFANA's confirmation as the
    // third.
    ASSERT_EQ(w.dialog.texts().size(), 4) << w.dialog.texts().join(" | ").toStdString();
    EXPECT_TRUE(w.dialog.texts().first().contains("Gli archivi dell'azienda DOPO non sono stati creati"));
    EXPECT_EQ(w.dialog.texts()[2], "Gli archivi dell'azienda ORFANA sono stati creati.");
    const QString db = contesto().DBPath;
    EXPECT_TRUE(QFileInfo::exists(db + "ORFANA/azienda.fdb"));
    EXPECT_TRUE(QFileInfo::exists(db + "ORFANA/2026.fdb"));
    EXPECT_EQ(Statement::scalar(w.generale.principale(), "SELECT COUNT(*) FROM AZIENDE WHERE IDENTIFICATIVO = 'VIA'"),
              SqlValue(0));
    EXPECT_EQ(Statement::scalar(w.generale.principale(), "SELECT COUNT(*) FROM ACCESSI WHERE AZIENDA = 'VIA'"), SqlValue(0));
    // the next start asks only about the one left for later
    EXPECT_EQ(shell::aziendeSenzaArchivi(w.generale), QStringList{"DOPO"});
}
