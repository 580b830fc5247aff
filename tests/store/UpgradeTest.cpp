// The shipped upgrade steps on databases as earlier versions made them: cut
// anywhere and run again, refused while another connection is open, and
// for a file of this machine done on a copy that replaces the file.
#include "store/DatabaseCreator.h"
#include "store/Dialog.h"
#include "store/FaultPoint.h"
#include "store/SchemaVersion.h"
#include "store/ScriptedDialog.h"
#include "store/Statement.h"
#include "support/OpenCompany.h"
#include "support/TempDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/stat.h>

using namespace store;

namespace {

// One older database kind, paired with the script that rebuilds it; the script is read from the
// BRIVANTA_TEST_DATA folder.
struct OldDatabase {
    DatabaseKind kind;
    const char* fixture;  // the creation script of the older version
};

// One entry per database kind, Generale, Azienda and Anno; the cut test loops over all three.
const OldDatabase kOld[] = {
    {DatabaseKind::Generale, "generale_1.11.sql"},
    {DatabaseKind::Azienda, "azienda_1.13.sql"},
    {DatabaseKind::Anno, "anno_1.22.sql"},
};

// Every user column, so an upgraded file can be compared with a new one.
QString columns(Transaction& tr)
{
    // Joins with spaces the names "TABLE.COLUMN" of every relation whose RDB$SYSTEM_FLAG is null
    // or zero, ordered in the subquery, so two schemas compare equal only when they have the same
    // columns; types and constraints are not compared.
    return Statement::scalar(tr, "SELECT LIST(N, ' ') FROM (SELECT TRIM(R.RDB$RELATION_NAME) || '.' || "
                                 "TRIM(R.RDB$FIELD_NAME) AS N FROM RDB$RELATION_FIELDS R "
                                 "JOIN RDB$RELATIONS T ON T.RDB$RELATION_NAME = R.RDB$RELATION_NAME "
                                 "WHERE COALESCE(T.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1)")
        .toString();
}

// Reads the schema through a separate new connection and transaction, not through the one under
// test.
QString columnsOf(const QString& file)
{
    auto db = Attachment::connect(file);
    Transaction tr(*db);
    return columns(tr);
}

// Runs the upgrade to the kind's required version, with scripts looked up under the Qt resource
// root ":/"; an Abort gives false, and any other exception is not caught here.
bool upgrade(Attachment& db, DatabaseKind kind)
{
    Transaction tr(db);
    try {
        ControllaVersione(tr, ":/", versionLabel(kind), requiredVersion(kind));
        return true;
    } catch (const Abort&) {
        return false;
    }
}

}  // namespace

// For each old database, round cut = 1 makes the first upgrade statement throw, cut = 2 the
// second, and so on; every round restarts from a new copy of the old file, and the loop ends on
// the first cut number the upgrade never reaches.
TEST(Upgrade, EveryStepCutAfterAnyStatementCompletesWhenRunAgain)
{
    ScopedScriptedDialog dialog;
    for (const OldDatabase& old : kOld) {
        QTemporaryDir dir;
        // original is never touched, work is recopied every round, and fresh is the schema of a
        // new installation, which every upgraded file must match.
        const QString original = dir.filePath("old.fdb"), work = dir.filePath("work.fdb"), fresh = dir.filePath("new.fdb");
        testsupport::creaDaScript(original, QStringLiteral(BRIVANTA_TEST_DATA "/") + old.fixture);
        creaDatabase(fresh, old.kind);
        const QString expected = columnsOf(fresh);
        // Starts true only so the loop is entered.
        bool cutSomewhere = true;
        for (int cut = 1; cutSomewhere; ++cut) {
            QFile::remove(work);
            ASSERT_TRUE(QFile::copy(original, work));
            auto db = Attachment::connect(work);
            int seen = 0;
            // seen counts each "aggiornamento:istruzione" point reached, so with cut = 3 two
            // statements run and the third point throws.
            faultHook() = [&](const char* point) {
                if (std::string(point) == "aggiornamento:istruzione" && ++seen == cut)
                    throw std::runtime_error("cut");
            };
            // true means the upgrade ran through without reaching the cut-th point, which ends the
            // loop after this round's checks.
            cutSomewhere = !upgrade(*db, old.kind);
            // Removed before the second run and before any later test, since the hook is shared
            // state.
            faultHook() = nullptr;
            // The second run, on the same connection, must finish from wherever the first one
            // stopped; the dialog texts show why it did not.
            if (cutSomewhere)
                ASSERT_TRUE(upgrade(*db, old.kind)) << old.fixture << " cut at " << cut << ": "
                                                    << qPrintable(dialog.texts().join(" | "));
            Transaction tr(*db);
            EXPECT_EQ(LeggiVersione(tr), requiredVersion(old.kind)) << old.fixture << " cut at " << cut;
            EXPECT_EQ(columns(tr), expected) << old.fixture << " cut at " << cut;
            // Cleared so that each round's failure message shows only that round's dialogs.
            dialog.clear();
        }
    }
}

// The file has the current schema, but its label is set back to 1.22, so the steps after 1.22 run
// on tables that already carry their changes and must leave the column list as it was.
TEST(Upgrade, AStepRunOnAnUpToDateSchemaChangesNothingButTheVersion)
{
    ScopedScriptedDialog dialog;
    QTemporaryDir dir;
    const QString file = dir.filePath("anno.fdb");
    creaDatabase(file, DatabaseKind::Anno);
    auto db = Attachment::connect(file);
    {
        Transaction tr(*db);
        // Committed so the upgrade's own transaction and columnsOf both see the lowered version.
        Statement::exec(tr, "UPDATE DUMMY SET VERSION = '1.22'");
        tr.commit();
    }
    const QString before = columnsOf(file);
    ASSERT_TRUE(upgrade(*db, DatabaseKind::Anno)) << qPrintable(dialog.texts().join(" | "));
    EXPECT_EQ(columnsOf(file), before);
}

