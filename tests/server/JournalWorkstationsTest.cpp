// Journal entries posted by separate processes: two workstations on a
// Firebird server at the same time (skipped unless BRIVANTA_TEST_SERVER
// names one; scripts/test.sh starts it), and one workstation killed with
// SIGKILL at random moments on the embedded engine. Afterwards every entry
// is whole, numbered, and the numbers have no gap.
#include "store/Attachment.h"
#include "store/DatabaseCreator.h"
#include "store/SalvataggioUnico.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QDeadlineTimer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include "support/TotaliConti.h"

#include <gtest/gtest.h>

#include <iostream>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace store;

namespace {

// Year of every year database here; it also names the year file.
const QString kYear = QStringLiteral("2026");

// The chart, register, VAT code and causale the worker's entries use.
void prepara(const QString& aziendaDb, const QString& annoDb, const ConnectParams& params)
{
    {
        // Company database: VAT code 22, a sales causale and a purchase causale.
        auto att = Attachment::connect(aziendaDb, params);
        Transaction tr(*att);
        Statement::exec(tr, "INSERT INTO TABIVA (COD_IVA, \"DESC\", ALIQUOTA, INDETRAIB) VALUES ('22', 'IVA 22', 22, 0)");
        Statement::exec(tr, "INSERT INTO CAUSALI (CODICE, \"DESC\", TIPO, REG, EXTRA) VALUES ('VE', 'Vendite', 1, 'V', 0)");
        // purchases that open the supplier's payables
        Statement::exec(tr, "INSERT INTO CAUSALI (CODICE, \"DESC\", TIPO, REG, EXTRA) VALUES ('AC', 'Acquisti', 3, 'A', 4)");
        tr.commit();
    }
    // Year database: customer accounts at three levels, revenues, the sales VAT account and
    // register V, then the same for the supplier side and register A.
    auto att = Attachment::connect(annoDb, params);
    Transaction tr(*att);
    for (const char* conto : {"CL.00.000000", "CL.01.000000", "CL.01.000001"})
        Statement::exec(tr, "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES (?, 'Clienti', 'AT', 'C')",
                        {QString::fromLatin1(conto)});
    Statement::exec(tr, "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES ('RI.01.000001', 'Ricavi', 'RI', 'P')");
    Statement::exec(tr, "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES ('IV.01.000001', 'IVA', 'PA', 'P')");
    // PROG starts at 0; each sale raises it, so after n entries it must equal n.
    Statement::exec(tr, "INSERT INTO REGIVA (CODICE, \"DESC\", CONTO, PROG, CHIUSURA) VALUES ('V', 'Vendite', "
                        "'IV.01.000001', 0, '+')");
    for (const char* conto : {"FO.00.000000", "FO.01.000000", "FO.01.000001"})
        Statement::exec(tr, "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES (?, 'Fornitori', 'PA', 'F')",
                        {QString::fromLatin1(conto)});
    Statement::exec(tr, "INSERT INTO ANAGRAFICA (FORNITORE, RAGIONE, COD_FOR) VALUES ('S', 'Verdi Snc', 'FO.01.000001')");
    Statement::exec(tr, "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES ('CO.01.000001', 'Acquisti', 'CO', 'P')");
    Statement::exec(tr, "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES ('IV.02.000001', 'IVA acquisti', 'AT', 'P')");
    Statement::exec(tr, "INSERT INTO REGIVA (CODICE, \"DESC\", CONTO, PROG, CHIUSURA) VALUES ('A', 'Acquisti', "
                        "'IV.02.000001', 0, '+')");
    tr.commit();
}

// First column of every row, with -1 for NULL, so that a missing number breaks the comparison with
// 1..n instead of being skipped.
std::vector<int64_t> colonna(Transaction& tr, const char* sql)
{
    std::vector<int64_t> out;
    Statement s(tr, QString::fromUtf8(sql));
    while (s.fetch())
        out.push_back(s.value(0).isNull() ? -1 : s.value(0).toInt());
    return out;
}

// Builds 1, 2, ..., n, the gap-free sequence the numbers are compared with; it is empty for n <=
// 0.
std::vector<int64_t> unoA(int n)
{
    std::vector<int64_t> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(i);
    return v;
}

// Every entry whole, balanced and numbered; numbers and protocols 1..n;
// the counters at n; the accounts' totals equal to their rows.
void verificaMovimenti(const QString& annoDb, const ConnectParams& params, int attesi)
{
    auto att = Attachment::connect(annoDb, params);
    Transaction tr(*att);
    const int n = int(Statement::scalar(tr, "SELECT COUNT(*) FROM MOVGEN").toInt());
    // A negative attesi skips the count check and keeps only the consistency checks.
    if (attesi >= 0)
        EXPECT_EQ(n, attesi);
    EXPECT_EQ(colonna(tr, "SELECT NUM_REG FROM MOVGEN ORDER BY NUM_REG"), unoA(n));
    EXPECT_EQ(colonna(tr, "SELECT NUM_PROT FROM MOVGEN ORDER BY NUM_PROT"), unoA(n));
    EXPECT_EQ(Statement::scalar(tr, "SELECT VALORE FROM NUMERATORI WHERE NUMERATORE = 'N_REGIST'").toInt(), n);
    EXPECT_EQ(Statement::scalar(tr, "SELECT PROG FROM REGIVA WHERE CODICE = 'V'").toInt(), n);
    // Each entry must have exactly four rows in MOVRIG.
    EXPECT_EQ(Statement::scalar(tr, "SELECT COUNT(*) FROM MOVGEN G WHERE (SELECT COUNT(*) FROM MOVRIG R "
                                    "WHERE R.MGEN_ID = G.ID) <> 4")
                  .toInt(),
              0)
        << "an entry without its four rows";
    // Per entry, D amounts minus the others, on IMPORTO_VAL, must sum to zero.
    EXPECT_EQ(Statement::scalar(tr, "SELECT COUNT(*) FROM (SELECT MGEN_ID FROM MOVRIG GROUP BY MGEN_ID "
                                    "HAVING SUM(IIF(D_A = 'D', IMPORTO_VAL, -IMPORTO_VAL)) <> 0)")
                  .toInt(),
              0)
        << "an entry out of balance";
    EXPECT_EQ(Statement::scalar(tr, "SELECT COUNT(*) FROM MOVRIG WHERE MGEN_ID IS NULL OR NUM_CONTO IS NULL").toInt(), 0);
    EXPECT_EQ(testsupport::contiConTotaliErrati(tr), 0);
    // the customer's account: 2 x (150.05 + 33.01) per entry
    EXPECT_EQ(Statement::scalar(tr, "SELECT DARE FROM PCONTI WHERE CODICE = 'CL.01.000001'").toMoney(),
              Money::parse(QStringLiteral("183.06")) * n);
}

// Purchases whose causale opens payables: each entry numbered without gaps
// in the journal and its register, with exactly its one payable in the
// company database; nothing left waiting between the two databases.
void verificaAcquisti(const QString& aziendaDb, const QString& annoDb, const ConnectParams& params)
{
    std::vector<int64_t> entries;
    {
        auto att = Attachment::connect(annoDb, params);
        Transaction tr(*att);
        // Purchase entries are those on register A; their IDs, sorted, are what the payables must
        // list.
        entries = colonna(tr, "SELECT ID FROM MOVGEN WHERE REG_IVA = 'A' ORDER BY ID");
        const int n = int(entries.size());
        EXPECT_EQ(colonna(tr, "SELECT NUM_PROT FROM MOVGEN WHERE REG_IVA = 'A' ORDER BY NUM_PROT"), unoA(n));
        EXPECT_EQ(Statement::scalar(tr, "SELECT PROG FROM REGIVA WHERE CODICE = 'A'").toInt(), n);
        // inLimbo lists Saves waiting between the two databases; after the open it must be empty.
        EXPECT_TRUE(SalvataggioUnico::inLimbo(*att).empty()) << "a Save left waiting in the year database";
    }
    auto att = Attachment::connect(aziendaDb, params);
    Transaction tr(*att);
    std::vector<int64_t> payables = colonna(tr, "SELECT CONTAB_ID FROM PASSCADE ORDER BY CONTAB_ID");
    // CONTAB_ID links a payable to its entry. Comparing the two sorted lists catches a missing
    // payable, an extra one and a duplicate at once.
    EXPECT_EQ(payables, entries) << "every purchase with its one payable, and no payable without its purchase";
    // SALVATAGGI must be empty as well, so that no two-database Save is still pending on the
    // company side.
    EXPECT_EQ(Statement::scalar(tr, "SELECT COUNT(*) FROM SALVATAGGI").toInt(), 0);
}

// A journal worker process (JournalWorker.cpp) started and released.
class Postazione {
public:
    Postazione(const QString& dbPath, const QString& company, int count, const QString& modo = {},
               const QString& guasto = {})
    {
        // The worker's path comes from the BRIVANTA_JOURNAL_WORKER macro.
        p_.setProgram(QStringLiteral(BRIVANTA_JOURNAL_WORKER));
        QStringList args{dbPath, company, kYear, QString::number(count)};
        if (!modo.isEmpty())
            args << modo;
        p_.setArguments(args);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // An inherited BRIVANTA_TEST_FAULT is removed, so only the guasto passed here can kill the
        // worker.
        env.remove(QStringLiteral("BRIVANTA_TEST_FAULT"));
        if (!guasto.isEmpty())
            env.insert(QStringLiteral("BRIVANTA_TEST_FAULT"), guasto);
        p_.setProcessEnvironment(env);
        p_.start();
        p_.waitForStarted(10000);
    }
    bool pronta()
    {
        // Waits up to a minute for READY. Lines before it, and the error output on failure, go to
        // err_. It returns false if the worker exits first.
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            while (p_.canReadLine()) {
                const QByteArray line = p_.readLine().trimmed();
                if (line == "READY")
                    return true;
                err_ += line + '\n';
            }
            if (p_.state() != QProcess::Running)
                break;
            p_.waitForReadyRead(100);
        }
        err_ += p_.readAllStandardError();
        return false;
    }
    void via()
    {
        // The worker reads a single line and starts posting on GO.
        p_.write("GO\n");
        p_.waitForBytesWritten(1000);
    }
    void uccidi()
    {
        ::kill(pid_t(p_.processId()), SIGKILL);
        p_.waitForFinished(10000);
    }
    // Exit code (-1 when killed or still running), standard output, errors.
    int fine(int ms = 600000)
    {
        p_.waitForFinished(ms);
        out_ += p_.readAllStandardOutput();
        err_ = p_.readAllStandardError();
        // A killed worker ends in CrashExit and a worker still running after ms is not NotRunning;
        // both report -1.
        return p_.state() == QProcess::NotRunning && p_.exitStatus() == QProcess::NormalExit ? p_.exitCode() : -1;
    }
    // Appends whatever output has arrived since the last read, so repeated calls accumulate lines
    // rather than lose them.
    QByteArray out() { return out_ += p_.readAllStandardOutput(); }
    const QByteArray& err() const { return err_; }

private:
    QProcess p_;
    QByteArray out_, err_;
};

}  // namespace

