// "Crea archivio azienda" on a server installation: the database folder is
// not visible on this machine, so the files are found by connecting. Runs
// only when BRIVANTA_TEST_SERVER names a server on this machine
// (scripts/test.sh starts one).
#include "shell/ArchiviAzienda.h"
#include "store/Attachment.h"
#include "store/NuovaAzienda.h"
#include "store/ScriptedDialog.h"
#include "store/WorkingContext.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace store;

TEST(ArchiviServer, CreatedOnTheServerAndThenFound)
{
    const QString server = qEnvironmentVariable("BRIVANTA_TEST_SERVER");
    if (server.isEmpty())
        GTEST_SKIP() << "BRIVANTA_TEST_SERVER is not set (scripts/test.sh starts a local server)";
    const QString folder = qEnvironmentVariable("BRIVANTA_TEST_SERVER_FOLDER", "/var/tmp/brivanta-server-tests");
    const WorkingContext saved = contesto();
    WorkingContext& c = contesto();
    // the server's own machine under a numeric name ("127.1" is 127.0.0.1)
    // that the program does not take for this machine, so the company
    // folder is reached only through the server, as from a workstation
    QString remoto = server;
    remoto.replace(QStringLiteral("localhost"), QStringLiteral("127.1"));
    c.DBPath = remoto + ":" + folder + "/";
    c.DBUser = "SYSDBA";
    c.DBPassword = qEnvironmentVariable("BRIVANTA_TEST_SYSDBA_PASSWORD");
    ASSERT_FALSE(c.DBPassword.isEmpty());
    ASSERT_TRUE(cartellaAzienda("X").isEmpty()) << "the path must not be seen as local";

    const QString code = QStringLiteral("S%1").arg(::getpid());
    const QString companyFolder = folder + "/" + code;
    ASSERT_TRUE(QDir().mkpath(companyFolder));
    struct stat owner {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &owner), 0);
    ASSERT_EQ(::chown(QFile::encodeName(companyFolder).constData(), owner.st_uid, owner.st_gid), 0);

    EXPECT_FALSE(shell::archivioAziendaEsiste(code));
    EXPECT_TRUE(shell::creazioneArchiviPossibile(code));  // the button is enabled on a server too
    ScopedScriptedDialog dialog;
    dialog.answerAlways(DialogButton::Yes);
    EXPECT_TRUE(CreaArchiviAzienda(code)) << dialog.texts().join(" | ").toStdString();
    EXPECT_TRUE(shell::archivioAziendaEsiste(code));
    EXPECT_FALSE(shell::creazioneArchiviPossibile(code));

    const ConnectParams params{c.DBUser, c.DBPassword};
    for (const QString& file : {QStringLiteral("azienda.fdb"), QString::number(QDate::currentDate().year()) + ".fdb"}) {
        try {
            Attachment::connect(c.DBPath + code + "/" + file, params)->drop();
        } catch (...) {
        }
    }
    QDir(companyFolder).removeRecursively();
    contesto() = saved;
}
