/*
 * Checks the rules an Anno database applies by itself when rows change: PCONTI totals follow
 * MOVRIG journal rows, an ANAGRAFICA record keeps a matching PCONTI sottoconto, TABRIG document
 * lines move the stock, purchase and sale fields of ARTICO, and deleting a head takes its lines.
 * Each test gets a new 2026.fdb in a temporary directory, with one connection and one open
 * transaction made in SetUp. The run and one helpers work in that transaction, so every check sees
 * the test's own uncommitted writes. One test adds a second connection to show that writes pending
 * in one and committed in the other both reach the totals.
 */
#include "store/DatabaseCreator.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QTemporaryDir>
#include "support/TotaliConti.h"

#include <gtest/gtest.h>

using namespace store;

namespace {

class YearRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        creaDatabase(dir.filePath("2026.fdb"), DatabaseKind::Anno);
        db = Attachment::connect(dir.filePath("2026.fdb"));
        // The single transaction every helper uses; tests that need others to see their rows
        // commit it with tr->commit().
        tr = std::make_unique<Transaction>(*db);
    }
    void run(const QString& sql, const std::vector<SqlValue>& params = {}) { Statement::exec(*tr, sql, params); }
    SqlValue one(const QString& sql, const std::vector<SqlValue>& params = {}) { return Statement::scalar(*tr, sql, params); }
    // accounts whose totals differ from the sums of their journal rows
    int64_t unbalancedAccounts()
    {
        return testsupport::contiConTotaliErrati(*tr);
    }
    // Reads one ARTICO column of the article 'VITE' that the tests insert; the column name is
    // spliced into the SQL text, so only fixed column names are passed.
    Money stock(const char* column) { return one(QString("SELECT %1 FROM ARTICO WHERE ART_COD = 'VITE'").arg(column)).toMoney(); }

    // Declared in this order so destruction ends the transaction first, then the connection, then
    // removes the directory and its file.
    QTemporaryDir dir;
    std::unique_ptr<Attachment> db;
    std::unique_ptr<Transaction> tr;
};

// Parses a decimal literal, so expectations compare exact Money values rather than floating-point
// numbers.
Money m(const char* v) { return Money::parse(QString::fromLatin1(v)); }

}  // namespace

TEST_F(YearRulesTest, AccountTotalsFollowTheJournalRows)
{
    for (const char* code : {"10.01.000001", "10.01.000002", "10.01.000003"})
        run("INSERT INTO PCONTI (CODICE, \"DESC\", GRUPPO) VALUES (?, 'Conto', 'P')", {code});
    run("INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG) VALUES (1, 1, '2026-03-01')");
    run("INSERT INTO MOVRIG (ID, MGEN_ID, RIGA, NUM_CONTO, IMPORTO, IMPORTO_VAL, D_A) VALUES (1, 1, 'B', '10.01.000001', 100, 100, 'D')");
    run("INSERT INTO MOVRIG (ID, MGEN_ID, RIGA, NUM_CONTO, IMPORTO, IMPORTO_VAL, D_A) VALUES (2, 1, 'B', '10.01.000002', 100, 100, 'A')");
    EXPECT_EQ(unbalancedAccounts(), 0);
    EXPECT_EQ(one("SELECT DARE FROM PCONTI WHERE CODICE = '10.01.000001'").toMoney(), m("100"));

    // IMPORTO stays 100 while the AVERE total becomes 150.25, so totals are taken from
    // IMPORTO_VAL; the row's amount leaves 000002, which returns to 0, and lands on 000003.
    run("UPDATE MOVRIG SET IMPORTO_VAL = 150.25, NUM_CONTO = '10.01.000003' WHERE ID = 2");
    // Row 1's 100 moves from DARE to AVERE of 000001.
    run("UPDATE MOVRIG SET D_A = 'A' WHERE ID = 1");
    EXPECT_EQ(unbalancedAccounts(), 0);
    EXPECT_EQ(one("SELECT AVERE FROM PCONTI WHERE CODICE = '10.01.000003'").toMoney(), m("150.25"));
    EXPECT_EQ(one("SELECT AVERE FROM PCONTI WHERE CODICE = '10.01.000002'").toMoney(), m("0"));

    // a negative amount counts on the other side
    run("UPDATE MOVRIG SET IMPORTO_VAL = -30 WHERE ID = 1");
    EXPECT_EQ(unbalancedAccounts(), 0);
    // Row 1 is now 'A' with -30: 30 appears on DARE, and the 100 it had on AVERE is taken off,
    // leaving 0.
    EXPECT_EQ(one("SELECT DARE FROM PCONTI WHERE CODICE = '10.01.000001'").toMoney(), m("30"));
    EXPECT_EQ(one("SELECT AVERE FROM PCONTI WHERE CODICE = '10.01.000001'").toMoney(), m("0"));

    run("DELETE FROM MOVRIG WHERE ID = 1");
    EXPECT_EQ(unbalancedAccounts(), 0);
    run("DELETE FROM MOVGEN WHERE ID = 1");  // takes its rows
    EXPECT_EQ(one("SELECT COUNT(*) FROM MOVRIG"), SqlValue(0));
    EXPECT_EQ(unbalancedAccounts(), 0);
    // With every row gone, every total is back to zero.
    EXPECT_EQ(one("SELECT SUM(DARE) + SUM(AVERE) FROM PCONTI").toMoney(), m("0"));
}

