/*
 * Tests the Dataset editing cycle against a temporary database. It covers the order of dataset and
 * field events, and how post turns inserts, edits and deletes into SQL keyed by primary key. It
 * checks that a refusal from a handler or from the database leaves the row in its edit state, and
 * that NOT NULL, length and scale from the schema reach the fields. Further tests cover values
 * filled by a trigger or by defaults, ImpostaValore with unchanged values, refresh, locate on
 * several columns, and master-detail linking. Most tests use the fixture's ART and RIG rows:
 * articles 1 to 3, two RIG rows for article 1 and one for article 2.
 */
#include "store/Attachment.h"
#include "store/DatabaseCreator.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/FbError.h"
#include "store/ImpostaValore.h"
#include "store/Statement.h"
#include "support/TempDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace store;
using testsupport::TempDatabase;

namespace {

class DatasetTest : public ::testing::Test {
protected:
    // gtest builds a new fixture, and so a new TempDatabase member, for each test. Each test
    // therefore starts from these same rows.
    void SetUp() override
    {
        db.ddl({"CREATE TABLE ART (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(10) NOT NULL, "
                "DESCR VARCHAR(40), PREZZO NUMERIC(15,2), DATA DATE)",
                "CREATE TABLE RIG (ID INTEGER NOT NULL PRIMARY KEY, ART_ID INTEGER NOT NULL, QTA INTEGER)",
                "INSERT INTO ART VALUES (1, 'A1', 'Vite', 1.50, '2026-01-10')",
                "INSERT INTO ART VALUES (2, 'B2', 'Dado', 0.20, NULL)",
                "INSERT INTO ART VALUES (3, 'C3', 'Bullone', 2.00, NULL)",
                "INSERT INTO RIG VALUES (10, 1, 5)", "INSERT INTO RIG VALUES (11, 1, 7)",
                "INSERT INTO RIG VALUES (12, 2, 9)"});
    }

    // Reads the single value of a scalar query as an integer, for the COUNT(*) checks.
    int64_t count(const char* sql) { return Statement::scalar(db.transaction(), sql).toInt(); }

    TempDatabase db;
};

// Hooks every dataset event, plus the validate and change events of DESCR alone, to push the
// event's name onto log. A test can then compare the whole sequence of calls.
void logTo(Dataset& ds, std::vector<std::string>& log)
{
    // The inner handler keeps the pointer what, not a copy of the text, so what must be a string
    // literal that outlives the connection.
    auto add = [&log](const char* what) { return [&log, what](Dataset&) { log.push_back(what); }; };
    ds.beforeInsert.connect(add("beforeInsert"));
    ds.onNewRecord.connect(add("newRecord"));
    ds.afterInsert.connect(add("afterInsert"));
    ds.beforeEdit.connect(add("beforeEdit"));
    ds.afterEdit.connect(add("afterEdit"));
    ds.beforePost.connect(add("beforePost"));
    ds.afterPost.connect(add("afterPost"));
    ds.beforeDelete.connect(add("beforeDelete"));
    ds.afterDelete.connect(add("afterDelete"));
    ds.beforeCancel.connect(add("beforeCancel"));
    ds.afterCancel.connect(add("afterCancel"));
    ds.field("DESCR").onValidate.connect([&log](Field&) { log.push_back("validate"); });
    ds.field("DESCR").onChange.connect([&log](Field&) { log.push_back("change"); });
}

}  // namespace

