/*
 * Checks that creating the next year's database from an open company copies the current year,
 * keeps master data, empties movements and counters, and leaves either no new file or a whole one
 * when it fails or the process is killed. The fixture seeds one row into each table the procedure
 * touches in year 2026 and answers every dialog with Yes. The crash tests run this same program
 * again as a child. In the child, CrashChild.Job reads its job and fault point from environment
 * variables and exits at the chosen passage. Company creation and the validation of company codes
 * are checked here too.
 */
#include "store/DatabaseCreator.h"
#include "store/Dialog.h"
#include "store/FaultPoint.h"
#include "store/NuovaAzienda.h"
#include "store/NuovoAnno.h"
#include "store/SchemaVersion.h"
#include "store/Statement.h"
#include "support/OpenCompany.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace store;

namespace {

// Fixture on the open company ACME, whose working year stays 2026. SetUp fills it before each
// test, so the new-year procedure has rows to clear and rows to keep.
class NewYearTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every row goes through the year's main transaction and is committed at the end, so it is
        // stored before the procedure reads or copies the year.
        auto& tr = w.anno.principale();
        // One row per table: a movement with its line, a document with a line of 10 VITE, counter
        // FA at 12, REGIVA progressive at 30, plus an account, an ANAGRAFICA row and an article
        // that the new year keeps.
        for (const char* sql : {
                 "INSERT INTO PCONTI (CODICE, \"DESC\") VALUES ('10.01.000001', 'Cassa')",
                 "INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG) VALUES (1, 1, '2026-01-05')",
                 "INSERT INTO MOVRIG (ID, MGEN_ID, NUM_CONTO, IMPORTO_VAL, D_A) VALUES (1, 1, '10.01.000001', 50, 'D')",
                 "INSERT INTO ANAGRAFICA (ID, CLIENTE, COD_CLI, RAGIONE) VALUES (1, 'S', '04.01.000001', 'Rossi')",
                 "INSERT INTO ARTICO (ART_COD) VALUES ('VITE')",
                 "INSERT INTO TABGEN (ID, GENERE, TIPO, DATA) VALUES (1, 'C', 'BC', '2026-02-01')",
                 "INSERT INTO TABRIG (ID, TGEN_ID, ART_COD, QTA, PRE) VALUES (1, 1, 'VITE', 10, 2)",
                 "INSERT INTO NUMERATORI (NUMERATORE, VALORE) VALUES ('FA', 12)",
                 "INSERT INTO REGIVA (CODICE, PROG) VALUES ('V', 30)"})
            Statement::exec(tr, sql);
        tr.commit();
        // Every question the procedure asks is answered Yes, including the opening confirmation
        // that the first test checks.
        w.dialog.answerAlways(DialogButton::Yes);
    }
    // Path of a year file of ACME under the configured folder; for example, yearFile("2027") gives
    // DBPath + "ACME/2027.fdb".
    QString yearFile(const char* year) const { return contesto().DBPath + "ACME/" + year + ".fdb"; }

    // Open company that provides the modules, the scripted dialog and the context; as a member it
    // is built before SetUp runs.
    testsupport::OpenCompany w;
};

}  // namespace

