/*
 * Tests the Statement and Transaction layer directly on Firebird. It checks that each column type
 * round-trips through parameters, with accented text, a long text blob and nulls. It also checks
 * that hostile text stays a plain value, that commit and rollback retaining keep the transaction
 * active, and that a row held by one attachment gives the other an immediate lock conflict. Errors
 * are checked for the server's message and codes. Each test creates its own TempDatabase.
 */
#include "store/FbError.h"
#include "store/Statement.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

using namespace store;
using testsupport::TempDatabase;

namespace {

// One column of each type. The value list in the round-trip test follows this column order.
const char* kAllTypes =
    "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, S SMALLINT, B BIGINT, N2 NUMERIC(15,2), "
    "N3 NUMERIC(18,3), D4 DECIMAL(18,4), C CHAR(5), V VARCHAR(40), DT DATE, TS TIMESTAMP, "
    "M BLOB SUB_TYPE TEXT)";

}  // namespace

TEST(Firebird, EveryColumnTypeRoundTripsWithAccentsAndNulls)
{
    TempDatabase db;
    db.ddl({kAllTypes});
    auto& tr = db.transaction();
    const QString accents = QStringLiteral("Perché è già così € «ok»");
    // 70000 euro signs plus fine go into the text blob M, checking that long multi-byte text comes
    // back whole.
    const QString longMemo = QString(70000, QChar(0x20AC)) + QStringLiteral("fine");
    const std::vector<SqlValue> full = {
        1, int64_t(-32000), int64_t(9000000000000LL), Money::parse("-12345678901.25"),
        Money::parse("1.125"), Money::parse("0.0001"), QStringLiteral("àè"), accents,
        QDate(2026, 12, 31), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 678)), longMemo};
    Statement::exec(tr, "INSERT INTO T VALUES (?,?,?,?,?,?,?,?,?,?,?)", full);
    // A row of nulls except for ID, which is NOT NULL and is set to 2.
    std::vector<SqlValue> nulls(full.size());
    nulls[0] = 2;
    Statement::exec(tr, "INSERT INTO T VALUES (?,?,?,?,?,?,?,?,?,?,?)", nulls);
    tr.commit();

    Statement q(tr, "SELECT * FROM T ORDER BY ID");
    ASSERT_TRUE(q.fetch());
    // Values come back in table order, so column i is compared with full[i] and a failure names
    // the column.
    for (int i = 0; i < q.columnCount(); ++i)
        EXPECT_EQ(q.value(i), full[size_t(i)]) << q.column(i).name.toStdString();
    // Column 3 is N2, NUMERIC(15,2), and column 7 is V, VARCHAR(40).
    EXPECT_EQ(q.column(3).type, ColumnType::Numeric);
    EXPECT_EQ(q.column(3).scale, 2);
    EXPECT_EQ(q.column(7).length, 40);
    ASSERT_TRUE(q.fetch());
    for (int i = 1; i < q.columnCount(); ++i)
        EXPECT_TRUE(q.value(i).isNull()) << q.column(i).name.toStdString();
    EXPECT_FALSE(q.fetch());
}

TEST(Firebird, ValuesTravelOnlyAsParameters)
{
    TempDatabase db;
    db.ddl({"CREATE TABLE P (ID INTEGER NOT NULL PRIMARY KEY, V VARCHAR(60))"});
    auto& tr = db.transaction();
    const QString hostile = QStringLiteral("x'); DELETE FROM P; --");
    // The text travels as a parameter, so it is stored and found exactly, and the table still
    // holds one row.
    Statement::exec(tr, "INSERT INTO P VALUES (?, ?)", {1, hostile});
    EXPECT_EQ(Statement::scalar(tr, "SELECT V FROM P WHERE V = ?", {hostile}), SqlValue(hostile));
    EXPECT_EQ(Statement::scalar(tr, "SELECT COUNT(*) FROM P"), SqlValue(1));
}

