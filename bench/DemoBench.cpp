// A new company's files with the starting set against bare files, and the
// demo's journal entries per second, the demo made by the program itself.
//
//   demo_bench [entries ...]      (default 2000)
#include "store/DatabaseCreator.h"
#include "store/FbClient.h"
#include "store/NuovaAzienda.h"
#include "store/WorkingContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

using namespace store;

namespace {

// Seconds to make the company and year files of one company, averaged.
double creazione(bool conDati, int volte)
{
    // Each of the volte runs gets its own temporary directory, removed when the iteration ends,
    // and DBPath is pointed at it, so no run finds the files of the one before. main passes 3 and
    // the result is their mean: runs of 1.2, 1.5 and 1.8 s give 1.5 s.
    double totale = 0;
    for (int i = 0; i < volte; ++i) {
        QTemporaryDir dir;
        WorkingContext& c = contesto();
        c.DBPath = dir.path() + QLatin1Char('/');
        // The company folder is made before the timer starts, so only the creation of the files is
        // measured.
        QDir().mkpath(c.DBPath + QStringLiteral("BENCH"));
        QElapsedTimer t;
        t.start();
        if (conDati) {
            creaFileAzienda(QStringLiteral("BENCH"), QStringLiteral("2026"));
        } else {
            creaDatabase(c.DBPath + QStringLiteral("BENCH/2026.fdb"), DatabaseKind::Anno);
            creaDatabase(c.DBPath + QStringLiteral("BENCH/azienda.fdb"), DatabaseKind::Azienda);
        }
        totale += double(t.elapsed()) / 1000.0;
    }
    return totale / volte;
}

void demo(int registrazioni)
{
    // The child gets a temporary home through --home and the offscreen Qt platform, so it needs no
    // display. The home is removed when this function returns.
    QTemporaryDir home;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(BRIVANTA_PROGRAM),
            {QStringLiteral("--home"), home.path(), QStringLiteral("--demo"), QStringLiteral("DEMO"),
             QStringLiteral("--demo-anno"), QStringLiteral("2025"), QStringLiteral("--demo-size"),
             QString::number(registrazioni)});
    // Waits with no time limit. On a zero exit code the child's trimmed standard output is printed
    // as the result, otherwise its standard error.
    p.waitForFinished(-1);
    const QString uscita = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    std::printf("demo %7d entries: %s\n", registrazioni,
                p.exitCode() == 0 ? qPrintable(uscita) : qPrintable(QString::fromLocal8Bit(p.readAllStandardError())));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const double bare = creazione(false, 3), full = creazione(true, 3);
    std::printf("company files: %.2f s bare, %.2f s with the starting set (+%.2f s)\n", bare, full, full - bare);
    std::fflush(stdout);
    // The creation runs are the only use of the client library in this process; the demo runs that
    // follow happen in child processes.
    shutdownFirebird();
    // Every argument is one demo size, and one that is not a number becomes 0 through toInt.
    QStringList sizes = app.arguments().mid(1);
    if (sizes.isEmpty())
        sizes << QStringLiteral("2000");
    for (const QString& n : sizes)
        demo(n.toInt());
    return 0;
}
