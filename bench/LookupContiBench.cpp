// The account lookup against the bare query it runs: 10,000 checks of full
// sottoconto codes through accounting::CheckLookUp (group and class
// condition, description written into the field) against 10,000 executions
// of one prepared "SELECT DESC FROM PCONTI WHERE CODICE = ?", on a chart of
// about 5,000 accounts. Also the rebuild of the chart ("RicostruzioneConti"
// with the re-reading of the chart datasets) on a year of 1,000,000 journal
// rows (--rows=N to change the number).
#include "accounting/Contabilita.h"
#include "accounting/ListaPConti.h"
#include "store/Attachment.h"
#include "store/DatabaseCreator.h"
#include "store/Dataset.h"
#include "store/FbClient.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/Transaction.h"
#include "store/WorkingContext.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

using namespace store;

namespace {

constexpr int kChecks = 10000;
// For each mastro the fixture writes the code with conto 0, then sottoconti 0 to 49 for conti 1 to
// 10. Only codes with s > 0, 10 × 10 × 49 = 4,900, go into the lookup list.
constexpr int kMastri = 10, kContiPerMastro = 10, kSottoconti = 49;  // 5,110 accounts
// Journal rows for the rebuild. main sets it from --rows= before the benchmark library reads the
// arguments.
long g_rows = 1000000;

// Mastro, conto and sottoconto are zero-padded to 2, 2 and 6 digits: codice(1, 2, 3) gives
// "01.02.000003".
QString codice(int m, int c, int s) { return QStringLiteral("%1.%2.%3").arg(m, 2, 10, QLatin1Char('0')).arg(c, 2, 10, QLatin1Char('0')).arg(s, 6, 10, QLatin1Char('0')); }

// A company with a year database holding the chart, opened by the modules
// from the working context.
struct ChartFixture {
    QTemporaryDir dir;
    // Copied before the constructor body changes the working context, and put back by the
    // destructor.
    WorkingContext saved = contesto();
    QString path;
    std::vector<QString> sottoconti;