TEST(JournalWorkstationsTest, TwoServerWorkstationsNumberTheirEntriesWithoutGaps)
{
    const QString server = qEnvironmentVariable("BRIVANTA_TEST_SERVER");
    if (server.isEmpty())
        GTEST_SKIP() << "BRIVANTA_TEST_SERVER is not set (scripts/test.sh starts a local server)";
    const QString folder =
        qEnvironmentVariable("BRIVANTA_TEST_SERVER_FOLDER", QStringLiteral("/var/tmp/brivanta-server-tests"));
    const ConnectParams params{QStringLiteral("SYSDBA"), qEnvironmentVariable("BRIVANTA_TEST_SYSDBA_PASSWORD")};
    ASSERT_FALSE(params.password.isEmpty());
    // Process id plus milliseconds give a company name that does not clash with another run on the
    // same server.
    const QString company = QStringLiteral("J%1_%2").arg(::getpid()).arg(QDateTime::currentMSecsSinceEpoch());
    const QString companyFolder = folder + QLatin1Char('/') + company;
    ASSERT_TRUE(QDir().mkpath(companyFolder));
    struct stat owner {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &owner), 0);
    // The company folder takes the base folder's owner, so the server can create the database
    // files in it.
    ASSERT_EQ(::chown(QFile::encodeName(companyFolder).constData(), owner.st_uid, owner.st_gid), 0);
    const QString dbPath = server + QLatin1Char(':') + folder + QLatin1Char('/');
    const QString aziendaDb = dbPath + company + QStringLiteral("/azienda.fdb");
    const QString annoDb = dbPath + company + QLatin1Char('/') + kYear + QStringLiteral(".fdb");
    creaDatabase(aziendaDb, DatabaseKind::Azienda, params);
    creaDatabase(annoDb, DatabaseKind::Anno, params);
    prepara(aziendaDb, annoDb, params);

    constexpr int kEntries = 200;
    {
        // Both workers must print READY before either gets GO, so that their posting overlaps.
        Postazione a(dbPath, company, kEntries), b(dbPath, company, kEntries);
        ASSERT_TRUE(a.pronta()) << a.err().constData();
        ASSERT_TRUE(b.pronta()) << b.err().constData();
        a.via();
        b.via();
        const int ra = a.fine(), rb = b.fine();
        EXPECT_EQ(ra, 0) << a.err().constData();
        EXPECT_EQ(rb, 0) << b.err().constData();
        for (Postazione* p : {&a, &b}) {
            const QByteArray out = p->out();
            // Prints each workstation's STATS line: lock conflicts and questions met while
            // posting.
            std::cout << "workstation: " << out.mid(out.indexOf("STATS")).trimmed().constData() << std::endl;
        }
    }
    // 2 x 200 entries, numbered 1..400 with no gap across the two workstations.
    verificaMovimenti(annoDb, params, 2 * kEntries);

    // Both databases are dropped so the folder can be removed.
    for (const QString& name : {annoDb, aziendaDb})
        Attachment::connect(name, params)->drop();
    QDir().rmdir(companyFolder);
}

