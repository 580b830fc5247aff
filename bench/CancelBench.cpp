// Cancel with the journal attached on a year of entries: every dataset of
// the year module re-read at once (as Cancel did) against re-reading only
// what a window shows, the rest at its next use. Reported: Cancel with no
// window on the journal, Cancel with the entries shown, and the first use
// of the entries after a Cancel that left them stale.
//
//   cancel_bench [entries]      (default 100000)
#include "accounting/Contabilita.h"
#include "accounting/PrimaNota.h"
#include "store/Attachment.h"
#include "store/DatabaseCreator.h"
#include "store/Dataset.h"
#include "store/FbClient.h"
#include "store/Money.h"
#include "store/ScriptedDialog.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/Transaction.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace store;

namespace {

// The same date serves as registration and document date for every entry.
const QDate kData(2026, 6, 1);

// A year of `n` entries of two rows each, written directly.
void riempiAnno(const QString& path, int n)
{
    auto att = Attachment::connect(path);
    Transaction tr(*att);
    Statement::exec(tr, "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES ('CO.01.000001', 'Acquisti', 'CO', 'P')");
    Statement::exec(tr, "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES ('FO.01.000001', 'Fornitori', 'PA', 'F')");
    // Both statements are prepared once and bound again for each entry.
    Statement testa(tr, "INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG, CAUSALE, NUM_DOC, DATA_DOC, DES_OPER, FLAG) "
                        "VALUES (?, ?, ?, 'AC', ?, ?, ?, '0')");
    Statement riga(tr, "INSERT INTO MOVRIG (ID, RIGA, NUM_CONTO, IMPORTO, D_A, IVA, IMPOSTA, INDETRAIB, IMP_INDET, "
                       "SOSPENS, MGEN_ID, TOTALE, IMPORTO_VAL) VALUES (?, ?, ?, ?, ?, 'N', 0, 0, 0, 'N', ?, 0, ?)");
    const Money cento = Money::fromInt(100);
    for (int i = 1; i <= n; ++i) {
        // The head ID is i and its rows are 2i-1 and 2i, so entry 3 has rows 5 and 6. The B row
        // debits purchases and the A row credits suppliers, both 100, so each entry balances.
        testa.bindAll({int64_t(i), int64_t(i), kData, QString::number(i), kData, QStringLiteral("Nr. %1").arg(i)});
        testa.execute();
        riga.bindAll({int64_t(2 * i - 1), QStringLiteral("B"), QStringLiteral("CO.01.000001"), cento, QStringLiteral("D"),
                      int64_t(i), cento});
        riga.execute();
        riga.bindAll({int64_t(2 * i), QStringLiteral("A"), QStringLiteral("FO.01.000001"), cento, QStringLiteral("A"),
                      int64_t(i), cento});
        riga.execute();
        // With 100,000 entries this gives ten commit-retainings in the loop plus the last commit.
        if (i % 10000 == 0)
            tr.commitRetaining();
    }
    tr.commit();
}

// A change pending in the year module, as an edited entry leaves it.
void modificaInSospeso(TdmAnno& anno)
{
    // Writes straight into the module's principale transaction, then calls the policy's
    // AfterChange on the year module, so each timed Cancel starts from a pending change.
    Statement::exec(anno.principale(), "UPDATE MOVGEN SET DES_OPER = 'modificata' WHERE ID = 1");
    politica().AfterChange(anno);
}

// The best of `volte` runs of `passo`, each after `prima`.
double migliore(int volte, const std::function<void()>& prima, const std::function<void()>& passo)
{
    double best = 1e300;
    for (int i = 0; i < volte; ++i) {
        prima();
        QElapsedTimer t;
        t.start();
        passo();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Takes the number of entries from the first argument, through atoi.
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    WorkingContext& c = contesto();
    c.DBPath = dir.path() + QLatin1Char('/');
    c.AziendaCorrente = QStringLiteral("BENCH");
    c.setDataLavoro(QDate(2026, 12, 31));
    QDir().mkpath(c.DBPath + c.AziendaCorrente);
    const QString base = c.DBPath + c.AziendaCorrente;
    creaDatabase(base + QStringLiteral("/azienda.fdb"), DatabaseKind::Azienda);
    creaDatabase(base + QStringLiteral("/2026.fdb"), DatabaseKind::Anno);
    riempiAnno(base + QStringLiteral("/2026.fdb"), n);

    ScopedScriptedDialog dialog;
    // Every question is answered Yes, so a confirmation asked by Cancel does not stop the run.
    dialog.answerAlways(DialogButton::Yes);
    TdmAzienda azienda;
    TdmAnno anno;
    azienda.OpenDatabase();
    anno.OpenDatabase();
    {
        // The modules live in this block, so they are destroyed before the year and company close.
        accounting::Contabilita contabilita(azienda, anno);
        accounting::PrimaNota primaNota(azienda, anno, contabilita);
        Dataset& testate = primaNota.tabMovgen();
        std::printf("entries %d (read %d), datasets of the year module %zu\n", n, testate.recordCount(),
                    anno.datasets().size());
        // Moves to the middle entry, so the last printf can check that Cancel keeps the current
        // record.
        testate.moveTo(n / 2);
        const auto prima = [&] { modificaInSospeso(anno); };
        // The eager step: roll back retaining, reopen every dataset, clear ModificheAperte, then
        // call Annulla.
        const double eager = migliore(3, prima, [&] {
            anno.principale().rollbackRetaining();
            for (Dataset* d : anno.datasets())
                TransactionPolicy::RiapriDataset(*d);
            anno.ModificheAperte = false;
            politica().Annulla();
        });
        // No receiver is connected to rowsReset yet, so this is Cancel with no window.
        const double hidden = migliore(3, prima, [] { politica().Annulla(); });
        // The Cancel is part of the untimed preparation, so only the first read of the stale
        // entries is timed.
        const double firstUse = migliore(3, [&] { prima(); politica().Annulla(); }, [&] { (void)testate.recordCount(); });
        QObject window;
        // The receiver stands for a window showing the entries. It is the only difference from the
        // hidden measure.
        QObject::connect(&testate, &Dataset::rowsReset, &window, [] {});
        const double shown = migliore(3, prima, [] { politica().Annulla(); });
        std::printf("Cancel, every dataset re-read at once   %10.1f ms\n"
                    "Cancel, no window on the journal        %10.1f ms\n"
                    "  first use of the entries afterwards   %10.1f ms\n"
                    "Cancel, the entries shown in a window   %10.1f ms\n",
                    eager, hidden, firstUse, shown);
        // Compares recNo with the position set before the measures.
        std::printf("current entry kept: %s\n", testate.recNo() == n / 2 ? "yes" : "no");
    }
    // Any message shown during the run is printed to stderr.
    if (!dialog.texts().isEmpty())
        std::fprintf(stderr, "messages: %s\n", qPrintable(dialog.texts().join(" | ")));
    anno.CloseDatabase();
    azienda.CloseDatabase();
    shutdownFirebird();
    return 0;
}