// A 1.21-to-1.22 script whose first line is a malformed guard must abort the step instead of being
// run as a plain comment.
TEST(Upgrade, AMalformedGuardStopsTheScript)
{
    ScopedScriptedDialog dialog;
    testsupport::TempDatabase db;
    const QString folder = db.folder() + "/";
    // The minimal schema the runner reads: DUMMY holding version 1.21, one step below the target.
    db.ddl({"CREATE TABLE DUMMY (VERSION VARCHAR(10))", "INSERT INTO DUMMY VALUES ('1.21')"});
    QDir().mkpath(folder + "Sql");
    // The script is written where upgradeScriptPath places it under folder, and that same folder
    // is then passed as the script root.
    QFile f(upgradeScriptPath(folder, "Anno", "1.22"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("-- only if missing colum DUMMY.X\nALTER TABLE DUMMY ADD X INTEGER;\nUPDATE DUMMY SET VERSION = '1.22';\n");
    f.close();
    EXPECT_THROW(ControllaVersione(db.transaction(), folder, "Anno", "1.22"), Abort);
    // Still 1.21: the script's closing version update did not take effect.
    EXPECT_EQ(LeggiVersione(db.transaction()), "1.21");
}

// Both the module's open and the script runner refuse while another connection is attached; once
// it closes, the module upgrades 1.24 to 1.26 on a copy that then replaces the file.
TEST(Upgrade, RefusedWhileAnotherConnectionIsOpen)
{
    testsupport::OpenCompany w;
    const QString file = w.anno.db().name();
    // Closed so that setVersion and the later opens work on a file that no module holds.
    w.anno.CloseDatabase();
    auto setVersion = [&](const char* v) {
        auto db = Attachment::connect(file);
        Transaction tr(*db);
        Statement::exec(tr, "UPDATE DUMMY SET VERSION = ?", {QString::fromLatin1(v)});
        tr.commit();
    };
    // 1.24 is below the 1.26 the module requires, so opening it starts an upgrade.
    setVersion("1.24");
    const QString refused =
        "Attenzione! Il database Anno è in uso su altre postazioni: chiudere il programma sulle altre postazioni "
        "prima di aggiornarlo alla versione 1.26!";
    {
        // other stays attached for the whole block, which makes the file in use elsewhere.
        auto other = Attachment::connect(file);
        EXPECT_THROW(w.anno.OpenDatabase(), Abort);  // a file of this machine: the copy path
        EXPECT_TRUE(w.dialog.saw(refused));
        EXPECT_FALSE(w.anno.isConnected());
        // The refused open leaves no temporary copy under the name nomeTemporaneo gives.
        EXPECT_FALSE(QFileInfo::exists(nomeTemporaneo(file)));

        w.dialog.clear();
        auto second = Attachment::connect(file);
        Transaction tr(*second);  // the script runner itself (a server's file)
        EXPECT_THROW(ControllaVersione(tr, ":/", "Anno", "1.26"), Abort);
        EXPECT_TRUE(w.dialog.saw(refused));
        // The refused run applied nothing.
        EXPECT_EQ(LeggiVersione(tr), "1.24");
    }
    // st_ino changes when another file takes this path, which it does not do when the file is
    // rewritten in place.
    struct stat before {};
    ::stat(QFile::encodeName(file).constData(), &before);
    w.dialog.clear();
    w.anno.OpenDatabase();
    EXPECT_TRUE(w.dialog.saw("Aggiornamento del database Anno alla versione 1.26 riuscito!"));
    Transaction tr(w.anno.db());
    EXPECT_EQ(LeggiVersione(tr), "1.26");
    struct stat after {};
    ::stat(QFile::encodeName(file).constData(), &after);
    EXPECT_NE(before.st_ino, after.st_ino);  // the upgraded copy took the file's place
}

// The year stored in DUMMY.ANNO must match the file's name: a 2026.fdb holding 2025 is refused at
// open and left as it is.
TEST(YearFile, AFileHoldingAnotherYearIsRefusedAtOpen)
{
    testsupport::OpenCompany w;
    const QString file = w.anno.db().name();
    auto keptYear = [&] {
        auto db = Attachment::connect(file);
        Transaction tr(*db);
        return Statement::scalar(tr, "SELECT ANNO FROM DUMMY").toString();
    };
    EXPECT_EQ(keptYear(), "2026");  // a file without its year takes it from its name
    // Closed before ANNO is changed, so the next OpenDatabase checks it again.
    w.anno.CloseDatabase();
    {
        auto db = Attachment::connect(file);
        Transaction tr(*db);
        Statement::exec(tr, "UPDATE DUMMY SET ANNO = '2025'");
        tr.commit();
    }
    EXPECT_THROW(w.anno.OpenDatabase(), Abort);
    EXPECT_FALSE(w.anno.isConnected());
    ASSERT_FALSE(w.dialog.texts().isEmpty());
    EXPECT_TRUE(w.dialog.texts().back().startsWith(
        "ATTENZIONE! L'archivio 2026.fdb dell'azienda ACME contiene i dati dell'anno 2025 e non quelli dell'anno 2026"))
        << qPrintable(w.dialog.texts().back());
    // The refusal did not rewrite the stored year.
    EXPECT_EQ(keptYear(), "2025");
}
