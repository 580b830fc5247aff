// Posting 10,000 new rows through a dataset against the same rows through
// one prepared INSERT, each in one transaction on a fresh embedded database.
#include "store/Attachment.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace store;

namespace {

// Rows posted per iteration. The items count multiplies it by the iterations.
constexpr int kRows = 10000;

struct Fixture {
    QTemporaryDir dir;
    // Members are built in order: the folder, then the database in it, then the transaction on
    // that attachment.
    std::unique_ptr<Attachment> att = Attachment::create(dir.filePath("bench.fdb"));
    Transaction tr{*att};
    Fixture()
    {
        // The table is created and committed in the untimed constructor.
        Statement::exec(tr, "CREATE TABLE R (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(20), "
                            "DESCR VARCHAR(60), IMPORTO NUMERIC(15,2), DATA DATE)");
        tr.commit();
    }
};

void RawInsert(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Fixture f;
        state.ResumeTiming();
        // Preparing the statement is inside the timed part, as opening the dataset is in
        // DatasetInsert.
        Statement ins(f.tr, "INSERT INTO R (ID, CODICE, DESCR, IMPORTO, DATA) VALUES (?,?,?,?,?)");
        for (int i = 1; i <= kRows; ++i) {
            ins.bindAll({i, QStringLiteral("C%1").arg(i), QStringLiteral("Riga numero %1").arg(i),
                         Money::fromUnits(i * 125), QDate(2026, 1, 1).addDays(i % 365)});
            ins.execute();
        }
        // All 10,000 rows are committed at once.
        f.tr.commit();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void DatasetInsert(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Fixture f;
        state.ResumeTiming();
        Dataset ds("tabR", f.tr, "SELECT * FROM R", "R");
        ds.open();
        // The fields are looked up once, so the loop times append, setValue and post rather than
        // the lookups.
        Field& id = ds.field("ID");
        Field& codice = ds.field("CODICE");
        Field& descr = ds.field("DESCR");
        Field& importo = ds.field("IMPORTO");
        Field& data = ds.field("DATA");
        for (int i = 1; i <= kRows; ++i) {
            ds.append();
            id.setValue(i);
            codice.setValue(QStringLiteral("C%1").arg(i));
            descr.setValue(QStringLiteral("Riga numero %1").arg(i));
            importo.setValue(Money::fromUnits(i * 125));
            data.setValue(QDate(2026, 1, 1).addDays(i % 365));
            ds.post();
        }
        f.tr.commit();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

BENCHMARK(RawInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DatasetInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