// A customer with COD_CLI creates a PCONTI row under that code, with RAGIONE as its description
// and GRUPPO 'C'; a rename updates it, rebuilding the accounts keeps exactly one row for it, and
// deleting the customer removes it.
TEST_F(YearRulesTest, RegisterRowsKeepTheirSottoconto)
{
    run("INSERT INTO PCONTI (CODICE, \"DESC\", GRUPPO, TIPO) VALUES ('04.01.000000', 'Clienti Italia', 'C', 'A')");
    run("INSERT INTO ANAGRAFICA (ID, CLIENTE, COD_CLI, RAGIONE) VALUES (1, 'S', '04.01.000007', 'Rossi S.r.l.')");
    EXPECT_EQ(one("SELECT \"DESC\" FROM PCONTI WHERE CODICE = '04.01.000007'"), SqlValue("Rossi S.r.l."));
    EXPECT_EQ(one("SELECT GRUPPO FROM PCONTI WHERE CODICE = '04.01.000007'"), SqlValue("C"));
    run("UPDATE ANAGRAFICA SET RAGIONE = 'Rossi & Figli S.p.A.' WHERE ID = 1");
    EXPECT_EQ(one("SELECT \"DESC\" FROM PCONTI WHERE CODICE = '04.01.000007'"), SqlValue("Rossi & Figli S.p.A."));
    EXPECT_EQ(one("SELECT COUNT(*) FROM LISTA_CLIFOR WHERE CODICE = '04.01.000007' AND CLIENTE = 'S'"), SqlValue(1));

    // The rebuild neither drops nor duplicates the sottoconto that belongs to a customer.
    run("EXECUTE PROCEDURE \"RicostruzioneConti\"");
    EXPECT_EQ(one("SELECT COUNT(*) FROM PCONTI WHERE CODICE = '04.01.000007'"), SqlValue(1));
    run("DELETE FROM ANAGRAFICA WHERE ID = 1");
    EXPECT_EQ(one("SELECT COUNT(*) FROM PCONTI WHERE CODICE = '04.01.000007'"), SqlValue(0));
}

