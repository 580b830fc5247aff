// Two workstations drawing keys and document numbers at the same time from
// the same company and year databases on a Firebird server. Runs only when
// BRIVANTA_TEST_SERVER names a server on this machine (scripts/test.sh starts
// one): the test prepares the company folder in BRIVANTA_TEST_SERVER_FOLDER
// itself, and the server creates and owns the database files.
#include "store/Attachment.h"
#include "store/DatabaseCreator.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include "support/TotaliConti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace store;

namespace {

constexpr int kDraws = 300;  // keys and numbers per workstation
const QString kYear = QStringLiteral("2026");

struct WorkerOutput {
    std::vector<int64_t> keys, numbers;
    int lockConflicts = -1, questions = -1, questionsShown = -1;
    int entriesSaved = -1, entryConflicts = -1;  // the "ENTRIES" job
};

std::vector<int64_t> parseList(const QString& line)
{
    std::vector<int64_t> out;
    const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < parts.size(); ++i)
        out.push_back(parts[i].toLongLong());
    return out;
}

WorkerOutput parse(const QString& text)
{
    WorkerOutput out;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("ENTRIES"))) {
            const std::vector<int64_t> e = parseList(line);
            if (e.size() == 2) {
                out.entriesSaved = int(e[0]);
                out.entryConflicts = int(e[1]);
            }
        } else if (line.startsWith(QLatin1String("KEYS")))
            out.keys = parseList(line);
        else if (line.startsWith(QLatin1String("NUMBERS")))
            out.numbers = parseList(line);
        else if (line.startsWith(QLatin1String("STATS"))) {
            const std::vector<int64_t> s = parseList(line);
            if (s.size() == 3) {
                out.lockConflicts = int(s[0]);
                out.questions = int(s[1]);
                out.questionsShown = int(s[2]);
            }
        }
    }
    return out;
}

// The values 1..n, each once.
std::vector<int64_t> oneTo(int n)
{
    std::vector<int64_t> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = i + 1;
    return v;
}

class TwoWorkstationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = qEnvironmentVariable("BRIVANTA_TEST_SERVER");
        if (server.isEmpty())
            GTEST_SKIP() << "BRIVANTA_TEST_SERVER is not set (scripts/test.sh starts a local server)";
        folder = qEnvironmentVariable("BRIVANTA_TEST_SERVER_FOLDER", QStringLiteral("/var/tmp/brivanta-server-tests"));
        params = {QStringLiteral("SYSDBA"), qEnvironmentVariable("BRIVANTA_TEST_SYSDBA_PASSWORD")};
        ASSERT_FALSE(params.password.isEmpty()) << "BRIVANTA_TEST_SYSDBA_PASSWORD is not set";

        // A company of its own for every run, in a folder the server may write.
        company = QStringLiteral("W%1_%2").arg(::getpid()).arg(QDateTime::currentMSecsSinceEpoch());
        companyFolder = folder + QLatin1Char('/') + company;
        ASSERT_TRUE(QDir().mkpath(companyFolder)) << qPrintable(companyFolder);
        struct stat owner {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &owner), 0);
        ASSERT_EQ(::chown(QFile::encodeName(companyFolder).constData(), owner.st_uid, owner.st_gid), 0)
            << "the company folder must belong to the server's user";

        // Created through the server, so the server owns the files.
        dbPath = server + QLatin1Char(':') + folder + QLatin1Char('/');
        aziendaDb = dbPath + company + QStringLiteral("/azienda.fdb");
        annoDb = dbPath + company + QLatin1Char('/') + kYear + QStringLiteral(".fdb");
        creaDatabase(aziendaDb, DatabaseKind::Azienda, params);
        created.push_back(aziendaDb);
        creaDatabase(annoDb, DatabaseKind::Anno, params);
        created.push_back(annoDb);
    }

    void TearDown() override
    {
        for (const QString& name : created) {
            try {
                Attachment::connect(name, params)->drop();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "could not drop " << qPrintable(name) << ": " << e.what();
            }
        }
        if (!companyFolder.isEmpty())
            QDir().rmdir(companyFolder);
    }

    // Starts two workers that each draw `rounds` numbers from `numerator` and
    // as many keys (see CounterWorker.cpp), and releases them at the same
    // moment: once, or before every round with `lockstep`. Returns what they
    // drew; a worker that fails fails the test.
    std::vector<WorkerOutput> runTogether(int rounds, const QString& numerator, bool lockstep = false)
    {
        std::vector<WorkerOutput> outputs;
        std::array<QProcess, 2> workers;
        for (QProcess& w : workers) {
            w.setProgram(QStringLiteral(BRIVANTA_COUNTER_WORKER));
            QStringList args{dbPath, company, kYear, QString::number(rounds), numerator};
            if (lockstep)
                args << QStringLiteral("lockstep");
            w.setArguments(args);
            w.start();
            if (!w.waitForStarted(10000)) {
                ADD_FAILURE() << qPrintable(w.errorString());
                return outputs;
            }
        }
        for (int round = 1; round <= (lockstep ? rounds : 1); ++round) {
            // Both are waiting, connections open, before either is let go.
            for (QProcess& w : workers) {
                QDeadlineTimer deadline(60000);
                while (!w.canReadLine() && w.state() == QProcess::Running && !deadline.hasExpired())
                    w.waitForReadyRead(100);
                if (w.readLine().trimmed() != "READY") {
                    ADD_FAILURE() << "worker not ready for round " << round << ": "
                                  << w.readAllStandardError().constData();
                    // the other one ends at the end of its input
                    for (QProcess& other : workers) {
                        other.closeWriteChannel();
                        other.waitForFinished(10000);
                    }
                    return outputs;
                }
            }
            for (QProcess& w : workers)
                w.write("GO\n");
            for (QProcess& w : workers)
                w.waitForBytesWritten(1000);
        }

        // Both run to their end before either is judged, so that a failure
        // shows what the other one did meanwhile.
        for (QProcess& w : workers)
            w.waitForFinished(240000);
        bool failed = false;
        for (size_t i = 0; i < workers.size(); ++i) {
            QProcess& w = workers[i];
            const QByteArray err = w.readAllStandardError();
            if (w.state() != QProcess::NotRunning || w.exitStatus() != QProcess::NormalExit || w.exitCode() != 0) {
                ADD_FAILURE() << "worker " << i << " failed: " << err.constData();
                failed = true;
                continue;
            }
            outputs.push_back(parse(QString::fromLocal8Bit(w.readAllStandardOutput())));
            const WorkerOutput& out = outputs.back();
            if (numerator == QLatin1String("ENTRIES"))
                continue;
            EXPECT_EQ(out.keys.size(), size_t(rounds)) << "worker " << i;
            EXPECT_EQ(out.numbers.size(), size_t(rounds)) << "worker " << i;
            EXPECT_EQ(out.questionsShown, out.questions) << "worker " << i;
            std::cout << "worker " << i << ": lock conflicts " << out.lockConflicts << ", questions "
                      << out.questions << std::endl;
            RecordProperty("worker" + std::to_string(i) + "_lock_conflicts", out.lockConflicts);
            RecordProperty("worker" + std::to_string(i) + "_questions", out.questions);
        }
        if (failed)
            outputs.clear();
        return outputs;
    }

    QString server, folder, company, companyFolder, dbPath, aziendaDb, annoDb;
    ConnectParams params;
    std::vector<QString> created;
};

}  // namespace

