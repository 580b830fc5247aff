// A year file on a Firebird server whose creation was killed before its
// version row: the next open offers to drop and build it again. Runs only
// when BRIVANTA_TEST_SERVER names a server on this machine (scripts/test.sh
// starts one); the server creates and owns the files.
#include "store/Attachment.h"
#include "store/DatabaseCreator.h"
#include "store/Dialog.h"
#include "store/FaultPoint.h"
#include "store/SchemaVersion.h"
#include "store/ScriptedDialog.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/Transaction.h"
#include "store/WorkingContext.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace store;

namespace {

// Exit code of a child stopped by the fault hook; matching it tells the planned kill apart from
// any other failure of the child.
constexpr int kKilled = 77;

ConnectParams serverParams()
{
    // Only the password comes from the environment; SetUp stops if it is empty.
    return {QStringLiteral("SYSDBA"), qEnvironmentVariable("BRIVANTA_TEST_SYSDBA_PASSWORD")};
}

class AnnoServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString server = qEnvironmentVariable("BRIVANTA_TEST_SERVER");
        // Without a server name every test of this fixture is skipped, and TearDown then returns
        // early because company is still empty.
        if (server.isEmpty())
            GTEST_SKIP() << "BRIVANTA_TEST_SERVER is not set (scripts/test.sh starts a local server)";
        const QString folder =
            qEnvironmentVariable("BRIVANTA_TEST_SERVER_FOLDER", QStringLiteral("/var/tmp/brivanta-server-tests"));
        ASSERT_FALSE(serverParams().password.isEmpty()) << "BRIVANTA_TEST_SYSDBA_PASSWORD is not set";
        // Process id plus milliseconds give a company name that does not clash with another run on
        // the same server.
        company = QStringLiteral("Y%1_%2").arg(::getpid()).arg(QDateTime::currentMSecsSinceEpoch());
        companyFolder = folder + QLatin1Char('/') + company;
        ASSERT_TRUE(QDir().mkpath(companyFolder));
        struct stat owner {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &owner), 0);
        // The new folder takes the owner of the base folder, so the server, which creates the
        // files, can write into it.
        ASSERT_EQ(::chown(QFile::encodeName(companyFolder).constData(), owner.st_uid, owner.st_gid), 0);
        WorkingContext& c = contesto();
        // The whole working context is copied here and restored in TearDown, since the test points
        // it at the server.
        saved = c;
        c.DBPath = server + QLatin1Char(':') + folder + QLatin1Char('/');
        c.DBUser = serverParams().user;
        c.DBPassword = serverParams().password;
        c.CartellaProgramma = folder + QLatin1Char('/');
        c.AziendaCorrente = company;
        c.setDataLavoro(QDate(2026, 6, 15));
        // The year file for the working year 2026, under the company's folder on the server.
        annoDb = c.DBPath + company + QStringLiteral("/2026.fdb");
    }
    void TearDown() override
    {
        if (company.isEmpty())
            return;
        try {
            // The drop is attempted even when the file was never made; a failure is ignored so
            // that the folder and context are still restored.
            Attachment::connect(annoDb, serverParams())->drop();
        } catch (const std::exception&) {
        }
        QDir().rmdir(companyFolder);
        contesto() = saved;
    }
    // The creation of the year file in a child process that dies at its
    // n-th statement, as a kill or a power cut would leave it.
    int createKilledAt(int n)
    {
        QProcess p;
        // Runs this same test binary again, filtered to the child test; the environment tells the
        // child which file to create and at which statement to die.
        p.setProgram(QFileInfo("/proc/self/exe").symLinkTarget());
        p.setArguments({"--gtest_filter=AnnoServerChild.Create"});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("BRIVANTA_CRASH_FILE", annoDb);
        env.insert("BRIVANTA_CRASH_AT", QString::number(n));
        p.setProcessEnvironment(env);
        p.start();
        // A child that has not finished within two minutes reports -1, which never equals kKilled.
        return p.waitForFinished(120000) ? p.exitCode() : -1;
    }

    QString company, companyFolder, annoDb;
    WorkingContext saved;
};

}  // namespace

TEST(AnnoServerChild, Create)
{
    const QString file = qEnvironmentVariable("BRIVANTA_CRASH_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "run as a child by the server year test";
    const int at = qEnvironmentVariableIntValue("BRIVANTA_CRASH_AT");
    int seen = 0;
    // Every creation statement passes this fault point; at the at-th one _exit ends the process at
    // once, without destructors or cleanup, leaving the file half-built.
    faultHook() = [&](const char* p) {
        if (std::string(p) == "creazione:istruzione" && ++seen == at)
            ::_exit(kKilled);
    };
    creaDatabase(file, DatabaseKind::Anno, serverParams());
}

TEST_F(AnnoServerTest, AYearFileWithoutVersionRowIsOfferedForRebuilding)
{
    // The child must have died at its 40th statement, not failed in some other way.
    ASSERT_EQ(createKilledAt(40), kKilled);
    ScopedScriptedDialog dialog;
    TdmAnno anno;

    dialog.answer(DialogButton::No);
    // Answering No to the rebuild question aborts the open and leaves nothing connected.
    EXPECT_THROW(anno.OpenDatabase(), Abort);
    EXPECT_FALSE(anno.isConnected());
    ASSERT_EQ(dialog.shown().size(), 1u);
    EXPECT_EQ(dialog.shown()[0].title, "Archivio incompleto");
    EXPECT_EQ(dialog.shown()[0].defaultButton, DialogButton::No);

    dialog.clear();
    // Yes rebuilds the file, so this second open succeeds.
    dialog.answer(DialogButton::Yes);
    anno.OpenDatabase();
    ASSERT_TRUE(anno.isConnected());
    Transaction tr(anno.db());
    EXPECT_EQ(LeggiVersione(tr), requiredVersion(DatabaseKind::Anno));
    EXPECT_EQ(Statement::scalar(tr, "SELECT ANNO FROM DUMMY"), SqlValue("2026"));
    // After the rebuild the version row, the year in DUMMY and chart rows are all present.
    EXPECT_GT(Statement::scalar(tr, "SELECT COUNT(*) FROM PCONTI").toInt(), 0);  // the starting set came with it
    tr.commit();
    anno.CloseDatabase();
}