    ChartFixture()
    {
        WorkingContext& c = contesto();
        c.DBPath = dir.path() + QLatin1Char('/');
        c.AziendaCorrente = QStringLiteral("BENCH");
        c.setDataLavoro(QDate(2026, 6, 15));
        QDir().mkpath(c.DBPath + c.AziendaCorrente);
        creaDatabase(c.DBPath + c.AziendaCorrente + QStringLiteral("/azienda.fdb"), DatabaseKind::Azienda);
        // The year file takes its name from AnnoLavoro, read after the working date is set.
        path = c.DBPath + c.AziendaCorrente + QLatin1Char('/') + c.AnnoLavoro + QStringLiteral(".fdb");
        creaDatabase(path, DatabaseKind::Anno);
        auto att = Attachment::connect(path);
        Transaction tr(*att);
        Statement ins(tr, "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES (?, ?, ?, 'P')");
        for (int m = 1; m <= kMastri; ++m)
            for (int c = 0; c <= kContiPerMastro; ++c)
                for (int s = 0; s <= (c == 0 ? 0 : kSottoconti); ++s) {
                    const QString code = codice(m, c, s);
                    // Odd mastri are written as type AT, even ones as CO.
                    ins.bindAll({code, QStringLiteral("Conto ") + code, m % 2 ? "AT" : "CO"});
                    ins.execute();
                    if (s > 0)
                        sottoconti.push_back(code);
                }
        tr.commit();
    }
    ~ChartFixture() { contesto() = saved; }
};

void CheckLookUpConti(benchmark::State& state)
{
    ChartFixture f;
    TdmAzienda azienda;
    TdmAnno anno;
    accounting::Contabilita contabilita(azienda, anno);
    azienda.OpenDatabase();
    anno.OpenDatabase();
    // A REGIVA dataset with an empty CONTO_DESC column. Its lookup fills that column from
    // PCONTI.DESC by the CONTO field, and one appended row holds the field under test.
    Dataset campi("campi", anno.principale(), "SELECT r.*, CAST(NULL AS VARCHAR(45)) AS CONTO_DESC FROM REGIVA r",
                  "REGIVA");
    campi.field("CONTO_DESC").setLookup({"PCONTI", "CODICE", "DESC", nullptr, "CONTO", {}});
    campi.open();
    campi.append();
    Field& conto = campi.field("CONTO");
    const accounting::Gruppi gruppi{accounting::Gruppo::PianoConti};
    for (auto _ : state) {
        int ok = 0;
        for (int i = 0; i < kChecks; ++i) {
            // The index wraps over the 4,900 sottoconti, so the 10,000 checks reach some codes
            // more than once. Every check must return true or the run is flagged.
            conto.setValue(f.sottoconti[size_t(i) % f.sottoconti.size()]);
            ok += accounting::CheckLookUp(conto, false, accounting::TipoConto::Tutti, gruppi);
        }
        if (ok != kChecks)
            state.SkipWithError("a sottoconto was not found");
    }
    state.SetItemsProcessed(state.iterations() * kChecks);
    campi.cancel();
    anno.CloseDatabase();
    azienda.CloseDatabase();
}

void RawSelect(benchmark::State& state)
{
    ChartFixture f;
    auto att = Attachment::connect(f.path);
    Transaction tr(*att);
    Statement q(tr, "SELECT \"DESC\" FROM PCONTI WHERE CODICE = ?");
    for (auto _ : state) {
        int ok = 0;
        for (int i = 0; i < kChecks; ++i) {
            // The statement is closed after each fetch so it can run again with the next bound
            // code. A hit counts only when its description is not empty.
            q.bind(0, f.sottoconti[size_t(i) % f.sottoconti.size()]);
            if (q.fetch())
                ok += !q.value(0).toString().isEmpty();
            q.close();
        }
        if (ok != kChecks)
            state.SkipWithError("a sottoconto was not found");
    }
    state.SetItemsProcessed(state.iterations() * kChecks);
}

// The journal rows are written with the totals trigger switched off (the
// rebuild is what computes them), one head per ten rows.
void RicostruzioneConti(benchmark::State& state)
{
    ChartFixture f;
    {
        auto att = Attachment::connect(f.path);
        Transaction tr(*att);
        // The trigger is off only for the bulk insert and is switched back on before any rebuild
        // runs.
        Statement::exec(tr, "ALTER TRIGGER MOVRIG_SALDI INACTIVE");
        tr.commit();
        Statement::exec(tr, QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
            "WHILE (I < %1) DO BEGIN "
            "  IF (MOD(I, 10) = 0) THEN INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG, CAUSALE) "
            "    VALUES (:I / 10 + 1, :I / 10 + 1, DATE '2026-01-01' + MOD(:I, 360), 'GC'); "
            "  INSERT INTO MOVRIG (ID, RIGA, NUM_CONTO, IMPORTO, IMPORTO_VAL, D_A, MGEN_ID) "
            "    VALUES (:I + 1, 'B', LPAD(MOD(:I, %2) + 1, 2, '0') || '.' || LPAD(MOD(:I / %2, %3) + 1, 2, '0') "
            "      || '.' || LPAD(MOD(:I / 7, %4) + 1, 6, '0'), 10, 10, IIF(MOD(:I, 2) = 0, 'D', 'A'), :I / 10 + 1); "
            "  I = I + 1; END END").arg(g_rows).arg(kMastri).arg(kContiPerMastro).arg(kSottoconti));
        tr.commit();
        Statement::exec(tr, "ALTER TRIGGER MOVRIG_SALDI ACTIVE");
        tr.commit();
    }
    TdmAzienda azienda;
    TdmAnno anno;
    accounting::Contabilita contabilita(azienda, anno);
    azienda.OpenDatabase();
    anno.OpenDatabase();
    // Each iteration rebuilds the totals and commits with retaining, so the year transaction stays
    // usable for the check after the loop.
    for (auto _ : state) {
        contabilita.RicostruisciConti();
        anno.principale().commitRetaining();
    }
    // Only the even rows are in debit, giving ceil(rows / 2) × 10; 1,000,000 rows must give
    // 5,000,000.
    const Money dare = Statement::scalar(anno.principale(), "SELECT SUM(DARE) FROM PCONTI").toMoney();
    if (dare != Money::fromInt(10 * (g_rows / 2 + g_rows % 2)))
        state.SkipWithError("the totals do not match the journal rows");
    state.counters["rows"] = double(g_rows);
    anno.CloseDatabase();
    azienda.CloseDatabase();
}

}  // namespace

// Fixed iteration counts: the lookup and the raw query run five times each, the rebuild once.
BENCHMARK(CheckLookUpConti)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RawSelect)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RicostruzioneConti)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            g_rows = std::atol(argv[i] + 7);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shutdownFirebird();
    return 0;
}
