// Reading the whole chart of accounts with its debit and credit totals
// against the bare grouped SUM of the journal rows, on a year database of
// 1,000,000 journal rows over 300 accounts (a third of the rows on one VAT
// account, as in a real year). The totals are computed when read, so this
// is what opening the chart costs.
#include "store/Attachment.h"
#include "store/DatabaseCreator.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace store;

namespace {

constexpr int kRows = 1000000;

struct Year {
    QTemporaryDir dir;
    QString path = dir.filePath("2026.fdb");
    Year()
    {
        creaDatabase(path, DatabaseKind::Anno);
        auto att = Attachment::connect(path);
        Transaction tr(*att);
        Statement::exec(tr, QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
            "  WHILE (I < 300) DO BEGIN "
            "    INSERT INTO PCONTI (CODICE, \"DESC\") VALUES ('10.01.' || LPAD(:I, 6, '0'), 'Conto ' || :I); "
            "    I = I + 1; END "
            "  I = 0; "
            "  WHILE (I < %1) DO BEGIN "
            "    IF (MOD(I, 4) = 0) THEN INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG) "
            "      VALUES (:I / 4, :I / 4, DATEADD(MOD(:I, 365) DAY TO DATE '2026-01-01')); "
            "    INSERT INTO MOVRIG (ID, MGEN_ID, RIGA, NUM_CONTO, DES_OPER, IMPORTO, IMPORTO_VAL, D_A) "
            "      VALUES (:I, :I / 4, 'B', '10.01.' || LPAD(IIF(MOD(:I, 3) = 0, 7, MOD(:I * 7919, 300)), 6, '0'), "
            "              'Operazione', MOD(:I, 1000) + 0.25, IIF(MOD(:I, 97) = 0, -1, 1) * (MOD(:I, 1000) + 0.25), "
            "              IIF(MOD(:I, 2) = 0, 'D', 'A')); "
            "    I = I + 1; END "
            "END").arg(kRows));
        tr.commit();
    }
};

Year& year()
{
    static Year y;
    return y;
}

// Reads every row of `sql` and returns how many there were.
int readAll(Attachment& att, const char* sql)
{
    Transaction tr(att);
    Statement s(tr, QString::fromLatin1(sql));
    int n = 0;
    while (s.fetch()) {
        benchmark::DoNotOptimize(s.value(1));
        ++n;
    }
    s.close();
    tr.commit();
    return n;
}

void run(benchmark::State& state, const char* sql)
{
    auto att = Attachment::connect(year().path);
    readAll(*att, sql);  // warm cache, as a chart opened the second time
    for (auto _ : state)
        benchmark::DoNotOptimize(readAll(*att, sql));
}

void ChartWithTotals(benchmark::State& state)
{
    run(state, "SELECT CODICE, DARE, AVERE, \"DESC\", GRUPPO, TIPO FROM PCONTI ORDER BY CODICE");
}

void BareGroupedSum(benchmark::State& state)
{
    run(state,
        "SELECT NUM_CONTO, "
        "SUM(IIF(D_A = 'D', IIF(IMPORTO_VAL > 0, IMPORTO_VAL, 0), IIF(IMPORTO_VAL < 0, -IMPORTO_VAL, 0))), "
        "SUM(IIF(D_A = 'D', IIF(IMPORTO_VAL < 0, -IMPORTO_VAL, 0), IIF(IMPORTO_VAL > 0, IMPORTO_VAL, 0))) "
        "FROM MOVRIG GROUP BY NUM_CONTO");
}

}  // namespace

BENCHMARK(BareGroupedSum)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ChartWithTotals)->Unit(benchmark::kMillisecond)->Iterations(3);
