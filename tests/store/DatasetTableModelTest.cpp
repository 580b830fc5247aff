/*
 * Tests that a table model over a Dataset shows the dataset's labels and Italian-formatted values,
 * sends edits through the dataset's validation, and follows append and cancel in its row count.
 * The second test checks when a stale dataset is read again. The model reads it when it connects,
 * so the calls a view makes while painting cause no reset. Marking a shown dataset stale resets
 * the model once, right away.
 */
#include "store/Dataset.h"
#include "store/DatasetTableModel.h"
#include "store/ScriptedDialog.h"
#include "store/Statement.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

using namespace store;

TEST(DatasetTableModel, ShowsFormattedRowsAndEditsThroughTheDatasetRules)
{
    testsupport::TempDatabase db;
    db.ddl({"CREATE TABLE P (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), IMPORTO NUMERIC(15,2))",
            "INSERT INTO P VALUES (1, 'Uno', 1234.5)", "INSERT INTO P VALUES (2, 'Due', -3)"});
    // The fourth argument names the table the dataset writes to. Rows come in ID order, so model
    // row 0 is ID 1 and row 1 is ID 2.
    Dataset ds("tabP", db.transaction(), "SELECT * FROM P ORDER BY ID", "P");
    ds.field("IMPORTO").setDisplayLabel("Importo");
    ds.field("IMPORTO").onValidate.connect([](Field& f) {
        if (f.asMoney() > Money::fromInt(10000))
            refuse("ATTENZIONE! Importo troppo alto!");
    });
    ds.open();
    DatasetTableModel model(ds);
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Importo"));
    // Display text groups thousands with a dot and uses a comma for decimals, so 1234.5 becomes
    // 1.234,50. The edit role drops the grouping, so the text can be typed back as is.
    EXPECT_EQ(model.data(model.index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(model.data(model.index(0, 2), Qt::EditRole).toString(), QStringLiteral("1234,50"));

    // Lets the test check with saw() which message a refusal showed while this object is in scope.
    ScopedScriptedDialog dialog;
    // 20.000,00 parses to 20000, which is above the 10000 limit. The validator refuses it, and
    // setData reports false instead of letting the refusal escape.
    EXPECT_FALSE(model.setData(model.index(1, 2), QStringLiteral("20.000,00"), Qt::EditRole));
    EXPECT_TRUE(dialog.saw(QStringLiteral("ATTENZIONE! Importo troppo alto!")));
    EXPECT_TRUE(model.setData(model.index(1, 2), QStringLiteral("7,25"), Qt::EditRole));
    ds.post();
    EXPECT_EQ(Statement::scalar(db.transaction(), "SELECT IMPORTO FROM P WHERE ID = 2"), SqlValue(Money::parse("7.25")));

    // The appended row shows up in the model at once, and cancel takes it away again.
    ds.append();
    EXPECT_EQ(model.rowCount(), 3);
    ds.cancel();
    EXPECT_EQ(model.rowCount(), 2);

    // the first value typed into a new row keeps the row
    ds.append();
    ASSERT_TRUE(model.setData(model.index(2, 0), QStringLiteral("3"), Qt::EditRole));
    ASSERT_TRUE(model.setData(model.index(2, 1), QStringLiteral("Tre"), Qt::EditRole));
    ds.post();
    EXPECT_EQ(Statement::scalar(db.transaction(), "SELECT NOME FROM P WHERE ID = 3"), SqlValue("Tre"));
}

// A view painting a dataset marked stale must not have its model reset
// under it: the rows are read when the model connects, and a dataset
// marked stale while shown is read at once.
TEST(DatasetTableModel, AStaleDatasetIsReadWhenTheModelConnectsNotWhileItPaints)
{
    testsupport::TempDatabase db;
    db.ddl({"CREATE TABLE P (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))", "INSERT INTO P VALUES (1, 'Uno')"});
    Dataset ds("tabP", db.transaction(), "SELECT * FROM P ORDER BY ID", "P");
    ds.open();
    Statement::exec(db.transaction(), "INSERT INTO P VALUES (2, 'Due')");
    // The stale mark is set before the model exists, and building the model reads the rows. That
    // is why isStale is already false on the next line.
    ds.markStale();
    DatasetTableModel model(ds);
    EXPECT_FALSE(ds.isStale());
    int resets = 0;
    // Resets are counted only from here, so the read done by the constructor does not count.
    QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, [&] { ++resets; });
    // what painting asks
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("Due"));
    EXPECT_EQ(resets, 0);

    Statement::exec(db.transaction(), "INSERT INTO P VALUES (3, 'Tre')");
    ds.markStale();  // shown: read now, before the next paint
    // One reset covers the re-read, and the rowCount that follows reads nothing more.
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(ds.isStale());
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(resets, 1);
}
