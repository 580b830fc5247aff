/*
 * Exports a dataset to an xlsx file with shell::esportaXls, then has LibreOffice convert the file
 * to CSV and checks the result. Display labels become the header, a hidden field is left out,
 * NULLs come back as empty cells, and numbers and dates come back formatted.
 */
#include "shell/EsportaXls.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "support/TempDatabase.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace store;

TEST(EsportaXls, LibreOfficeReadsBackTheGridsRowsAndValues)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) {
        // under CI a missing LibreOffice is a broken set-up, not a pass
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "soffice is not installed and CI is set";
        GTEST_SKIP() << "soffice not installed";
    }
    testsupport::TempDatabase db;
    db.ddl({"CREATE TABLE A (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30), IMPORTO NUMERIC(15,2), DATA DATE)",
            "INSERT INTO A VALUES (1, 'Caffè & Co', 1234.5, '2026-03-31')",
            "INSERT INTO A VALUES (2, NULL, -0.25, NULL)"});
    // ID is hidden, so only NOME, IMPORTO and DATA are exported, with NOME under its display
    // label.
    Dataset ds("tabA", db.transaction(), "SELECT * FROM A ORDER BY ID", "A");
    ds.field("NOME").setDisplayLabel("Ragione sociale");
    ds.field("ID").setVisible(false);
    ds.open();
    const QString xlsx = db.folder() + "/export.xlsx";
    shell::esportaXls(ds, xlsx);

    QProcess p;
    // UTF-8, cells as the spreadsheet shows them
    p.start(soffice, {"--headless", "-env:UserInstallation=file://" + db.folder() + "/profile", "--convert-to",
                      "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true",
                      "--outdir", db.folder(), xlsx});
    // Allows LibreOffice up to 120 seconds for the conversion.
    ASSERT_TRUE(p.waitForFinished(120000));
    QFile csv(db.folder() + "/export.csv");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << "LibreOffice made no CSV";
    const QStringList lines = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].trimmed(), "Ragione sociale,IMPORTO,DATA");
    // 1234.5 comes back as "1,234.50" in quotes because the formatted cell holds a comma; row 2's
    // NULL name and NULL date become the empty first and last cells.
    EXPECT_EQ(lines[1].trimmed(), "Caffè & Co,\"1,234.50\",31/03/2026");
    EXPECT_EQ(lines[2].trimmed(), ",-0.25,");
}