TEST(JournalWorkstationsTest, KilledWhileSavingLeavesNoHalfEntryAndNoGap)
{
    QTemporaryDir dir;
    const QString dbPath = dir.path() + QLatin1Char('/');
    const QString company = QStringLiteral("KILL");
    ASSERT_TRUE(QDir().mkpath(dbPath + company));
    const QString aziendaDb = dbPath + company + QStringLiteral("/azienda.fdb");
    const QString annoDb = dbPath + company + QLatin1Char('/') + kYear + QStringLiteral(".fdb");
    creaDatabase(aziendaDb, DatabaseKind::Azienda);
    creaDatabase(annoDb, DatabaseKind::Anno);
    prepara(aziendaDb, annoDb, {});

    // Each round starts a worker for the entries still missing. The first five rounds kill it
    // after 20..699 ms, later rounds let it finish, and there are at most eight rounds.
    constexpr int kSaves = 50;
    const quint32 seed = QRandomGenerator::global()->generate();
    // The seed is printed, so the same sequence of delays can be run again.
    std::cout << "seed " << seed << std::endl;
    QRandomGenerator caso(seed);
    int salvati = 0, uccisioni = 0;
    for (int giro = 0; giro < 8 && salvati < kSaves; ++giro) {
        Postazione p(dbPath, company, kSaves - salvati);
        ASSERT_TRUE(p.pronta()) << p.err().constData();
        p.via();
        if (giro < 5) {
            QThread::msleep(caso.bounded(20, 700));
            p.uccidi();
            ++uccisioni;
        }
        p.fine();
        salvati += int(p.out().count("SAVED"));
        // what a killed Save committed counts too
        auto att = Attachment::connect(annoDb);
        Transaction tr(*att);
        // The count from SAVED lines is overwritten by the table count, because a Save killed
        // after its commit but before printing SAVED still stands.
        salvati = int(Statement::scalar(tr, "SELECT COUNT(*) FROM MOVGEN").toInt());
    }
    std::cout << "kills " << uccisioni << ", entries " << salvati << std::endl;
    EXPECT_EQ(salvati, kSaves);
    verificaMovimenti(annoDb, {}, kSaves);
}