TEST_F(NewYearTest, TheNextYearKeepsMasterDataAndEmptiesTheMovements)
{
    // Creates the year after the working one; afterwards the working year is still 2026 and its
    // database is connected again.
    CreaDBNuovoAnno(w.anno);
    ASSERT_TRUE(QFileInfo::exists(yearFile("2027")));
    EXPECT_EQ(contesto().AnnoLavoro, "2026");
    EXPECT_TRUE(w.anno.isConnected());
    EXPECT_EQ(w.anno.connectionName(), yearFile("2026"));
    // The first dialog shown is the confirmation, and the last one reports success.
    EXPECT_EQ(w.dialog.shown().front().title, "Confermi esecuzione procedura");
    EXPECT_EQ(w.dialog.shown().back().text,
              "Archivio per l'anno 2027 creato correttamente!\nCambiare annualità (se necessario) per poter immettere i dati nel nuovo archivio!");

    // The new file is read through its own attachment, apart from the company's connections.
    auto db = Attachment::connect(yearFile("2027"));
    Transaction tr(*db);
    auto one = [&](const char* sql) { return Statement::scalar(tr, sql); };
    // Movements and documents are emptied and counters restart: NUMERATORI goes from 12 to 0 and
    // REGIVA PROG from 30 to 0.
    EXPECT_EQ(one("SELECT COUNT(*) FROM MOVGEN"), SqlValue(0));
    EXPECT_EQ(one("SELECT COUNT(*) FROM MOVRIG"), SqlValue(0));
    EXPECT_EQ(one("SELECT COUNT(*) FROM TABGEN"), SqlValue(0));
    EXPECT_EQ(one("SELECT COUNT(*) FROM TABRIG"), SqlValue(0));
    EXPECT_EQ(one("SELECT VALORE FROM NUMERATORI"), SqlValue(0));
    EXPECT_EQ(one("SELECT PROG FROM REGIVA"), SqlValue(0));
    // The account row is kept with DARE at zero, although 2026 had a line of 50 on it.
    EXPECT_EQ(one("SELECT DARE FROM PCONTI WHERE CODICE = '10.01.000001'").toMoney(), Money());
    // The single ANAGRAFICA row is kept.
    EXPECT_EQ(one("SELECT COUNT(*) FROM ANAGRAFICA"), SqlValue(1));
    // P_CAR_QTA of VITE restarts at zero, while GIAC equals the 10 units of the 2026 document
    // line.
    EXPECT_EQ(one("SELECT P_CAR_QTA FROM ARTICO WHERE ART_COD = 'VITE'").toMoney(), Money());
    EXPECT_EQ(one("SELECT GIAC FROM ARTICO WHERE ART_COD = 'VITE'").toMoney(), Money::fromInt(10));  // stock on hand carries over

    // Second run for the same year: the existing 2027 file is reported, and the working year stays
    // connected.
    w.dialog.clear();
    w.dialog.answerAlways(DialogButton::Yes);
    CreaDBNuovoAnno(w.anno);
    EXPECT_TRUE(w.dialog.saw("Attenzione l'archivio dell'anno 2027 esiste già!"));
    EXPECT_TRUE(w.anno.isConnected());
}

TEST_F(NewYearTest, AFailureAfterTheCopyLeavesNoNewFile)
{
    Statement::exec(w.anno.principale(), "DROP TABLE TABTRASP");  // the reset statements will fail
    w.anno.principale().commit();
    // The failure reaches the caller, and no 2027 file remains after the copy.
    EXPECT_ANY_THROW(CreaDBNuovoAnno(w.anno));
    EXPECT_FALSE(QFileInfo::exists(yearFile("2027")));
    EXPECT_TRUE(w.anno.isConnected());  // reopened on this way out too
}

TEST_F(NewYearTest, ServerDatabasesAskForTheManualCopy)
{
    // With the year closed, DBPath takes a host-prefixed form, which makes the procedure ask for
    // the file to be copied by hand.
    w.anno.CloseDatabase();
    contesto().DBPath = "localhost:/cartella/che/non/esiste/";
    w.dialog.clear();
    // The first answer confirms the procedure; the second picks Cancel, the default of the
    // manual-copy question, so CreaNuovoAnno returns false.
    w.dialog.answer(DialogButton::Yes);
    w.dialog.answer(DialogButton::Cancel);
    EXPECT_FALSE(CreaNuovoAnno("2026"));
    ASSERT_EQ(w.dialog.shown().size(), 2u);
    EXPECT_EQ(w.dialog.shown()[1].title, "Copia file manuale");
    EXPECT_EQ(w.dialog.shown()[1].defaultButton, DialogButton::Cancel);

    // A folder that exists but holds no archives: confirming leads to the message that the
    // archives cannot be found.
    const QString emptyFolder = w.folder() + "vuota";
    QDir().mkpath(emptyFolder);
    contesto().DBPath = "localhost:" + emptyFolder + "/";
    w.dialog.clear();
    w.dialog.answer(DialogButton::Yes);
    EXPECT_FALSE(CreaNuovoAnno("2026"));
    EXPECT_TRUE(w.dialog.saw("Attenzione non trovo gli archivi del programma! Eseguire questa operazione dal PC server!"));
}