TEST_F(DatasetTest, EventsFireInTheOrderOfADataAwareApplication)
{
    Dataset art("tabArt", db.transaction(), "SELECT * FROM ART ORDER BY ID", "ART");
    std::vector<std::string> log;
    logTo(art, log);
    // Fills the key and the required CODICE so the appended row can be posted. These writes are
    // not logged, because logTo watches only DESCR.
    art.onNewRecord.connect([](Dataset& ds) {
        ds.field("ID").setValue(4);
        ds.field("CODICE").setValue("D4");
    });
    art.open();

    art.append();
    EXPECT_FALSE(art.modified());  // what the new-row handler wrote does not count
    art.field("DESCR").setValue("Rondella");
    EXPECT_TRUE(art.modified());
    art.post();
    art.edit();
    art.field("DESCR").setValue("Rondella piana");
    art.post();
    art.edit();
    art.cancel();
    // The current row is still the posted ID 4, so remove deletes it, and the table ends with no
    // row of ID 4.
    art.remove();
    // validate and change appear only around the two DESCR writes, each time before the post
    // events of that edit.
    const std::vector<std::string> expected = {
        "beforeInsert", "newRecord", "afterInsert", "validate", "change", "beforePost", "afterPost",
        "beforeEdit", "afterEdit", "validate", "change", "beforePost", "afterPost",
        "beforeEdit", "afterEdit", "beforeCancel", "afterCancel", "beforeDelete", "afterDelete"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ART WHERE ID = 4"), 0);
}

TEST_F(DatasetTest, PostWritesInsertUpdateDeleteByPrimaryKey)
{
    Dataset art("tabArt", db.transaction(), "SELECT ID, CODICE, DESCR, PREZZO, DATA FROM ART ORDER BY ID", "ART");
    art.open();
    ASSERT_EQ(art.recordCount(), 3);
    art.append();
    art.field("ID").setValue(9);
    art.field("CODICE").setValue("Z9");
    // Italian text input: 1.234,56 is stored as 1234.56, and 31/12/2026 is read day first.
    art.field("PREZZO").setText("1.234,56");
    art.field("DATA").setText("31/12/2026");
    art.post();
    EXPECT_EQ(Statement::scalar(db.transaction(), "SELECT PREZZO FROM ART WHERE ID = 9"), SqlValue(Money::parse("1234.56")));

    // locate makes B2 (ID 2) current, so the edit and post that follow update only that row, found
    // by its key.
    ASSERT_TRUE(art.locate("CODICE", "B2"));
    art.edit();
    art.field("DESCR").setValue("Dado M6");
    art.post();
    EXPECT_EQ(Statement::scalar(db.transaction(), "SELECT DESCR FROM ART WHERE ID = 2"), SqlValue("Dado M6"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ART WHERE DESCR = 'Vite'"), 1);  // other rows untouched

    ASSERT_TRUE(art.locate("ID", 1));
    // Deleting ID 1 leaves IDs 2, 3 and the inserted 9. That is three rows in the table and three
    // in the dataset.
    art.remove();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ART"), 3);
    EXPECT_EQ(art.recordCount(), 3);
}

TEST_F(DatasetTest, RefusalsKeepTheRowAsItWasBeingEdited)
{
    Dataset art("tabArt", db.transaction(), "SELECT * FROM ART ORDER BY ID", "ART");
    art.field("PREZZO").onValidate.connect([](Field& f) {
        if (f.asMoney().isNegative())
            refuse("ATTENZIONE! Prezzo negativo!");
    });
    art.beforePost.connect([](Dataset& ds) {
        if (ds.field("DESCR").asString().isEmpty())
            refuse("ATTENZIONE! Descrizione obbligatoria!");
    });
    art.open();
    art.edit();
    art.field("PREZZO").setText("3,75");
    // The validator's Abort escapes setValue, and the field goes back to 3,75, the value it held
    // before the call.
    EXPECT_THROW(art.field("PREZZO").setValue(Money::parse("-1")), Abort);
    EXPECT_EQ(art.field("PREZZO").asMoney(), Money::parse("3.75"));  // the old value is back
    art.field("DESCR").clear();
    art.field("DATA").setValue(QDate(2026, 5, 1));
    // The beforePost refusal keeps state Edit and keeps every value typed so far, including DATA
    // set after the failed setValue. Nothing reaches the table.
    EXPECT_THROW(art.post(), Abort);
    EXPECT_EQ(art.state(), DatasetState::Edit);
    EXPECT_EQ(art.field("PREZZO").asMoney(), Money::parse("3.75"));
    EXPECT_EQ(art.field("DATA").asDate(), QDate(2026, 5, 1));
    EXPECT_TRUE(art.field("DESCR").isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ART WHERE PREZZO = 3.75"), 0);

    art.field("DESCR").setValue("Vite M4");
    art.post();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ART WHERE PREZZO = 3.75"), 1);

    // a database refusal (duplicate key, text too long) also leaves the row in edit
    art.append();
    art.field("ID").setValue(1);
    art.field("CODICE").setValue("DUP");
    art.field("DESCR").setValue("x");
    // ID 1 already exists, so the database refuses the insert with FbError, and the dataset stays
    // in Insert with its values.
    EXPECT_THROW(art.post(), FbError);
    EXPECT_EQ(art.state(), DatasetState::Insert);
    EXPECT_EQ(art.field("CODICE").asString(), QStringLiteral("DUP"));
    // TROPPO LUNGO has 12 characters against CODICE's VARCHAR(10). The dataset refuses it with
    // DatasetError rather than a database FbError.
    EXPECT_THROW(art.field("CODICE").setValue("TROPPO LUNGO"), DatasetError);
    // Cancelling the refused insert leaves the three rows ART still holds.
    art.cancel();
    EXPECT_EQ(art.recordCount(), 3);
}

TEST_F(DatasetTest, RequiredFieldsComeFromTheSchema)
{
    Dataset art("tabArt", db.transaction(), "SELECT * FROM ART", "ART");
    art.open();
    // required comes from NOT NULL, size from VARCHAR(10), and decimals and the Money type from
    // NUMERIC(15,2).
    EXPECT_TRUE(art.field("CODICE").required());
    EXPECT_FALSE(art.field("DESCR").required());
    EXPECT_EQ(art.field("CODICE").size(), 10);
    EXPECT_EQ(art.field("PREZZO").decimals(), 2);
    EXPECT_EQ(art.field("PREZZO").type(), FieldType::Money);
    art.append();
    art.field("ID").setValue(7);
    try {
        // CODICE is still null, so post fails with a message naming the field, and the row stays
        // in Insert.
        art.post();
        FAIL();
    } catch (const DatasetError& e) {
        EXPECT_STREQ(e.what(), "Il campo 'CODICE' deve avere un valore.");
    }
    EXPECT_EQ(art.state(), DatasetState::Insert);
}

TEST(DatasetDatabaseFilled, ANewRowTakesBackWhatTheDatabaseFilled)
{
    // The register's ID comes from a trigger, its flags from defaults.
    QTemporaryDir dir;
    // Builds a whole database of the given kind on a temporary path, and this test then works on
    // it through its own attachment and transaction.
    creaDatabase(dir.filePath("2026.fdb"), DatabaseKind::Anno);
    auto att = Attachment::connect(dir.filePath("2026.fdb"));
    Transaction tr(*att);
    Dataset parties("tabAnagrafica", tr, "SELECT * FROM ANAGRAFICA ORDER BY ID", "ANAGRAFICA");
    parties.open();
    // ID is not required even though the row is edited by it later, because the database fills it.
    // Post must read the row back to see ID 1 and the defaults S and 1.
    EXPECT_FALSE(parties.field("ID").required());
    EXPECT_TRUE(parties.field("RAGIONE").required());
    parties.append();
    parties.field("RAGIONE").setValue(QStringLiteral("Rossi S.r.l."));
    parties.post();
    EXPECT_EQ(parties.field("ID").asInteger(), 1);
    EXPECT_EQ(parties.field("ALL_IVA").asString(), "S");
    EXPECT_EQ(parties.field("LISTINO").asString(), "1");

    parties.edit();  // the row in memory carries its key: the edit finds it
    parties.field("CITTA").setValue(QStringLiteral("Padova"));
    parties.post();
    EXPECT_EQ(Statement::scalar(tr, "SELECT CITTA FROM ANAGRAFICA WHERE ID = 1"), SqlValue("Padova"));
}

TEST_F(DatasetTest, ImpostaValoreOfAnUnchangedValueLeavesTheRowAlone)
{
    Dataset art("tabArt", db.transaction(), "SELECT * FROM ART ORDER BY ID", "ART");
    int changes = 0;
    art.field("DESCR").onChange.connect([&](Field&) { ++changes; });
    art.field("PREZZO").onChange.connect([&](Field&) { ++changes; });
    art.open();
    // Each value equals what row ID 1 already holds (1.5 equals the stored 1.50). So the dataset
    // stays in Browse and no onChange fires.
    ImpostaValore(art.field("DESCR"), QStringLiteral("Vite"));
    ImpostaValore(art.field("PREZZO"), Money::parse("1.5"));
    ImpostaValore(art.field("ID"), 1);
    ImpostaValore(art.field("DATA"), QDate(2026, 1, 10));
    EXPECT_EQ(art.state(), DatasetState::Browse);
    EXPECT_EQ(changes, 0);

    // A different price puts the row in Edit and fires onChange once. Setting the same 1.6 again
    // fires nothing more.
    ImpostaValore(art.field("PREZZO"), Money::parse("1.6"));
    EXPECT_EQ(art.state(), DatasetState::Edit);
    EXPECT_EQ(changes, 1);
    ImpostaValore(art.field("PREZZO"), Money::parse("1.6"));
    EXPECT_EQ(changes, 1);
}

TEST_F(DatasetTest, RefreshStaysOnTheCurrentRowAndSeesNewRows)
{
    Dataset art("tabArt", db.transaction(), "SELECT * FROM ART ORDER BY CODICE", "ART");
    art.open();
    ASSERT_TRUE(art.locate("CODICE", "B2"));
    Statement::exec(db.transaction(), "INSERT INTO ART (ID, CODICE) VALUES (5, 'A0')");
    // The new A0 sorts first, so the order is A0, A1, B2, C3. Refresh follows B2 from recNo 1 to
    // recNo 2, counting from 0, instead of keeping the old position.
    art.refresh();
    EXPECT_EQ(art.recordCount(), 4);
    EXPECT_EQ(art.field("CODICE").asString(), QStringLiteral("B2"));
    EXPECT_EQ(art.recNo(), 2);
}

TEST_F(DatasetTest, LocateByOneOrMoreColumns)
{
    // Without a table name this dataset is read-only, as the edit at the end of this block checks.
    Dataset art("qArt", db.transaction(), "SELECT * FROM ART ORDER BY ID");
    art.open();
    EXPECT_TRUE(art.locate({"CODICE", "DESCR"}, {QStringLiteral("C3"), QStringLiteral("Bullone")}));
    EXPECT_EQ(art.field("ID").asInteger(), 3);
    EXPECT_FALSE(art.locate({"CODICE", "DESCR"}, {QStringLiteral("C3"), QStringLiteral("Dado")}));
    EXPECT_EQ(art.field("ID").asInteger(), 3);  // a failed locate does not move
    // With case ignored and a partial key, da matches Dado, ID 2.
    EXPECT_TRUE(art.locate({"DESCR"}, {QStringLiteral("da")}, {.caseInsensitive = true, .partialKey = true}));
    EXPECT_EQ(art.field("ID").asInteger(), 2);
    EXPECT_TRUE(art.locate("PREZZO", Money::parse("1.5")));
    // A null SqlValue matches a null DATA. IDs 2 and 3 have one, and the first in ID order is ID
    // 2.
    EXPECT_TRUE(art.locate("DATA", SqlValue()));
    EXPECT_EQ(art.field("ID").asInteger(), 2);
    EXPECT_THROW(art.edit(), DatasetError);  // a query without table is read-only

    // an untouched new row before the target goes away as the search begins
    Dataset tab("tabArt", db.transaction(), "SELECT * FROM ART ORDER BY ID", "ART");
    tab.open();
    tab.insert();
    EXPECT_TRUE(tab.locate("CODICE", QStringLiteral("B2")));
    EXPECT_EQ(tab.field("ID").asInteger(), 2);
}

TEST_F(DatasetTest, DetailFollowsItsMasterAndTakesItsKey)
{
    Dataset art("tabArt", db.transaction(), "SELECT * FROM ART ORDER BY ID", "ART");
    Dataset rig("tabRig", db.transaction(), "SELECT * FROM RIG WHERE ART_ID = :ART_ID ORDER BY ID", "RIG");
    // Binds the detail's ART_ID parameter to the master's ID. Opening or moving the master
    // re-reads the detail for the master's current row.
    rig.setMaster(&art, {{"ART_ID", "ID"}});
    art.open();
    // Article 1 has RIG rows 10 and 11. Moving to article 2 leaves only row 12, with QTA 9.
    EXPECT_EQ(rig.recordCount(), 2);
    art.next();
    EXPECT_EQ(rig.recordCount(), 1);
    EXPECT_EQ(rig.field("QTA").asInteger(), 9);
    // The appended detail row takes ART_ID 2 from the master, so only ID needs setting before
    // post.
    rig.append();
    rig.field("ID").setValue(20);
    rig.post();
    EXPECT_EQ(count("SELECT COUNT(*) FROM RIG WHERE ART_ID = 2"), 2);
    art.next();
    // Article 3 has no RIG rows, and closing the master closes the detail too.
    EXPECT_TRUE(rig.isEmpty());
    art.close();
    EXPECT_FALSE(rig.isOpen());
}
