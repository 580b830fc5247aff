// The plans of the hot queries of a year, read from the engine once the
// index statistics are current: a later change to the schema or to a query
// cannot silently lose an index.
#include "store/Attachment.h"
#include "store/DatabaseCreator.h"
#include "store/StatisticheIndici.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace store;

namespace {

// 2,000 articles with 10 document lines each (a few sub-lines), 200
// accounts with 20,000 journal rows over 5,000 entries spread on the year.
void riempi(Attachment& db)
{
    Transaction tr(db);
    // One EXECUTE BLOCK fills everything in a single statement. TABGEN alternates GENERE C and B,
    // and every 50th TABRIG line points to the line before it through TRIG_ID. MOVRIG alternates D
    // and A, giving 100 rows per account and 4 per entry.
    Statement::exec(tr, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                        "WHILE (I <= 2000) DO BEGIN "
                        "  INSERT INTO ARTICO (ART_COD, \"DESC\") VALUES ('A' || :I, 'Articolo'); "
                        "  INSERT INTO TABGEN (ID, GENERE, TIPO, NUMERO, DATA) "
                        "    VALUES (:I, IIF(MOD(:I, 2) = 0, 'C', 'B'), 'XX', :I, DATEADD(MOD(:I, 365) DAY TO DATE '2026-01-01')); "
                        "  I = I + 1; END "
                        "I = 1; WHILE (I <= 20000) DO BEGIN "
                        "  INSERT INTO TABRIG (ID, TGEN_ID, ART_COD, QTA, PRE, TRIG_ID) "
                        "    VALUES (:I, MOD(:I, 2000) + 1, 'A' || (MOD(:I * 7, 2000) + 1), 2, 3.5, IIF(MOD(:I, 50) = 0, :I - 1, NULL)); "
                        "  I = I + 1; END "
                        "I = 1; WHILE (I <= 200) DO BEGIN "
                        "  INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES ('AT.01.' || LPAD(:I, 6, '0'), 'Conto', 'AT', 'P'); "
                        "  I = I + 1; END "
                        "I = 1; WHILE (I <= 5000) DO BEGIN "
                        "  INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG, CAUSALE) "
                        "    VALUES (:I, :I, DATEADD(MOD(:I, 365) DAY TO DATE '2026-01-01'), '01'); "
                        "  I = I + 1; END "
                        "I = 1; WHILE (I <= 20000) DO BEGIN "
                        "  INSERT INTO MOVRIG (ID, MGEN_ID, NUM_CONTO, D_A, IMPORTO, IMPORTO_VAL) "
                        "    VALUES (:I, MOD(:I, 5000) + 1, 'AT.01.' || LPAD(MOD(:I, 200) + 1, 6, '0'), "
                        "            IIF(MOD(:I, 2) = 0, 'D', 'A'), 10, 10); "
                        "  I = I + 1; END "
                        "END");
    tr.commit();
}

// Builds a Statement on the query and returns the plan text, in which the cases look for index and
// table names.
QString piano(Transaction& tr, const char* sql) { return Statement(tr, QString::fromLatin1(sql)).plan(); }

}  // namespace

TEST(Piani, StatisticsComputedWhenStaleAndHotQueriesKeepTheirIndexes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("2026.fdb");
    creaDatabase(path, DatabaseKind::Anno);
    auto db = Attachment::connect(path);
    riempi(*db);
    // every index was built on an empty table: stale, then current
    EXPECT_TRUE(StatisticheIndici::aggiorna(*db).ricalcolate);
    EXPECT_FALSE(StatisticheIndici::aggiorna(*db).ricalcolate);
    {
        Transaction tr(*db);
        // RIGHE is above 40,000; riempi wrote 49,200 rows in all (2,000 + 2,000 + 20,000 + 200 +
        // 5,000 + 20,000).
        EXPECT_GT(Statement::scalar(tr, "SELECT RIGHE FROM STATISTICHE_INDICI").toInt(), 40000);
        // a few rows written since do not call for new figures; a version change does
        Statement::exec(tr, "INSERT INTO ARTICO (ART_COD) VALUES ('NUOVO')");
        // One row written after the recomputation does not make the statistics stale.
        EXPECT_FALSE(StatisticheIndici::stantie(tr));
        // A stored VERSIONE of 1.24 is enough to make them stale; the rollback then undoes both
        // the insert and the update.
        Statement::exec(tr, "UPDATE STATISTICHE_INDICI SET VERSIONE = '1.24'");
        EXPECT_TRUE(StatisticheIndici::stantie(tr));
        tr.rollback();
    }

    Transaction tr(*db);
    // Each case lists the index names its plan must contain and the plan parts it must not
    // contain; a NATURAL entry is a full scan of that table.
    const struct {
        const char* nome;
        const char* sql;
        QStringList indici;
        QStringList maiUsati;
    } casi[] = {
        {"stock figures of one article", "SELECT GIAC, P_CAR_QTA, ULT_PRE_AC, ULDATAVEND FROM ARTICO WHERE ART_COD = ?",
         {"PK_ARTICO", "IDX_TABRIG_ART_COD", "PK_TABGEN"},
         {"IDX_TABRIG_TRIG_ID", "TABRIG NATURAL"}},
        {"totals of one account", "SELECT DARE, AVERE FROM PCONTI WHERE CODICE = ?",
         {"IDX_PCONTI_1", "IDX_MOVRIG_CONTO_LATO"},
         {"MOVRIG NATURAL"}},
        {"a date range of entries",
         "SELECT R.NUM_CONTO, SUM(R.IMPORTO_VAL) FROM MOVGEN G JOIN MOVRIG R ON R.MGEN_ID = G.ID "
         "WHERE G.DATA_REG BETWEEN ? AND ? GROUP BY R.NUM_CONTO",
         {"IDX_MOVGEN_DATA_REG", "IDX_MOVRIG_MGEN_ID"},
         {"MOVGEN NATURAL", "MOVRIG NATURAL"}},
    };
    // A missing index or an unwanted scan is reported with the case name and the whole plan.
    for (const auto& c : casi) {
        const QString p = piano(tr, c.sql);
        for (const QString& i : c.indici)
            EXPECT_TRUE(p.contains(i)) << c.nome << ": " << p.toStdString();
        for (const QString& i : c.maiUsati)
            EXPECT_FALSE(p.contains(i)) << c.nome << ": " << p.toStdString();
    }
}