TEST(NewCompany, CreatesBothFilesOnceAndOnlyForSafeCodes)
{
    // AbilitaCreaDB accepts NUOVA_1 before creation and refuses it after. Creation builds the
    // company file at 1.15 and a year file at 1.25.
    testsupport::OpenCompany w;
    w.dialog.answerAlways(DialogButton::Yes);
    EXPECT_TRUE(AbilitaCreaDB("NUOVA_1"));
    EXPECT_TRUE(CreaArchiviAzienda("NUOVA_1"));
    const QString folder = contesto().DBPath + "NUOVA_1/";
    // The year file is named after the current calendar year, for example 2026.fdb when run in
    // 2026.
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_TRUE(w.dialog.saw("Archivio dell'azienda creato nella directory " + folder));
    for (auto [file, version] : {std::pair{QString("azienda.fdb"), "1.15"}, std::pair{year + ".fdb", "1.25"}}) {
        auto db = Attachment::connect(folder + file);
        Transaction tr(*db);
        EXPECT_EQ(LeggiVersione(tr), QString(version));
    }
    EXPECT_FALSE(AbilitaCreaDB("NUOVA_1"));
    // Each of these codes is refused: path parts, lowercase, empty text, a space and a
    // 21-character code.
    for (const char* bad : {"../X", "A/B", "..", "acme", "", "DUE PAROLE", "ABCDEFGHIJKLMNOPQRSTU"})
        EXPECT_FALSE(codiceAziendaValido(QString::fromUtf8(bad))) << bad;
    // Creation itself refuses an unsafe code, not only the validity check.
    EXPECT_FALSE(CreaArchiviAzienda("../X"));
}

namespace {

// Exit code of a child whose fault hook fired; it tells a planned death apart from a normal 0 or a
// test failure.
constexpr int kKilled = 77;

// Runs this test program again as a child that does one job and dies at
// the n-th passage through a fault point (_exit: nothing is cleaned up, as
// after kill -9 or a power cut). Returns the child's exit code.
int runKilled(const QString& job, const QString& folder, const char* point, int n)
{
    QProcess p;
    // Re-executes this same binary through the /proc/self/exe link and runs only the
    // CrashChild.Job test.
    p.setProgram(QFileInfo("/proc/self/exe").symLinkTarget());
    p.setArguments({"--gtest_filter=CrashChild.Job"});
    // Job, folder, fault point and passage count travel in the child's environment, which is a
    // copy of this process's environment.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("BRIVANTA_CRASH_JOB", job);
    env.insert("BRIVANTA_CRASH_FOLDER", folder);
    env.insert("BRIVANTA_CRASH_POINT", point);
    env.insert("BRIVANTA_CRASH_AT", QString::number(n));
    p.setProcessEnvironment(env);
    p.start();
    // The wait lasts two minutes at most; a child still running after that yields -1, which
    // matches neither kKilled nor 0.
    if (!p.waitForFinished(120000))
        return -1;
    return p.exitCode();
}

QString versionOf(const QString& file)
{
    // The attachment and transaction are both locals that go out of scope on return, after the
    // version has been read.
    auto db = Attachment::connect(file);
    Transaction tr(*db);
    return LeggiVersione(tr);
}

}  // namespace

