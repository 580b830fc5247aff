/*
 * Tests reading the installation settings and preparing the installation folder. leggiImpostazioni
 * fills a WorkingContext from the ini files in a folder and from the command-line arguments. A
 * missing file or a bad value falls back to the default. Folder wraps a temporary directory,
 * writes files into it and reads a fresh context from it each time. The last test checks three
 * things: a --home argument picks the folder and is removed from the arguments; preparing creates
 * the subfolders and a firebird.ini; and preparing again keeps files already there.
 */
#include "shell/InstallFolder.h"
#include "shell/ProgramSettings.h"
#include "store/WorkingContext.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Folder {
    QTemporaryDir dir;
    // Ends in a slash because expected paths are compared as folder plus name.
    QString path() const { return dir.path() + QLatin1Char('/'); }
    void write(const char* name, const char* text) const
    {
        QFile f(path() + QLatin1String(name));
        // A fatal assertion here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    store::WorkingContext read(const QStringList& args = {}) const
    {
        store::WorkingContext c;
        shell::leggiImpostazioni(c, path(), args);
        return c;
    }
};

}  // namespace

TEST(Settings, MissingFilesGiveTheDefaults)
{
    Folder f;
    const auto c = f.read();
    // With no firebird.ini the database folder is the installation folder itself.
    EXPECT_EQ(c.DBPath, f.path());
    EXPECT_EQ(c.RigheModelli, 66);
    EXPECT_TRUE(c.ControlloAgg);
    EXPECT_FALSE(c.SottoArticoli);
    EXPECT_EQ(c.AssistTel, QString::fromUtf8(shell::kAssistTelPredefinito));
    EXPECT_EQ(c.CartellaModelli, f.path() + "Modelli/");
    EXPECT_EQ(c.CartellaOutput, f.path() + "Output/");
    // no built-in credentials: the embedded engine needs none
    EXPECT_TRUE(c.DBUser.isEmpty());
    EXPECT_TRUE(c.DBPassword.isEmpty());
    EXPECT_FALSE(c.ModoTest);
}

TEST(Settings, KeysAnyCaseValueAfterFirstEqualsBadValuesGiveTheRule)
{
    struct Case {
        const char* ini;
        quint16 righe;
        bool controllo;
        bool sotto;
        const char* assist;
    };
    // Each case is one ini text and its expected values. Keys match in any case and with or
    // without a section. \r\n endings are accepted. The value is everything after the first '='. A
    // non-numeric or rejected row count (abc, 9, 70000, -5) keeps 66, and a flag that is not 0 or
    // 1 keeps its default. The last case shows the first occurrence of a key wins even when a
    // later section repeats it.
    const Case cases[] = {
        {"[X]\r\nAssistTel=049 123\r\n", 66, true, false, "049 123"},
        {"righemodelli=72\nCONTROLLOAGG=0\nsottoarticoli=1\n", 72, false, true, ""},
        {"RigheModelli=abc\nControlloAgg=no\nSottoArticoli=S\n", 66, true, false, ""},
        {"RigheModelli=9\n", 66, true, false, ""},
        {"RigheModelli=70000\n", 66, true, false, ""},
        {"RigheModelli=-5\n", 66, true, false, ""},
        {"AssistTel=a=b\n", 66, true, false, "a=b"},
        {"[Altro]\nRigheModelli=60\n[Brivanta]\nRigheModelli=50\n", 60, true, false, ""},
    };
    for (const auto& k : cases) {
        Folder f;
        f.write("Brivanta.ini", k.ini);
        const auto c = f.read();
        EXPECT_EQ(c.RigheModelli, k.righe) << k.ini;
        EXPECT_EQ(c.ControlloAgg, k.controllo) << k.ini;
        EXPECT_EQ(c.SottoArticoli, k.sotto) << k.ini;
        EXPECT_EQ(c.AssistTel, QString::fromUtf8(k.assist)) << k.ini;
    }
}

TEST(Settings, DatabasePathUserPasswordAndTestMode)
{
    Folder f;
    f.write("firebird.ini", "dbpath=server:/srv/dati\nUser=contabile\nPassword=segreta\n");
    auto c = f.read({"test"});
    // A server path gets a trailing slash as well.
    EXPECT_EQ(c.DBPath, QStringLiteral("server:/srv/dati/"));
    EXPECT_EQ(c.DBUser, QStringLiteral("contabile"));
    EXPECT_EQ(c.DBPassword, QStringLiteral("segreta"));
    EXPECT_TRUE(c.ModoTest);
    // This argument list, with TEST uppercase and not first, does not set test mode.
    EXPECT_FALSE(f.read({"prova", "TEST"}).ModoTest);

    Folder empty;
    empty.write("firebird.ini", "DBPath=\n");
    // An empty DBPath falls back to the installation folder, as when the file is missing.
    EXPECT_EQ(empty.read().DBPath, empty.path());
}

TEST(InstallFolder, HomeArgumentWinsAndSeedingKeepsExistingFiles)
{
    QTemporaryDir dir;
    QStringList args = {"TEST", "--home", dir.path() + "/inst"};
    const QString folder = shell::cartellaInstallazione(&args);
    EXPECT_EQ(folder, dir.path() + "/inst/");
    // --home and its value are removed, leaving only the other arguments.
    EXPECT_EQ(args, QStringList{"TEST"});

    shell::preparaCartella(folder);
    for (const char* sub : {"Output", "Modelli", "Sql", "PDF"})
        EXPECT_TRUE(QFileInfo(folder + sub).isDir()) << sub;
    ASSERT_TRUE(QFileInfo::exists(folder + "firebird.ini"));
    {
        QFile ini(folder + "Brivanta.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("RigheModelli=40\n");
    }
    // Preparing again keeps the file written above, as the row count of 40 read back shows.
    shell::preparaCartella(folder);
    store::WorkingContext c;
    shell::leggiImpostazioni(c, folder, {});
    EXPECT_EQ(c.RigheModelli, 40);
    EXPECT_EQ(c.DBPath, folder);
}