TEST(Firebird, CommitRetainingKeepsAnOpenCursorRollbackRetainingDropsRows)
{
    TempDatabase db;
    db.ddl({"CREATE TABLE R (ID INTEGER NOT NULL PRIMARY KEY)"});
    auto& tr = db.transaction();
    for (int i = 1; i <= 5; ++i)
        Statement::exec(tr, "INSERT INTO R VALUES (?)", {i});
    Statement cursor(tr, "SELECT ID FROM R ORDER BY ID");
    ASSERT_TRUE(cursor.fetch());
    // The cursor opened before commitRetaining keeps reading rows 2 to 5, five rows in all.
    tr.commitRetaining();
    EXPECT_TRUE(tr.isActive());
    int seen = 1;
    while (cursor.fetch())
        ++seen;
    EXPECT_EQ(seen, 5);

    Statement::exec(tr, "INSERT INTO R VALUES (6)");
    // Row 6 is undone but the transaction stays active, so the count is back to 5.
    tr.rollbackRetaining();
    EXPECT_TRUE(tr.isActive());
    EXPECT_EQ(Statement::scalar(tr, "SELECT COUNT(*) FROM R"), SqlValue(5));
}

TEST(Firebird, HeldRowGivesALockConflictToTheOtherAttachment)
{
    TempDatabase db;
    db.ddl({"CREATE TABLE K (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER)", "INSERT INTO K VALUES (1, 0)"});
    auto other = db.connectAgain();
    Transaction otherTr(*other);
    // The first attachment's transaction now holds row 1 updated and uncommitted.
    Statement::exec(db.transaction(), "UPDATE K SET N = N + 1 WHERE ID = 1");
    try {
        Statement::exec(otherTr, "UPDATE K SET N = N + 1 WHERE ID = 1");
        FAIL() << "the second update should not wait";
    } catch (const FbError& e) {
        EXPECT_TRUE(e.isLockConflict());
        EXPECT_TRUE(isLockConflict(e));
        EXPECT_EQ(e.sqlCode(), -913);
        EXPECT_GE(e.codes().size(), 2u);
    }
    // Once the other transaction rolls back and the first commits, the second update goes through,
    // and N is 0 + 1 + 1 = 2.
    otherTr.rollback();
    db.transaction().commit();
    Statement::exec(otherTr, "UPDATE K SET N = N + 1 WHERE ID = 1");
    otherTr.commit();
    EXPECT_EQ(Statement::scalar(db.transaction(), "SELECT N FROM K"), SqlValue(2));
}

TEST(Firebird, ErrorsCarryTheServersMessageAndCodes)
{
    TempDatabase db;
    try {
        // The constructor itself throws for the unknown table.
        Statement s(db.transaction(), "SELECT * FROM NON_ESISTE");
        FAIL();
    } catch (const FbError& e) {
        EXPECT_FALSE(e.isLockConflict());
        EXPECT_EQ(e.sqlCode(), -204);
        EXPECT_TRUE(e.message().contains("NON_ESISTE"));
        EXPECT_TRUE(e.hasCode(335544569));  // dynamic SQL error
    }
    db.ddl({"CREATE TABLE S (V VARCHAR(3))"});
    // troppo has 6 characters for a VARCHAR(3) column, so the server refuses the insert.
    EXPECT_THROW(Statement::exec(db.transaction(), "INSERT INTO S VALUES (?)", {QStringLiteral("troppo")}), FbError);
}

TEST(Firebird, SeveralTransactionsOnOneAttachmentAreIndependent)
{
    TempDatabase db;
    db.ddl({"CREATE TABLE X (ID INTEGER NOT NULL PRIMARY KEY)"});
    // A second transaction on the same attachment: its committed row 2 stays, while row 1 is lost
    // with the other's rollback. LIST(ID) therefore gives the text 2.
    Transaction second(db.attachment());
    Statement::exec(db.transaction(), "INSERT INTO X VALUES (1)");
    Statement::exec(second, "INSERT INTO X VALUES (2)");
    second.commit();
    db.transaction().rollback();
    EXPECT_EQ(Statement::scalar(second, "SELECT LIST(ID) FROM X"), SqlValue("2"));
}