namespace {

// A company of purchases on the embedded engine or the private server.
struct AziendaDiProva {
    QString dbPath, company, aziendaDb, annoDb;
    ConnectParams params;
};

AziendaDiProva aziendaLocale(const QTemporaryDir& dir, const QString& company)
{
    // params is left empty: the embedded engine is opened without user or password.
    AziendaDiProva a{dir.path() + QLatin1Char('/'), company, {}, {}, {}};
    QDir().mkpath(a.dbPath + company);
    a.aziendaDb = a.dbPath + company + QStringLiteral("/azienda.fdb");
    a.annoDb = a.dbPath + company + QLatin1Char('/') + kYear + QStringLiteral(".fdb");
    creaDatabase(a.aziendaDb, DatabaseKind::Azienda);
    creaDatabase(a.annoDb, DatabaseKind::Anno);
    prepara(a.aziendaDb, a.annoDb, {});
    return a;
}

// What an open of the company reports (the worker prints what it showed).
QByteArray apri(const AziendaDiProva& a)
{
    // A worker with count 0 only opens the databases, which resolves interrupted Saves, and exits;
    // its SHOWN lines carry what that open said.
    Postazione p(a.dbPath, a.company, 0, QStringLiteral("acquisti"));
    if (!p.pronta())
        return "NOT READY " + p.err();
    p.via();
    p.fine();
    return p.out();
}

// Purchases saved while the worker is killed at random moments; each kill
// is followed by an open that resolves what it left.
void acquistiConUccisioni(const AziendaDiProva& a, int salvataggi)
{
    const quint32 seed = QRandomGenerator::global()->generate();
    std::cout << "seed " << seed << std::endl;
    QRandomGenerator caso(seed);
    int salvati = 0, uccisioni = 0;
    // Up to ten rounds; the first six kill the worker after 50..899 ms.
    for (int giro = 0; giro < 10 && salvati < salvataggi; ++giro) {
        {
            Postazione p(a.dbPath, a.company, salvataggi - salvati, QStringLiteral("acquisti"));
            ASSERT_TRUE(p.pronta()) << p.err().constData();
            p.via();
            if (giro < 6) {
                QThread::msleep(caso.bounded(50, 900));
                p.uccidi();
                ++uccisioni;
            }
            p.fine();
        }
        // Every round ends with an open, so whatever a kill left is resolved before the purchases
        // are counted.
        const QByteArray aperta = apri(a);
        if (aperta.contains("SHOWN") || aperta.contains("NOT READY"))
            std::cout << aperta.constData() << std::endl;
        auto att = Attachment::connect(a.annoDb, a.params);
        Transaction tr(*att);
        try {
            salvati = int(Statement::scalar(tr, "SELECT COUNT(*) FROM MOVGEN WHERE REG_IVA = 'A'").toInt());
        } catch (const std::exception& e) {
            // A failing count is reported together with what the open said.
            FAIL() << e.what() << "; the open said: " << aperta.constData();
        }
    }
    std::cout << "kills " << uccisioni << ", purchases " << salvati << std::endl;
    EXPECT_EQ(salvati, salvataggi);
    verificaAcquisti(a.aziendaDb, a.annoDb, a.params);
}

}  // namespace