TEST_F(TwoWorkstationsTest, KeysAndNumbersDrawnTogetherAreUniqueAndNumbersHaveNoGap)
{
    // The numerator exists, as it does once its document type is in use; the
    // first draw of a new one is the next test.
    {
        auto att = Attachment::connect(annoDb, params);
        Transaction tr(*att);
        Statement::exec(tr, "INSERT INTO NUMERATORI (NUMERATORE, VALORE) VALUES ('FA', 0)");
        tr.commit();
    }
    const std::vector<WorkerOutput> outputs = runTogether(kDraws, QStringLiteral("FA"));
    ASSERT_EQ(outputs.size(), 2u);

    // Every key and every number is committed as it is drawn: two
    // workstations together hand out 1..600 of each, none twice, none lost.
    std::vector<int64_t> keys, numbers;
    for (const WorkerOutput& out : outputs) {
        EXPECT_TRUE(std::is_sorted(out.numbers.begin(), out.numbers.end()));
        keys.insert(keys.end(), out.keys.begin(), out.keys.end());
        numbers.insert(numbers.end(), out.numbers.begin(), out.numbers.end());
    }
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::set<int64_t>(keys.begin(), keys.end()).size(), keys.size()) << "a key was handed out twice";
    EXPECT_EQ(keys, oneTo(2 * kDraws));
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, oneTo(2 * kDraws));
}

TEST_F(TwoWorkstationsTest, FirstNumberOfANewNumeratorDrawnTogether)
{
    // Each round the two workstations draw, at the same moment, the first
    // number of a numerator that has no row yet: both may find it missing
    // and create it; the one that loses must go on with the other's row.
    constexpr int kRounds = 40;
    const std::vector<WorkerOutput> outputs = runTogether(kRounds, QStringLiteral("N%1"), true);
    ASSERT_EQ(outputs.size(), 2u);
    ASSERT_EQ(outputs[0].numbers.size(), size_t(kRounds));
    ASSERT_EQ(outputs[1].numbers.size(), size_t(kRounds));
    for (int i = 0; i < kRounds; ++i) {
        const std::set<int64_t> drawn{outputs[0].numbers[i], outputs[1].numbers[i]};
        EXPECT_EQ(drawn, (std::set<int64_t>{1, 2})) << "numerator N" << i + 1;
    }
}

TEST_F(TwoWorkstationsTest, EntriesOnTheSameVatAccountSavedTogetherMeetNoLock)
{
    // Each workstation saves 200 entries on the VAT account, each kept
    // unsaved for a moment while the other posts its own: account totals
    // computed when read leave no shared row to take turns on.
    constexpr int kEntries = 200;
    {
        auto att = Attachment::connect(annoDb, params);
        Transaction tr(*att);
        Statement::exec(tr, "INSERT INTO PCONTI (CODICE, \"DESC\") VALUES ('40.01.000001', 'IVA vendite')");
        Statement::exec(tr, "INSERT INTO PCONTI (CODICE, \"DESC\") VALUES ('10.01.000001', 'Cassa')");
        tr.commit();
    }
    const std::vector<WorkerOutput> outputs = runTogether(kEntries, QStringLiteral("ENTRIES"));
    ASSERT_EQ(outputs.size(), 2u);
    for (const WorkerOutput& out : outputs) {
        EXPECT_EQ(out.entriesSaved, kEntries);
        EXPECT_EQ(out.entryConflicts, 0);
    }
    auto att = Attachment::connect(annoDb, params);
    Transaction tr(*att);
    const Money each = Money::fromInt(kEntries * (kEntries + 1) / 2);  // 1 + 2 + ... + 200 per workstation
    EXPECT_EQ(Statement::scalar(tr, "SELECT AVERE FROM PCONTI WHERE CODICE = '40.01.000001'").toMoney(), each + each);
    EXPECT_EQ(Statement::scalar(tr, "SELECT DARE FROM PCONTI WHERE CODICE = '10.01.000001'").toMoney(), each + each);
    EXPECT_EQ(testsupport::contiConTotaliErrati(tr), 0);
}