TEST(CrashChild, Job)
{
    // The job variable is set only when a crash test starts this program, so in a normal run this
    // test skips itself.
    const QString job = qEnvironmentVariable("BRIVANTA_CRASH_JOB");
    if (job.isEmpty())
        GTEST_SKIP() << "run as a child by the crash tests";
    const QByteArray point = qgetenv("BRIVANTA_CRASH_POINT");
    const int at = qEnvironmentVariableIntValue("BRIVANTA_CRASH_AT");
    int seen = 0;
    // The hook counts passages through the named point only and exits with no cleanup on passage
    // `at`; for example, with at 4 it dies on the fourth passage through creazione:istruzione.
    faultHook() = [&](const char* p) {
        if (point == p && ++seen == at)
            ::_exit(kKilled);
    };
    const QString folder = qEnvironmentVariable("BRIVANTA_CRASH_FOLDER");
    // Job generale builds a general database; any other job creates year 2027 of ACME from 2026,
    // with a working date inside 2026.
    if (job == "generale") {
        creaDatabase(folder + "generale.fdb", DatabaseKind::Generale);
    } else {
        WorkingContext& c = contesto();
        c.DBPath = folder;
        c.AziendaCorrente = "ACME";
        c.setDataLavoro(QDate(2026, 6, 15));
        // The child answers Yes to everything, so it never waits for input.
        ScopedScriptedDialog dialog;
        dialog.answerAlways(DialogButton::Yes);
        EXPECT_TRUE(CreaNuovoAnno("2026"));
    }
}

TEST(Crash, AGeneralDatabaseKilledWhileBeingBuiltIsBuiltAgainNextTime)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/", file = folder + "generale.fdb";
    // Cases: the first, fourth and thirtieth passage through the creation statement point, the
    // publishing step, and a count never reached, where the child finishes and exits 0.
    for (auto [point, n] : {std::pair{"creazione:istruzione", 1}, {"creazione:istruzione", 4},
                            {"creazione:istruzione", 30}, {"pubblica", 1}, {"creazione:istruzione", 100000}}) {
        const int rc = runKilled("generale", folder, point, n);
        if (rc == kKilled) {
            EXPECT_FALSE(QFileInfo::exists(file)) << point << " " << n;  // nothing the next start would trust
            creaDatabase(file, DatabaseKind::Generale);                   // the next start builds it
        } else {
            EXPECT_EQ(rc, 0) << point << " " << n;
        }
        // Either way the file ends at version 1.12, and it is removed before the next case.
        EXPECT_EQ(versionOf(file), "1.12") << point << " " << n;
        QFile::remove(file);
    }
}

TEST(Crash, ANewYearKilledAtAnyStepLeavesNoYearOrAWholeOne)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    QDir().mkpath(folder + "ACME");
    // The 2026 year holds one movement and counter N_REGIST at 1, both of which the new year must
    // reset.
    creaDatabase(folder + "ACME/2026.fdb", DatabaseKind::Anno);
    {
        auto db = Attachment::connect(folder + "ACME/2026.fdb");
        Transaction tr(*db);
        Statement::exec(tr, "INSERT INTO MOVGEN (ID, NUM_REG) VALUES (1, 1)");
        Statement::exec(tr, "INSERT INTO NUMERATORI (NUMERATORE, VALORE) VALUES ('N_REGIST', 1)");
        tr.commit();
    }
    const QString next = folder + "ACME/2027.fdb";
    // The child dies on the first passage through each step: after the copy, after the reset and
    // at publishing.
    for (const char* point : {"nuovo-anno:copiato", "nuovo-anno:azzerato", "pubblica"}) {
        EXPECT_EQ(runKilled("anno", folder, point, 1), kKilled) << point;
        EXPECT_FALSE(QFileInfo::exists(next)) << point;  // never a copy still holding 2026
    }
    // The point mai is never passed, so the child completes.
    EXPECT_EQ(runKilled("anno", folder, "mai", 1), 0);  // the retry finds nothing in its way
    auto db = Attachment::connect(next);
    Transaction tr(*db);
    EXPECT_EQ(Statement::scalar(tr, "SELECT COUNT(*) FROM MOVGEN"), SqlValue(0));
    EXPECT_EQ(Statement::scalar(tr, "SELECT VALORE FROM NUMERATORI"), SqlValue(0));
}