// A Save that writes both databases killed at each step of its commit: the
// next open completes it (decided) or undoes it (not decided), says so, and
// every purchase keeps its one payable.
TEST(JournalWorkstationsTest, ASaveKilledBetweenItsTwoPhasesIsCompletedOrUndoneAtTheNextOpen)
{
    QTemporaryDir dir;
    const AziendaDiProva a = aziendaLocale(dir, QStringLiteral("FASI"));
    struct Caso {
        const char* punto;
        int salvati;           // purchases that stand after the open
        const char* avviso;    // what the open says ("" nothing)
    };
    // Each worker dies the second time it reaches the point, so its first purchase is whole. On
    // commit and preparato the second is undone (1 stands); on deciso and completato it stands
    // (2).
    const Caso casi[] = {
        {"salva:commit", 1, ""},
        {"salva:preparato", 1, "salvataggi interrotti da un guasto prima della loro conclusione sono stati annullati"},
        {"salva:deciso", 2, "salvataggi interrotti da un guasto sono stati completati"},
        {"salva:completato", 2, ""},
    };
    int attesi = 0;
    for (const Caso& c : casi) {
        {
            // "point:2" arms the worker's fault hook for the second pass through that step.
            Postazione p(a.dbPath, a.company, 3, QStringLiteral("acquisti"), QString::fromLatin1(c.punto) + ":2");
            ASSERT_TRUE(p.pronta()) << p.err().constData();
            p.via();
            // -1 proves the kill happened, as a crash exit rather than a normal end.
            EXPECT_EQ(p.fine(), -1) << c.punto << " the worker was not killed: " << p.err().constData();
        }
        const QByteArray aperta = apri(a);
        attesi += c.salvati;
        // An empty avviso means the open must show nothing.
        if (*c.avviso)
            EXPECT_TRUE(aperta.contains(c.avviso)) << c.punto << ": " << aperta.constData();
        else
            EXPECT_FALSE(aperta.contains("SHOWN")) << c.punto << ": " << aperta.constData();
        auto att = Attachment::connect(a.annoDb);
        Transaction tr(*att);
        // attesi accumulates over the cases: 1, 2, 4, then 6 purchases.
        EXPECT_EQ(Statement::scalar(tr, "SELECT COUNT(*) FROM MOVGEN WHERE REG_IVA = 'A'").toInt(), attesi) << c.punto;
    }
    verificaAcquisti(a.aziendaDb, a.annoDb, {});
}