TEST_F(YearRulesTest, DocumentLinesMoveStockAndGoWithTheirHead)
{
    run("INSERT INTO ARTICO (ART_COD, \"DESC\") VALUES ('VITE', 'Vite M4')");
    // A BC head (GENERE C) loads stock: 10 at 2.5 gives GIAC 10, P_CAR_QTA 10, P_CAR_VAL 25, and
    // the head's date as the last purchase date.
    run("INSERT INTO TABGEN (ID, GENERE, TIPO, DATA) VALUES (1, 'C', 'BC', '2026-02-01')");
    run("INSERT INTO TABRIG (ID, TGEN_ID, ART_COD, QTA, PRE) VALUES (1, 1, 'VITE', 10, 2.5)");
    EXPECT_EQ(stock("GIAC"), m("10"));
    EXPECT_EQ(stock("P_CAR_QTA"), m("10"));
    EXPECT_EQ(stock("P_CAR_VAL"), m("25"));
    EXPECT_EQ(stock("ULT_PRE_AC"), m("2.5"));
    EXPECT_EQ(one("SELECT ULT_DAT_AC FROM ARTICO WHERE ART_COD = 'VITE'"), SqlValue(QDate(2026, 2, 1)));

    // A BO head (GENERE B) unloads: 3 units take GIAC from 10 to 7.
    run("INSERT INTO TABGEN (ID, GENERE, TIPO, DATA) VALUES (2, 'B', 'BO', '2026-03-05')");
    run("INSERT INTO TABRIG (ID, TGEN_ID, ART_COD, QTA, PRE) VALUES (2, 2, 'VITE', 3, 4)");
    EXPECT_EQ(stock("GIAC"), m("7"));
    EXPECT_EQ(stock("P_SCAR_QTA"), m("3"));
    EXPECT_EQ(one("SELECT ULDATAVEND FROM ARTICO WHERE ART_COD = 'VITE'"), SqlValue(QDate(2026, 3, 5)));
    // The update replaces the old quantity rather than adding to it: 10 - 4 = 6.
    run("UPDATE TABRIG SET QTA = 4 WHERE ID = 2");
    EXPECT_EQ(stock("GIAC"), m("6"));

    run("INSERT INTO TABGEN (ID, GENERE, TIPO, DATA) VALUES (3, 'P', 'PR', '2026-03-06')");  // a quote moves nothing
    run("INSERT INTO TABRIG (ID, TGEN_ID, ART_COD, QTA, PRE) VALUES (3, 3, 'VITE', 50, 4)");
    EXPECT_EQ(stock("GIAC"), m("6"));

    run("DELETE FROM TABGEN WHERE ID = 2");
    EXPECT_EQ(one("SELECT COUNT(*) FROM TABRIG WHERE TGEN_ID = 2"), SqlValue(0));
    // Deleting the head takes its line, and its 4 unloaded units come back: GIAC 10, P_SCAR_QTA 0.
    EXPECT_EQ(stock("GIAC"), m("10"));
    EXPECT_EQ(stock("P_SCAR_QTA"), m("0"));
}

TEST_F(YearRulesTest, PendingRowsOfOneConnectionHoldNothingTheOtherWrites)
{
    run("INSERT INTO PCONTI (CODICE, \"DESC\", GRUPPO) VALUES ('40.01.000001', 'IVA vendite', 'P')");
    run("INSERT INTO ARTICO (ART_COD, \"DESC\", GIAC_INI) VALUES ('VITE', 'Vite M4', 5)");
    run("INSERT INTO TABGEN (ID, GENERE, TIPO, DATA) VALUES (1, 'B', 'BO', '2026-03-01')");
    run("INSERT INTO TABGEN (ID, GENERE, TIPO, DATA) VALUES (2, 'B', 'BO', '2026-03-02')");
    run("INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG) VALUES (1, 1, '2026-03-01')");
    run("INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG) VALUES (2, 2, '2026-03-02')");
    // Committed so the second connection sees the account, article and heads.
    tr->commit();

    // A keeps a journal row and a document line unsaved; B writes on the
    // same account and article and saves; then A saves.
    auto other = Attachment::connect(dir.filePath("2026.fdb"));
    // b belongs to the other connection and writes while the main transaction still holds its
    // uncommitted rows.
    Transaction b(*other);
    run("INSERT INTO MOVRIG (ID, MGEN_ID, NUM_CONTO, IMPORTO_VAL, D_A) VALUES (1, 1, '40.01.000001', 22, 'A')");
    run("INSERT INTO TABRIG (ID, TGEN_ID, ART_COD, QTA, PRE) VALUES (1, 1, 'VITE', 2, 3)");
    EXPECT_EQ(one("SELECT AVERE FROM PCONTI WHERE CODICE = '40.01.000001'").toMoney(), m("22"));  // current for the writer
    // 5 initial units less the 2 that A's BO line unloads.
    EXPECT_EQ(stock("GIAC"), m("3"));
    Statement::exec(b, "INSERT INTO MOVRIG (ID, MGEN_ID, NUM_CONTO, IMPORTO_VAL, D_A) VALUES (2, 2, '40.01.000001', 11, 'A')");
    Statement::exec(b, "INSERT INTO MOVRIG (ID, MGEN_ID, NUM_CONTO, IMPORTO_VAL, D_A) VALUES (3, 2, '40.01.000001', -4, 'A')");
    Statement::exec(b, "INSERT INTO TABRIG (ID, TGEN_ID, ART_COD, QTA, PRE) VALUES (2, 2, 'VITE', 1, 3)");
    // B saves first, while A's rows on the same account and article are still pending.
    b.commit();
    tr->commit();

    // Both writers count: AVERE 22 + 11 = 33, B's -4 shows as 4 on DARE, GIAC 5 - 2 - 1 = 2,
    // P_SCAR_QTA 2 + 1 = 3, P_SCAR_VAL 2 x 3 + 1 x 3 = 9.
    EXPECT_EQ(one("SELECT AVERE FROM PCONTI WHERE CODICE = '40.01.000001'").toMoney(), m("33"));
    EXPECT_EQ(one("SELECT DARE FROM PCONTI WHERE CODICE = '40.01.000001'").toMoney(), m("4"));  // a negative amount counts on the other side
    EXPECT_EQ(stock("GIAC"), m("2"));
    EXPECT_EQ(stock("P_SCAR_QTA"), m("3"));
    EXPECT_EQ(stock("P_SCAR_VAL"), m("9"));
}

