// One workstation of the two-workstation test. It opens the company and year
// databases on the server, prints READY and waits for a GO line on its
// standard input, so that the test starts every worker at the same moment.
// Then it draws a document number and a key in turn and prints them with
// its retry counts:
//
//   NUMBERS 2 3 7 ...
//   KEYS 1 4 5 ...
//   STATS <lock conflicts> <questions> <questions shown>
//
// With the numerator "ENTRIES" it saves instead `rounds` journal entries,
// each a row on the VAT account 40.01.000001 and one on 10.01.000001, kept
// unsaved for a moment so that the two workstations' edits overlap, and
// prints
//
//   ENTRIES <saved> <lock conflicts met while posting or saving>
//
// Arguments: DBPath company year rounds numerator [lockstep]. The numerator
// is a NUMERATORI key; "%1" in it stands for the round (1, 2, ...), so that
// "N%1" draws the first number of a new numerator in every round. With
// "lockstep" the worker prints READY and waits for GO before every round,
// not only the first. The SYSDBA password comes from
// BRIVANTA_TEST_SYSDBA_PASSWORD, never from the command line.
#include "store/Dialog.h"
#include "store/FbClient.h"
#include "store/FbError.h"
#include "store/Statement.h"
#include "store/Transaction.h"
#include "store/RetryPolicy.h"
#include "store/ScriptedDialog.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/WorkingContext.h"

#include <QCoreApplication>
#include <QDate>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace store;

namespace {

void printList(const char* label, const std::vector<int64_t>& values)
{
    std::printf("%s", label);
    for (int64_t v : values)
        std::printf(" %lld", static_cast<long long>(v));
    std::printf("\n");
}

bool waitForGo()
{
    std::printf("READY\n");
    std::fflush(stdout);
    char line[16];
    return std::fgets(line, sizeof line, stdin) && std::strncmp(line, "GO", 2) == 0;
}

// One journal entry of two rows on the main transaction, saved after a
// pause in which the other workstation posts its own.
bool saveEntry(TdmAzienda& azienda, TdmAnno& anno, int i)
{
    Transaction& tr = anno.principale();
    const int64_t head = azienda.drawKey(QStringLiteral("MOVGEN"));
    Statement::exec(tr, QStringLiteral("INSERT INTO MOVGEN (ID, DATA_REG, DES_OPER) VALUES (?, ?, 'Vendita')"),
                    {head, QDate(2026, 6, 15)});
    const char* rows[][2] = {{"40.01.000001", "A"}, {"10.01.000001", "D"}};
    for (auto& r : rows)
        Statement::exec(tr,
                        QStringLiteral("INSERT INTO MOVRIG (ID, MGEN_ID, RIGA, NUM_CONTO, IMPORTO, IMPORTO_VAL, D_A) "
                                       "VALUES (?, ?, 'C', ?, ?, ?, ?)"),
                        {azienda.drawKey(QStringLiteral("MOVRIG")), head, QString::fromLatin1(r[0]),
                         Money::fromInt(i), Money::fromInt(i), QString::fromLatin1(r[1])});
    QThread::msleep(3);
    tr.commitRetaining();
    return true;
}

int saveEntries(TdmAzienda& azienda, TdmAnno& anno, int rounds)
{
    if (!waitForGo())
        return 2;
    int saved = 0, conflicts = 0;
    for (int i = 1; i <= rounds; ++i) {
        try {
            saved += saveEntry(azienda, anno, i);
        } catch (const FbError& e) {
            if (!e.isLockConflict())
                throw;
            ++conflicts;
            anno.principale().rollbackRetaining();
        }
    }
    std::printf("ENTRIES %d %d\n", saved, conflicts);
    return 0;
}

int run(const QStringList& args)
{
    if (args.size() != 6 && args.size() != 7) {
        std::fprintf(stderr, "usage: %s DBPath company year rounds numerator [lockstep]\n",
                     qPrintable(args.value(0)));
        return 2;
    }
    WorkingContext& c = contesto();
    c.DBPath = args[1];
    c.AziendaCorrente = args[2];
    c.setDataLavoro(QDate(args[3].toInt(), 6, 15));
    c.DBUser = QStringLiteral("SYSDBA");
    c.DBPassword = qEnvironmentVariable("BRIVANTA_TEST_SYSDBA_PASSWORD");
    const int rounds = args[4].toInt();
    const QString numerator = args[5];
    const bool lockstep = args.value(6) == QLatin1String("lockstep");

    ScopedScriptedDialog dialog;
    dialog.answerAlways(DialogButton::Yes);
    std::vector<int64_t> keys, numbers;
    try {
        TdmAzienda azienda;
        TdmAnno anno;
        azienda.OpenDatabase();
        anno.OpenDatabase();
        if (numerator == QLatin1String("ENTRIES")) {
            const int rc = saveEntries(azienda, anno, rounds);
            anno.CloseDatabase();
            azienda.CloseDatabase();
            return rc;
        }

        for (int i = 1; i <= rounds; ++i) {
            if ((i == 1 || lockstep) && !waitForGo()) {
                std::fprintf(stderr, "no start signal\n");
                return 2;
            }
            const QString key = numerator.contains(QLatin1String("%1")) ? numerator.arg(i) : numerator;
            numbers.push_back(anno.IncrementaContatore(anno.tabNumeratori(), QStringLiteral("VALORE"), key,
                                                       QStringLiteral("NUMERATORE"), true));
            keys.push_back(azienda.drawKey(QStringLiteral("TABGEN")));
        }
        anno.CloseDatabase();
        azienda.CloseDatabase();
    } catch (const Abort&) {
        std::fprintf(stderr, "aborted after %zu keys, %zu numbers; shown: %s\n", keys.size(), numbers.size(),
                     qPrintable(dialog.texts().join(" | ")));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed after %zu keys, %zu numbers: %s\n", keys.size(), numbers.size(), e.what());
        return 1;
    }

    printList("NUMBERS", numbers);
    printList("KEYS", keys);
    const RetryStatistics& stats = retryStatistics();
    std::printf("STATS %d %d %zu\n", stats.lockConflicts, stats.questions, dialog.shown().size());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rc = run(app.arguments());
    std::fflush(stdout);
    shutdownFirebird();
    return rc;
}