TEST(JournalWorkstationsTest, PurchasesKilledWhileSavingKeepTheirPayablesOnTheEmbeddedEngine)
{
    QTemporaryDir dir;
    // Fifty purchases on the embedded engine, saved across kills and reopens.
    acquistiConUccisioni(aziendaLocale(dir, QStringLiteral("UCCISI")), 50);
}

TEST(JournalWorkstationsTest, PurchasesKilledWhileSavingKeepTheirPayablesOnTheServer)
{
    const QString server = qEnvironmentVariable("BRIVANTA_TEST_SERVER");
    if (server.isEmpty())
        GTEST_SKIP() << "BRIVANTA_TEST_SERVER is not set (scripts/test.sh starts a local server)";
    const QString folder =
        qEnvironmentVariable("BRIVANTA_TEST_SERVER_FOLDER", QStringLiteral("/var/tmp/brivanta-server-tests"));
    AziendaDiProva a;
    a.params = {QStringLiteral("SYSDBA"), qEnvironmentVariable("BRIVANTA_TEST_SYSDBA_PASSWORD")};
    ASSERT_FALSE(a.params.password.isEmpty());
    a.company = QStringLiteral("K%1_%2").arg(::getpid()).arg(QDateTime::currentMSecsSinceEpoch());
    const QString companyFolder = folder + QLatin1Char('/') + a.company;
    ASSERT_TRUE(QDir().mkpath(companyFolder));
    struct stat owner {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &owner), 0);
    ASSERT_EQ(::chown(QFile::encodeName(companyFolder).constData(), owner.st_uid, owner.st_gid), 0);
    a.dbPath = server + QLatin1Char(':') + folder + QLatin1Char('/');
    a.aziendaDb = a.dbPath + a.company + QStringLiteral("/azienda.fdb");
    a.annoDb = a.dbPath + a.company + QLatin1Char('/') + kYear + QStringLiteral(".fdb");
    creaDatabase(a.aziendaDb, DatabaseKind::Azienda, a.params);
    creaDatabase(a.annoDb, DatabaseKind::Anno, a.params);
    prepara(a.aziendaDb, a.annoDb, a.params);
    // The same kill-and-reopen run as on the embedded engine, against the server, followed by
    // dropping both databases.
    acquistiConUccisioni(a, 50);
    for (const QString& name : {a.annoDb, a.aziendaDb})
        Attachment::connect(name, a.params)->drop();
    QDir().rmdir(companyFolder);
}
