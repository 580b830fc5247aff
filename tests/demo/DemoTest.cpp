// The demo company made by the program ("--demo"), read back from its files.
#include "demo/VerificaArchivi.h"
#include "store/Attachment.h"
#include "store/Money.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

using namespace store;

namespace {

// Result of one run: exit code, standard output and standard error. The code stays -1 when the run
// did not end normally, so a crash or a kill never reads as exit 0.
struct Esecuzione {
    int codice = -1;
    QString uscita, errori;
};

// Starts the program named by BRIVANTA_PROGRAM, with --home placed ahead of the given arguments.
// It runs under the offscreen Qt platform, so no display is needed, and the test waits up to ten
// minutes. Output and errors are decoded with the local 8-bit codec.
Esecuzione programma(const QString& home, const QStringList& argomenti)
{
    QProcess p;
    p.setProgram(QStringLiteral(BRIVANTA_PROGRAM));
    p.setArguments(QStringList{"--home", home} + argomenti);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start();
    p.waitForFinished(600000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// Every row of the journal and the register in a stable order, as text.
QString contenuto(Transaction& tr)
{
    QString out;
    for (const char* sql :
         {"SELECT * FROM MOVGEN ORDER BY ID", "SELECT * FROM MOVRIG ORDER BY ID", "SELECT * FROM ANAGRAFICA ORDER BY ID"}) {
        // Each query runs in the caller's transaction. Values are appended in column order, so two
        // dumps are equal only when both the values and their positions match.
        Statement q(tr, QString::fromLatin1(sql));
        while (q.fetch())
            for (int i = 0; i < q.columnCount(); ++i)
                out += q.value(i).toString() + QLatin1Char('|');
    }
    return out;
}

// A demo of 2025 made once for the whole suite.
class DemoTest : public ::testing::Test {
protected:
    // Runs the program once for the whole suite, making company DEMO for 2025 with 400 entries
    // from seed 7. The tests below count on these numbers, for example registration numbers 1 to
    // 400. The result is kept even on failure, and each SetUp checks it.
    static void SetUpTestSuite()
    {
        home_ = new QTemporaryDir;
        esito_ = new Esecuzione(programma(home_->path(), {"--demo", "DEMO", "--demo-anno", "2025", "--demo-size", "400",
                                                          "--demo-seed", "7"}));
    }
    // Deleting the QTemporaryDir removes the home together with the demo's files.
    static void TearDownTestSuite()
    {
        delete esito_;
        delete home_;
    }
    void SetUp() override
    {
        // Asserting first stops every test with the program's error output if the demo was not
        // made, before any connection is tried.
        ASSERT_EQ(esito_->codice, 0) << esito_->errori.toStdString();
        // Three databases are opened: the general one in the home, and the company's and the
        // year's under DEMO. The test transaction is on the year's database.
        generale_ = Attachment::connect(home_->path() + "/generale.fdb");
        azienda_ = Attachment::connect(home_->path() + "/DEMO/azienda.fdb");
        anno_ = Attachment::connect(home_->path() + "/DEMO/2025.fdb");
        tr_ = std::make_unique<Transaction>(*anno_);
    }
    SqlValue uno(const char* sql) { return Statement::scalar(*tr_, QString::fromLatin1(sql)); }

    // Shared by every test of the suite, while the connections and the transaction below are
    // opened anew for each test.
    static QTemporaryDir* home_;
    static Esecuzione* esito_;
    std::unique_ptr<Attachment> generale_, azienda_, anno_;
    std::unique_ptr<Transaction> tr_;
};

QTemporaryDir* DemoTest::home_ = nullptr;
Esecuzione* DemoTest::esito_ = nullptr;

}  // namespace

TEST_F(DemoTest, TheDemoHasItsEntriesAndPassesTheCheck)
{
    EXPECT_TRUE(esito_->uscita.contains("Demo DEMO: 400 registrazioni")) << esito_->uscita.toStdString();
    EXPECT_FALSE(esito_->errori.contains("ATTENZIONE")) << esito_->errori.toStdString();
    // Only heads with a null MGEN_ID are counted, and their number must equal the requested size.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM MOVGEN WHERE MGEN_ID IS NULL"), SqlValue(400));
    // An empty list from verificaArchivi means the check on the three databases and the templates
    // folder found nothing to report.
    EXPECT_EQ(demo::verificaArchivi({*generale_, *azienda_, *anno_, "DEMO", home_->path() + "/Modelli/"}), QStringList());
    // every kind of entry is there
    for (const char* causale : {"02", "04", "06", "07", "08", "10", "11", "12", "20"})
        EXPECT_GT(Statement::scalar(*tr_, "SELECT COUNT(*) FROM MOVGEN WHERE CAUSALE = ?", {QString(causale)}).toInt(), 0)
            << causale;
    // Firebird numbers WEEKDAY from 0 for Sunday to 6 for Saturday, so no entry may fall on a
    // weekend.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM MOVGEN WHERE EXTRACT(WEEKDAY FROM DATA_REG) IN (0, 6)"), SqlValue(0));
    Transaction tg(*generale_);
    EXPECT_EQ(Statement::scalar(tg, "SELECT LIVELLO FROM ACCESSI WHERE UTENTE = 'ADMIN' AND AZIENDA = 'DEMO'"), SqlValue("0"));
    // The company database holds the banks and the receivable and payable schedules checked next.
    Transaction ta(*azienda_);
    EXPECT_EQ(Statement::scalar(ta, "SELECT COUNT(*) FROM BANCHE WHERE RIBA = 1"), SqlValue(1));
    // receivables and payables: some settled by collections and payments,
    // some on RI.BA., some overdue at the year's end
    for (const char* sql : {"SELECT COUNT(*) FROM ATTSCADE WHERE STATUS = 3",
                            "SELECT COUNT(*) FROM ATTSCADE WHERE TIPO_EFF = 4",
                            "SELECT COUNT(*) FROM ATTSCADE WHERE STATUS = 1 AND DATA_SCAD < '2025-12-01'",
                            "SELECT COUNT(*) FROM PASSCADE WHERE STATUS = 3", "SELECT COUNT(*) FROM PASSCADE WHERE STATUS = 1"})
        EXPECT_GT(Statement::scalar(ta, sql).toInt(), 0) << sql;
    // each settled instalment by one collection of its whole amount
    EXPECT_EQ(Statement::scalar(ta, "SELECT SUM(IMP_SCAD) FROM ATTSCADE WHERE STATUS = 3").toMoney(),
              uno("SELECT SUM(IMPORTO) FROM MOVRIG r JOIN MOVGEN g ON g.ID = r.MGEN_ID WHERE g.CAUSALE = '10' "
                  "AND r.NUM_CONTO STARTING WITH 'CL.'").toMoney());
}

TEST_F(DemoTest, EveryEntryBalancesAndNumbersHaveNoGaps)
{
    // Groups the journal rows by head and keeps each head whose debits minus credits in
    // IMPORTO_VAL are not zero. The count must be 0: a head with D 100 and A 60 would count 1.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM (SELECT r.MGEN_ID FROM MOVRIG r GROUP BY r.MGEN_ID "
                  "HAVING SUM(CASE r.D_A WHEN 'D' THEN r.IMPORTO_VAL ELSE -r.IMPORTO_VAL END) <> 0)"),
              SqlValue(0));
    // a reverse-charge companion head carries no rows of its own
    EXPECT_EQ(uno("SELECT COUNT(*) FROM MOVGEN g WHERE g.MGEN_ID IS NULL AND NOT EXISTS "
                  "(SELECT 1 FROM MOVRIG r WHERE r.MGEN_ID = g.ID)"),
              SqlValue(0));
    EXPECT_EQ(uno("SELECT COUNT(*) FROM MOVGEN WHERE CAUSALE = '07'"), uno("SELECT COUNT(*) FROM MOVGEN WHERE CAUSALE = '06'"));
    // Minimum 1, maximum 400 and 400 distinct values together mean numbers 1 to 400 with no gap
    // and no duplicate. A missing 57 would give only 399 distinct values, and so would a repeated
    // number.
    EXPECT_EQ(uno("SELECT MIN(NUM_REG) || '-' || MAX(NUM_REG) || '-' || COUNT(DISTINCT NUM_REG) FROM MOVGEN "
                  "WHERE MGEN_ID IS NULL"),
              SqlValue("1-400-400"));
    // The registration counter stands at the last number used.
    EXPECT_EQ(uno("SELECT VALORE FROM NUMERATORI WHERE NUMERATORE = 'N_REGIST'"), SqlValue(400));
    // LEFT JOIN keeps a VAT register that has no entries; such a register gives n 0 and fails the
    // first check. For each register the protocol numbers must be n distinct values from 1 to n,
    // and PROG must equal n. A register of 12 entries needs protocols 1 to 12 and PROG 12.
    Statement q(*tr_, "SELECT r.CODICE, r.PROG, COUNT(g.ID), COUNT(DISTINCT g.NUM_PROT), MIN(g.NUM_PROT), MAX(g.NUM_PROT) "
                      "FROM REGIVA r LEFT JOIN MOVGEN g ON g.REG_IVA = r.CODICE GROUP BY r.CODICE, r.PROG");
    while (q.fetch()) {
        const QString reg = q.value(0).toString();
        const int64_t prog = q.value(1).toInt(), n = q.value(2).toInt();
        EXPECT_GT(n, 0) << reg.toStdString();
        EXPECT_EQ(q.value(3).toInt(), n) << reg.toStdString();
        EXPECT_EQ(q.value(4).toInt(), 1) << reg.toStdString();
        EXPECT_EQ(q.value(5).toInt(), n) << reg.toStdString();
        EXPECT_EQ(prog, n) << reg.toStdString();
    }
}

