/*
 * Tests ControllaVersione, which compares the version stored in DUMMY with the required one and
 * runs upgrade scripts found under the Sql folder, and splitSqlScript, which cuts script text into
 * statements. The fixture builds a scratch database with only DUMMY, writes scripts at the paths
 * given by upgradeScriptPath and turns Abort into false. A scripted dialog records every message.
 * A script must set the version itself; when it fails or is missing, the earlier version is kept
 * whole.
 */
#include "store/Dialog.h"
#include "store/SchemaVersion.h"
#include "store/ScriptedDialog.h"
#include "store/SqlScript.h"
#include "store/Statement.h"
#include "support/TempDatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace store;

namespace {

class SchemaVersionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Upgrade scripts are looked up under prog/Sql inside the scratch database's folder.
        folder = db.folder() + "/prog/";
        QDir().mkpath(folder + "Sql");
        db.ddl({"CREATE TABLE DUMMY (VERSION VARCHAR(10))"});
    }
    void setVersion(const char* v)
    {
        // DUMMY holds a single row: it is cleared, refilled and committed, for example with
        // setVersion("1.20").
        Statement::exec(db.transaction(), "DELETE FROM DUMMY");
        Statement::exec(db.transaction(), "INSERT INTO DUMMY VALUES (?)", {QString::fromLatin1(v)});
        db.transaction().commit();
    }
    void script(const char* target, const QByteArray& text)
    {
        // Script that reaches `target` for kind Anno; the file is closed when f goes out of scope,
        // before check runs.
        QFile f(upgradeScriptPath(folder, "Anno", QString::fromLatin1(target)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    bool check() 
    {
        try {
            // The required version is always Anno 1.22; an Abort means the open was stopped.
            ControllaVersione(db.transaction(), folder, "Anno", "1.22");
            return true;
        } catch (const Abort&) {
            return false;
        }
    }
    QString version() { return LeggiVersione(db.transaction()); }

    testsupport::TempDatabase db;
    QString folder;
    ScopedScriptedDialog dialog;
};

}  // namespace

TEST_F(SchemaVersionTest, OlderMinorRunsEachScriptInOrder)
{
    setVersion("1.20");
    // One script per minor step, run as 1.21 then 1.22; the second uses CRLF line ends and must
    // split the same way.
    script("1.21", "CREATE TABLE T21 (A INTEGER);\nUPDATE DUMMY SET VERSION = '1.21';\n");
    script("1.22", "CREATE TABLE T22 (A INTEGER);\r\nUPDATE DUMMY SET VERSION = '1.22';\r\n");
    EXPECT_TRUE(check());
    EXPECT_EQ(dialog.texts(), (QStringList{"Aggiornamento del database Anno alla versione 1.21 riuscito!",
                                          "Aggiornamento del database Anno alla versione 1.22 riuscito!"}));
    EXPECT_FALSE(db.transaction().isActive());  // the check ends the transaction it started
    EXPECT_EQ(version(), "1.22");
}

TEST_F(SchemaVersionTest, NewerOrOtherMajorVersionsStopTheOpen)
{
    // 1.99 is newer than 1.22, so the program is outdated. 2.01 has another major version, so the
    // message asks for 2.00 first.
    setVersion("1.99");
    EXPECT_FALSE(check());
    setVersion("2.01");
    EXPECT_FALSE(check());
    EXPECT_EQ(dialog.texts(), (QStringList{"Trovato database Anno versione 1.99! È necessario aggiornare il programma!",
                                          "Aggiornare il database Anno alla versione 2.00 prima di continuare!"}));
}

TEST_F(SchemaVersionTest, SetTermScriptSendsTheBodyAsOneStatement)
{
    setVersion("1.21");
    // Between the two SET TERM lines the procedure body, with its inner semicolons, is one
    // statement ending at ^; the last statement may have blanks around it.
    script("1.22",
           "SET TERM ^ ;\n"
           "CREATE PROCEDURE DOPPIO (X INTEGER) RETURNS (Y INTEGER) AS\n"
           "BEGIN\n"
           "  Y = X * 2;\n"
           "  SUSPEND;\n"
           "END^\n"
           "SET TERM ; ^\n"
           "  UPDATE DUMMY SET VERSION = '1.22';  \n");
    EXPECT_TRUE(check());
    // DOPPIO(21) returns 42, so the procedure exists after the upgrade.
    EXPECT_EQ(Statement::scalar(db.transaction(), "SELECT Y FROM DOPPIO(21)"), SqlValue(42));
}

TEST_F(SchemaVersionTest, FailuresKeepThePreviousVersionWhole)
{
    setVersion("1.21");
    script("1.22", "CREATE TABLE T22 (A INTEGER);\n");  // forgets the version
    EXPECT_FALSE(check());
    EXPECT_EQ(version(), "1.21");

    setVersion("1.21");
    // The third statement fails after DUMMY has changed; the single 1.21 row shows the insert and
    // the update were undone as well.
    script("1.22", "INSERT INTO DUMMY VALUES ('x');\nUPDATE DUMMY SET VERSION = '1.22';\nSELECT * FROM NON_ESISTE;\n");
    EXPECT_FALSE(check());
    EXPECT_EQ(Statement::scalar(db.transaction(), "SELECT LIST(VERSION) FROM DUMMY"), SqlValue("1.21"));

    // Without a script file the check stops with a message naming the path it looked for.
    QFile::remove(upgradeScriptPath(folder, "Anno", "1.22"));
    EXPECT_FALSE(check());
    const QString failure = "Errore nell'aggiornamento del database Anno alla versione 1.22! Aggiornare manualmente prima di continuare!";
    // Three failed checks give three messages: the forgotten version, the failed statement after
    // the common text, and the missing file.
    ASSERT_EQ(dialog.texts().size(), 3);
    EXPECT_EQ(dialog.texts()[0], failure);
    EXPECT_TRUE(dialog.texts()[1].startsWith(failure + "\nIstruzione non eseguita:\nSELECT * FROM NON_ESISTE\n"))
        << qPrintable(dialog.texts()[1]);
    EXPECT_EQ(dialog.texts()[2], "Non trovo il file " + upgradeScriptPath(folder, "Anno", "1.22")
                                     + ", aggiornare il database Anno alla versione 1.22 manualmente prima di continuare!");
}

TEST_F(SchemaVersionTest, ScriptsCommitTheirDefinitionsAndTheirOwnCommitLines)
{
    // A column added and then filled; a COMMIT in the middle ends the
    // script's own transaction, and the script goes on after it.
    setVersion("1.21");
    // CLIENTI starts with row 1, before the script adds its column.
    db.ddl({"CREATE TABLE CLIENTI (ID INTEGER)", "INSERT INTO CLIENTI VALUES (1)"});
    script("1.22",
           "ALTER TABLE CLIENTI ADD NAZIONE VARCHAR(3);\n"
           "UPDATE CLIENTI SET NAZIONE = 'IT';\n"
           "COMMIT;\n"
           "INSERT INTO CLIENTI VALUES (2, 'FR');\n"
           "commit work;\n"
           "UPDATE DUMMY SET VERSION = '1.22';\n");
    EXPECT_TRUE(check()) << qPrintable(dialog.texts().join(" | "));
    EXPECT_EQ(version(), "1.22");
    // IT,FR in ID order: the update before COMMIT and the insert after it both persisted.
    EXPECT_EQ(Statement::scalar(db.transaction(), "SELECT LIST(NAZIONE, ',') FROM (SELECT NAZIONE FROM CLIENTI ORDER BY ID)"),
              SqlValue("IT,FR"));
    db.transaction().rollback();  // the transaction the script used is still sound
}

TEST(StatementControl, TransactionControlIsRefusedOutsideScripts)
{
    testsupport::TempDatabase db;
    // Building a Statement with transaction control throws std::invalid_argument, while an
    // ordinary query still runs.
    for (const char* sql : {"COMMIT", "ROLLBACK", "SET TRANSACTION", "SAVEPOINT S1"})
        EXPECT_THROW(Statement(db.transaction(), sql), std::invalid_argument) << sql;
    EXPECT_NO_THROW(Statement::scalar(db.transaction(), "SELECT 1 FROM RDB$DATABASE"));
}

TEST_F(SchemaVersionTest, UnreadableVersionStopsWithAClearMessage)
{
    // Without DUMMY the version cannot be read, and exactly one message explains this.
    db.ddl({"DROP TABLE DUMMY"});
    EXPECT_FALSE(check());
    ASSERT_EQ(dialog.shown().size(), 1u);
    EXPECT_TRUE(dialog.texts().front().startsWith("ATTENZIONE! Impossibile leggere la versione del database Anno"));
}

TEST(SqlScript, SplitsOnTheTerminatorAndDropsAnUnterminatedTail)
{
    // Expected result: the first statement loses its outer blanks and carriage returns, the !!
    // block keeps its inner indentation, and D is dropped because it has no terminator.
    const QStringList got = splitSqlScript("  SELECT 1\r\n FROM X;\r\n\r\nset term !! ;\nA\n  B!\nSET TERM ;!\nC;\nD");
    EXPECT_EQ(got, (QStringList{"SELECT 1\nFROM X", "A\n  B", "C"}));
}
