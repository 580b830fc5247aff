// Bad settings and damaged files: each open failure of the three databases
// names its own cause in Italian, never the engine's English.
#include "store/Attachment.h"
#include "store/CausaApertura.h"
#include "store/DatabaseCreator.h"
#include "store/Dialog.h"
#include "store/ScriptedDialog.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TdmGenerale.h"
#include "store/WorkingContext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace store;

namespace {

// Builds a temporary installation with general, company and 2026 year databases and points the
// shared context at it. Destroying it restores write permission on the database folder and the
// previous context.
struct Installazione {
    QTemporaryDir dir;
    // Member initializers run before the constructor body, so this copies the context before any
    // change.
    WorkingContext saved = contesto();
    // Declared after dir, so it is built from the temporary path that already exists.
    QString db = dir.path() + "/db/";

    Installazione()
    {
        WorkingContext& c = contesto();
        c.CartellaProgramma = dir.path() + "/";
        c.DBPath = db;
        c.DBUser.clear();
        c.DBPassword.clear();
        c.AziendaCorrente = "ACME";
        c.setDataLavoro(QDate(2026, 6, 15));
        QDir().mkpath(db + "ACME");
        creaDatabase(db + "generale.fdb", DatabaseKind::Generale);
        creaDatabase(db + "ACME/azienda.fdb", DatabaseKind::Azienda);
        creaDatabase(db + "ACME/2026.fdb", DatabaseKind::Anno);
    }
    ~Installazione()
    {
        // A test may leave the folder read-only; write permission is put back so the temporary
        // directory can be removed.
        QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        contesto() = saved;
    }
    void danneggia(const QString& file) const
    {
        QFile f(db + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 16 KB of filler replaces the file's contents, so it no longer reads as a database.
        f.write(QByteArray(16384, 'x'));
    }
};

// The second line of the one message an open showed (the cause).
QString causaMostrata(const std::function<void()>& apri)
{
    // Collects every dialog shown while the open runs, which must end in Abort.
    ScopedScriptedDialog messaggi;
    EXPECT_THROW(apri(), Abort);
    // Anything but exactly one message returns a text listing them all, so the comparison fails
    // and shows what appeared.
    if (messaggi.texts().size() != 1)
        return QStringLiteral("messaggi: ") + messaggi.texts().join(" | ");
    // Everything after the first newline: the cause without the heading.
    return messaggi.texts().first().section(QLatin1Char('\n'), 1);
}

}  // namespace

TEST(CausaApertura, BadSettingsAndDamagedFilesEachGiveTheirItalianCause)
{
    Installazione inst;
    // A path of over a million characters, enough to give the too-long message.
    const QString lungo = "/" + QString(1024 * 1024, QLatin1Char('a')) + "/";
    const struct {
        const char* nome;
        std::function<void()> prepara;
        int modulo;  // 0 general, 1 company, 2 year
        QString causa;
    } casi[] = {
        {"relative DBPath", [] { contesto().DBPath = "archivi/"; }, 0,
         "Il percorso dei database (DBPath di firebird.ini) deve essere una cartella completa, che inizia con \"/\": "
         "archivi/"},
        {"1 MB DBPath", [&] { contesto().DBPath = lungo; }, 0,
         "Il percorso dei database (DBPath di firebird.ini) è troppo lungo."},
        {"server without user or password", [] { contesto().DBPath = "server1:/srv/brivanta/"; }, 0,
         "Per collegarsi al server dei database indicare User e Password in firebird.ini."},
        {"server without password",
         [] {
             contesto().DBPath = "server1:/srv/brivanta/";
             contesto().DBUser = "contabile";
         },
         1, "Per collegarsi al server dei database indicare User e Password in firebird.ini."},
        {"damaged company file", [&] { inst.danneggia("ACME/azienda.fdb"); }, 1,
         "Il file del database dell'azienda ACME è danneggiato o non è un database."},
        {"damaged year file", [&] { inst.danneggia("ACME/2026.fdb"); }, 2,
         "Il file del database dell'anno 2026 per l'azienda ACME è danneggiato o non è un database."},
    };
    // Each case copies the context, builds fresh modules and restores the context afterwards, so
    // one case's setting never reaches the next.
    for (const auto& c : casi) {
        const WorkingContext prima = contesto();
        c.prepara();
        TdmGenerale generale;
        TdmAzienda azienda;
        TdmAnno anno;
        const std::function<void()> apri[] = {[&] { generale.OpenDatabase(); }, [&] { azienda.OpenDatabase(); },
                                              [&] { anno.OpenDatabase(); }};
        EXPECT_EQ(causaMostrata(apri[c.modulo]), c.causa) << c.nome;
        contesto() = prima;
    }

    // Read-only folder and file: what the engine says (running as root it
    // may even succeed) gives way to what the folder and the file show.
    const QString generale = inst.db + "generale.fdb";
    // An engine message that does not say the file is read-only; the folder's permissions must
    // decide the cause.
    const QString dbEngine = "I/O error during \"open\" operation for file \"" + generale +
                             "\"\n-Database already opened with engine instance, incompatible with current";
    // The file is made read-only, so the cause names the file rather than repeating the engine
    // text.
    QFile::setPermissions(generale, QFile::ReadOwner | QFile::ReadGroup);
    EXPECT_EQ(causaErroreApertura(inst.db, generale, "principale",
                                  "attempt to write a read-only database\n-Permission denied"),
              "Il file " + generale + " del database principale è di sola lettura.");
    // A folder without write permission yields the folder message even though the engine text is
    // about something else.
    QFile::setPermissions(inst.db, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(causaErroreApertura(inst.db, generale, "principale", dbEngine),
              "La cartella " + inst.db + " è di sola lettura: i database devono stare in una cartella in cui si può "
                                         "scrivere.");
    // an engine text nobody foresaw is not shown either
    QFile::setPermissions(inst.db, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // With folder and file writable again, only the unforeseen engine text is left to explain.
    QFile::setPermissions(generale, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(causaErroreApertura(inst.db, generale, "principale", "something new"),
              "Il motore dei database ha rifiutato l'apertura; i dettagli sono nel file Brivanta.log.");
}

// A company code read back from the general database names a folder only
// when it is a valid code: "../X" written by another tool opens nothing.
TEST(CausaApertura, CompanyCodeCheckedAgainBeforeItNamesAFolder)
{
    Installazione inst;
    QDir().mkpath(inst.dir.path() + "/X");
    creaDatabase(inst.dir.path() + "/X/azienda.fdb", DatabaseKind::Azienda);
    // The code climbs to a parent folder where a real company database exists; it must be refused
    // before any path is built from it.
    contesto().AziendaCorrente = "../X";
    ScopedScriptedDialog messaggi;
    TdmAzienda azienda;
    EXPECT_THROW(azienda.OpenDatabase(), Abort);
    EXPECT_FALSE(azienda.isConnected());
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts().first().contains("non è valido")) << messaggi.texts().first().toStdString();
    // The year open takes the same current company and is refused too.
    TdmAnno anno;
    EXPECT_THROW(anno.OpenDatabase(), Abort);
    EXPECT_FALSE(anno.isConnected());
}