TEST_F(DemoTest, RebuildingTheAccountsChangesNoTotal)
{
    // LIST folds every account's code, debit and credit into one string in code order, so a single
    // comparison covers the whole chart.
    const char* totali = "SELECT LIST(CODICE || ':' || DARE || ':' || AVERE, ';') FROM (SELECT CODICE, DARE, AVERE "
                         "FROM PCONTI ORDER BY CODICE)";
    const SqlValue prima = uno(totali);
    // The rebuilding procedure runs in the test transaction, so the second reading sees its
    // results.
    Statement::exec(*tr_, "EXECUTE PROCEDURE \"RicostruzioneConti\"");
    EXPECT_EQ(uno(totali), prima);
    // The debit total must differ from a default Money, so the equality above is not met by a
    // chart with no totals.
    EXPECT_NE(uno("SELECT SUM(DARE) FROM PCONTI").toMoney(), Money());
}

TEST_F(DemoTest, SameSeedSameDemoAndAnExistingCodeIsRefused)
{
    QTemporaryDir altra;
    // A second home given the same arguments must hold the very same journal heads, rows and
    // register, IDs included.
    const Esecuzione e = programma(altra.path(), {"--demo", "DEMO", "--demo-anno", "2025", "--demo-size", "400",
                                                  "--demo-seed", "7"});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    auto annoAltro = Attachment::connect(altra.path() + "/DEMO/2025.fdb");
    Transaction tr(*annoAltro);
    EXPECT_EQ(contenuto(tr), contenuto(*tr_));

    // The fixture's connections to the first home are released here. The second home's connection
    // and transaction stay open during the runs below.
    anno_.reset();
    azienda_.reset();
    tr_.reset();
    generale_.reset();
    // Making DEMO again in the home where it already exists ends with code 1, and the message
    // names the company.
    const Esecuzione ancora = programma(altra.path(), {"--demo", "DEMO"});
    EXPECT_EQ(ancora.codice, 1);
    EXPECT_TRUE(ancora.errori.contains("L'azienda DEMO esiste già")) << ancora.errori.toStdString();
    // A non-numeric size is a usage error, code 2, which is distinct from the refusal of an
    // existing company.
    const Esecuzione errata = programma(altra.path(), {"--demo", "ALTRA", "--demo-size", "molte"});
    EXPECT_EQ(errata.codice, 2);
    EXPECT_TRUE(errata.errori.contains("Valore non valido per --demo-size: molte")) << errata.errori.toStdString();
}