// P_CAR_VAL of a single load line is QTA x PRE less SC1 percent and then SC2 percent, rounded to
// the cent.
TEST_F(YearRulesTest, LineValuesRoundAsTheProgramRoundsMoney)
{
    run("INSERT INTO ARTICO (ART_COD, \"DESC\") VALUES ('VITE', 'Vite M4')");
    run("INSERT INTO TABGEN (ID, GENERE, TIPO, DATA) VALUES (1, 'C', 'BC', '2026-02-01')");
    struct Case {
        const char *pre, *qta;
        int sc1, sc2;
        const char* value;
    };
    // 300 x 0.9 x 0.95; half a cent rounds away from zero; below half a
    // cent rounds down; two discounts whose exact net has ten decimals.
    const Case cases[] = {{"100", "3", 10, 5, "256.50"},
                          {"10.005", "1", 0, 0, "10.01"},
                          {"0.0049", "1", 0, 0, "0.00"},
                          {"33.3333", "1", 33, 33, "14.96"}};
    int id = 0;
    for (const Case& c : cases) {
        // Each case starts from an empty TABRIG, so P_CAR_VAL holds only that case's line; the IDs
        // still differ from case to case.
        run("DELETE FROM TABRIG");
        run("INSERT INTO TABRIG (ID, TGEN_ID, ART_COD, QTA, PRE, SC1, SC2) VALUES (?, 1, 'VITE', ?, ?, ?, ?)",
            {++id, m(c.qta), m(c.pre), c.sc1, c.sc2});
        EXPECT_EQ(stock("P_CAR_VAL"), m(c.value)) << c.pre << " x " << c.qta;
    }
}

// The _INI columns hold the article's values at the start of the year; while lines exist, the last
// purchase follows the BC load and the last sale the VB sale, and once the lines go the values
// fall back to _INI.
TEST_F(YearRulesTest, LastPurchaseFallsBackToTheYearStartWhenItsLineGoes)
{
    run("INSERT INTO ARTICO (ART_COD, \"DESC\", ULT_PRE_AC_INI, ULT_DAT_AC_INI, ULDATAVEND_INI) "
        "VALUES ('VITE', 'Vite M4', 1.5, '2025-11-30', '2025-12-20')");
    run("INSERT INTO TABGEN (ID, GENERE, TIPO, DATA) VALUES (1, 'C', 'BC', '2026-02-01')");
    run("INSERT INTO TABRIG (ID, TGEN_ID, ART_COD, QTA, PRE) VALUES (1, 1, 'VITE', 10, 2.5)");
    run("INSERT INTO TABGEN (ID, GENERE, TIPO, DATA) VALUES (2, 'D', 'VB', '2026-02-03')");
    run("INSERT INTO TABRIG (ID, TGEN_ID, ART_COD, QTA, PRE) VALUES (2, 2, 'VITE', 1, 4)");
    EXPECT_EQ(stock("ULT_PRE_AC"), m("2.5"));
    EXPECT_EQ(one("SELECT ULDATAVEND FROM ARTICO WHERE ART_COD = 'VITE'"), SqlValue(QDate(2026, 2, 3)));
    // Deleting every head takes all their lines with it.
    run("DELETE FROM TABGEN");
    EXPECT_EQ(stock("ULT_PRE_AC"), m("1.5"));
    EXPECT_EQ(one("SELECT ULT_DAT_AC FROM ARTICO WHERE ART_COD = 'VITE'"), SqlValue(QDate(2025, 11, 30)));
    EXPECT_EQ(one("SELECT ULDATAVEND FROM ARTICO WHERE ART_COD = 'VITE'"), SqlValue(QDate(2025, 12, 20)));
}
