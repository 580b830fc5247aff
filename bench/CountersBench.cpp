// Drawing 1,000 document numbers through the year module's counter step
// against the same 1,000 increments as one prepared UPDATE ... RETURNING,
// each committed in its own transaction, on a fresh embedded year database.
#include "store/Attachment.h"
#include "store/DatabaseCreator.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/Transaction.h"
#include "store/WorkingContext.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace store;

namespace {

// The counter starts at 0, so after 1,000 draws the last number returned must be 1,000. Both
// benchmarks check this.
constexpr int kDraws = 1000;
const QString kNumeratore = QStringLiteral("FA");

// A year database of its own, with the numerator row in place, that the
// year module opens from the working context.
struct YearFixture {
    QTemporaryDir dir;
    // A copy of the working context, restored by the destructor, so one fixture's settings do not
    // stay for the next.
    WorkingContext saved = contesto();
    QString path;

    YearFixture()
    {
        WorkingContext& c = contesto();
        c.DBPath = dir.path() + QLatin1Char('/');
        c.AziendaCorrente = QStringLiteral("BENCH");
        c.setDataLavoro(QDate(2026, 6, 15));
        QDir().mkpath(c.DBPath + c.AziendaCorrente);
        // The name is built from AnnoLavoro after setDataLavoro, as for the file the year module
        // opens from the context.
        path = c.DBPath + c.AziendaCorrente + QLatin1Char('/') + c.AnnoLavoro + QStringLiteral(".fdb");
        creaDatabase(path, DatabaseKind::Anno);
        auto att = Attachment::connect(path);
        Transaction tr(*att);
        Statement::exec(tr, "INSERT INTO NUMERATORI (NUMERATORE, VALORE) VALUES (?, 0)", {kNumeratore});
        tr.commit();
    }
    ~YearFixture() { contesto() = saved; }
};

void IncrementaContatore(benchmark::State& state)
{
    for (auto _ : state) {
        // Building a fresh database and opening the module are left out of the time. Each
        // iteration starts the counter from 0.
        state.PauseTiming();
        YearFixture f;
        TdmAnno anno;
        anno.OpenDatabase();
        state.ResumeTiming();
        int64_t last = 0;
        for (int i = 0; i < kDraws; ++i)
            last = anno.IncrementaContatore(anno.tabNumeratori(), QStringLiteral("VALORE"), kNumeratore,
                                            QStringLiteral("NUMERATORE"), true);
        state.PauseTiming();
        if (last != kDraws)
            state.SkipWithError("the counter did not end at the number of draws");
        anno.CloseDatabase();
        state.ResumeTiming();
    }
    // Items are iterations times 1,000, so the rate reported is per draw.
    state.SetItemsProcessed(state.iterations() * kDraws);
}

void RawUpdateReturning(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        YearFixture f;
        auto att = Attachment::connect(f.path);
        state.ResumeTiming();
        int64_t last = 0;
        {
            Transaction tr(*att);
            Statement s(tr, "UPDATE NUMERATORI SET VALORE = VALORE + 1 WHERE NUMERATORE = ? RETURNING VALORE");
            // One Transaction object is committed after every draw, so each increment is its own
            // transaction.
            for (int i = 0; i < kDraws; ++i) {
                s.bind(0, kNumeratore);
                s.execute();
                last = s.value(0).toInt();
                tr.commit();
            }
        }
        state.PauseTiming();
        if (last != kDraws)
            state.SkipWithError("the counter did not end at the number of draws");
        // Drops the connection while the timer is paused, before the fixture's folder goes.
        att.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}

}  // namespace

BENCHMARK(IncrementaContatore)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RawUpdateReturning)->Unit(benchmark::kMillisecond)->Iterations(3);