TEST(Programma, AnUnknownOptionIsRefusedWithTheUsageLine)
{
    QTemporaryDir home;
    const Esecuzione e = programma(home.path(), {"--no-such-option"});
    // Code 2 as for a bad value, the usage line on standard error, and no general database
    // created: the option is refused before anything is written to the home.
    EXPECT_EQ(e.codice, 2);
    EXPECT_TRUE(e.errori.contains("Opzione sconosciuta: --no-such-option")) << e.errori.toStdString();
    EXPECT_TRUE(e.errori.contains("Uso: brivanta")) << e.errori.toStdString();
    EXPECT_FALSE(QFile::exists(home.path() + "/generale.fdb"));
}

// The embedded engine needs no password and a server's comes from
// firebird.ini: the program carries none.
TEST(Programma, NoDatabasePasswordInTheProgram)
{
    QFile programma(QStringLiteral(BRIVANTA_PROGRAM));
    ASSERT_TRUE(programma.open(QIODevice::ReadOnly));
    const QByteArray vecchia = QByteArray("qorv") + "ilent";  // not spelled whole here either
    // Any occurrence anywhere in the binary's bytes fails the test.
    EXPECT_FALSE(programma.readAll().contains(vecchia));
}

// SIGTERM while the demo writes its journal: the program says it was ended
// (128 + SIGTERM) and leaves no half company: neither its row nor its files.
TEST(Programma, SigtermDuringTheDemoEndsNonZeroWithoutAHalfCompany)
{
    QTemporaryDir home;
    QProcess p;
    p.setProgram(QStringLiteral(BRIVANTA_PROGRAM));
    // A size of 20000 keeps the demo writing long enough to be interrupted; no seed is given.
    p.setArguments({"--home", home.path(), "--demo", "MEZZA", "--demo-anno", "2025", "--demo-size", "20000"});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start();
    ASSERT_TRUE(p.waitForStarted());
    const QString anno = home.path() + "/MEZZA/2025.fdb";
    // Polls every 50 ms, for at most a minute, until the year's database exists. It gives up early
    // if the program has already ended.
    QDeadlineTimer entro(60000);
    while (!QFile::exists(anno) && !entro.hasExpired() && p.state() == QProcess::Running)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(anno)) << p.readAllStandardError().toStdString();
    QThread::msleep(1500);  // into the entries
    // On Unix, QProcess::terminate sends SIGTERM.
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(90000));
    // A normal exit shows the program handled the signal and returned by itself. 128 + SIGTERM is
    // 143 on Linux.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 128 + SIGTERM) << p.readAllStandardError().toStdString();
    // Neither the company directory nor the company's rows in AZIENDE and ACCESSI of the general
    // database may remain.
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/MEZZA"));
    auto generale = Attachment::connect(home.path() + "/generale.fdb");
    Transaction tr(*generale);
    EXPECT_EQ(Statement::scalar(tr, "SELECT COUNT(*) FROM AZIENDE WHERE IDENTIFICATIVO = 'MEZZA'"), SqlValue(0));
    EXPECT_EQ(Statement::scalar(tr, "SELECT COUNT(*) FROM ACCESSI WHERE AZIENDA = 'MEZZA'"), SqlValue(0));
}
