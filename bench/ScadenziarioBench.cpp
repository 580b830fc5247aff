// The customers' schedule list ("&Scadenziario") on N instalments (100,000;
// --instalments=N): the filter and the dates switched 100 times, each time
// the rows read and the grid's first screen and the footer ready, against
// raw queries of the same rows (every column fetched) and of their sums.
#include "AziendaBench.h"
#include "schedules/FiltroScadenze.h"
#include "schedules/Scadenze.h"
#include "schedules/TipoScadenze.h"
#include "store/Attachment.h"
#include "store/Dataset.h"
#include "store/FbClient.h"
#include "store/ScriptedDialog.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TdmGenerale.h"
#include "store/Transaction.h"
#include "ui/AttscadeG.h"
#include "ui/AttscadeModello.h"
#include "ui/EditorData.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSignalBlocker>

#include <cstdio>
#include <cstring>

using namespace store;
using schedules::FiltroScadenze;

namespace {

// Set by --instalments= in main.
int g_rate = 100000;
constexpr int kCambi = 100;
// The whole comparison runs three times, and the best time of each side is kept.
constexpr int kGiri = 3;
constexpr int kSchermata = 40;  // rows a grid shows at once

// N instalments of 200 customers over two years of due dates: 60 % open,
// 30 % paid, 10 % settled by the journal; the customers in the register.
struct Archivio : AziendaBench {
    // The year file gets the 04 chart accounts and 200 customers, 04.01.000001 to 04.01.000200.
    // The instalments go in the company file.
    Archivio()
    {
        auto anno = Attachment::connect(path);
        Transaction ta(*anno);
        Statement::exec(ta, "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES ('04.00.000000', 'Crediti', 'PA', 'C')");
        Statement::exec(ta, "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES ('04.01.000000', 'Clienti', 'PA', 'C')");
        Statement::exec(ta, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 200) DO BEGIN "
                            "INSERT INTO ANAGRAFICA (RAGIONE, COD_CLI, CLIENTE, TELEFONO) VALUES ('Cliente ' || :I, "
                            "'04.01.' || LPAD(:I, 6, '0'), 'S', '0543 ' || :I); I = I + 1; END END");
        ta.commit();
        auto azienda = Attachment::connect(store::contesto().DBPath + store::contesto().AziendaCorrente + "/azienda.fdb");
        Transaction tr(*azienda);
        Statement::exec(tr, "EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 1; DECLARE S INTEGER; BEGIN "
                            "WHILE (I <= N) DO BEGIN S = CASE WHEN MOD(:I, 10) < 6 THEN 1 WHEN MOD(:I, 10) < 9 THEN 2 ELSE 3 END; "
                            "INSERT INTO ATTSCADE (ID, FATTURA_ID, CODICE, NUM_FATT, DATA_FATT, IMP_FATT, STATUS, RATA, RATE, "
                            "DATA_SCAD, IMP_SCAD, TIPO_EFF, STATO_EFF, ACCONTI, ACCONTI_CONT) VALUES (:I, :I / 3, "
                            "'04.01.' || LPAD(MOD(:I, 200) + 1, 6, '0'), :I || '/2026', DATEADD(MOD(:I, 700) DAY TO DATE '2025-06-01'), "
                            "300, :S, MOD(:I, 3) + 1, 3, DATEADD(MOD(:I, 730) DAY TO DATE '2025-07-01'), 100, MOD(:I, 5), 0, "
                            "MOD(:I, 4) * 10, 0); I = I + 1; END END",
                        {int64_t(g_rate)});
        tr.commit();
    }
};

// The i-th switch: the filters in turn, a quarter's dates that move, every
// fifth time "Tutte le date".
FiltroScadenze cambio(int i)
{
    // voci() is indexed by i % 6, so it must offer at least six entries. For i = 7 the second
    // entry is used, from 2026-02-01 to 2026-04-30, with dates in use. i = 0, 5, 10 and so on set
    // tutteLeDate.
    FiltroScadenze f;
    f.valore = FiltroScadenze::voci()[size_t(i % 6)].valore;
    f.dal = QDate(2025, 7, 1).addMonths(i % 20);
    f.al = f.dal.addMonths(3).addDays(-1);
    f.tutteLeDate = i % 5 == 0;
    return f;
}

double grezzo(const QString& azienda, int64_t* controllo)
{
    auto att = Attachment::connect(azienda);
    Transaction tr(*att);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kCambi; ++i) {
        // The condition yields the SQL fragment and its values, shared by the list query and the
        // sum query. Each switch's COUNT(*) is added to controllo for the comparison in main.
        const FiltroScadenze::Condizione c = cambio(i).condizione();
        // A new statement is prepared for each switch because the fragment changes. Every column
        // of every row is read.
        Statement q(tr, "SELECT * FROM attscade" + c.sql + " ORDER BY data_scad, data_fatt, fattura_id");
        q.bindAll(c.valori);
        while (q.fetch())
            for (int k = 0; k < q.columnCount(); ++k)
                (void)q.value(k);
        Statement s(tr, "SELECT SUM(imp_scad), SUM(acconti), COUNT(*) FROM attscade" + c.sql);
        s.bindAll(c.valori);
        s.fetch();
        *controllo += s.value(2).toInt();
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    tr.commit();
    return ms;
}

double finestra(int64_t* controllo)
{
    ScopedScriptedDialog dialog;
    TdmAzienda azienda;
    TdmAnno anno;
    schedules::Scadenze::attacca(azienda, anno);
    azienda.OpenDatabase();
    anno.OpenDatabase();
    // The window is built before the timer starts, so only the switches are measured.
    auto* w = new ui::TfrmAttscadeG(schedules::scadenze()->attive(), {});
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kCambi; ++i) {
        // what the operator chose, then the one reading it makes
        const FiltroScadenze f = cambio(i);
        {
            // The blockers stop the four controls from signalling while they are set, so each
            // switch applies the filter once, through applicaFiltro.
            const QSignalBlocker b1(w->filtro()), b2(w->dal()), b3(w->al()), b4(w->tutteLeDate());
            w->filtro()->setCurrentIndex(w->filtro()->findData(int(f.valore)));
            w->dal()->setDate(f.dal);
            w->al()->setDate(f.al);
            w->tutteLeDate()->setChecked(f.tutteLeDate);
        }
        w->applicaFiltro();
        const ui::AttscadeModello* m = w->modello();
        // Only the first screen, at most 40 rows, is turned into text. The footer's row count is
        // then added to controllo.
        for (int r = 0; r < std::min(kSchermata, m->rowCount()); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                (void)m->testo(r, c);
        *controllo += w->totali().righe;
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    delete w;
    anno.CloseDatabase();
    azienda.CloseDatabase();
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--instalments=", 14) == 0)
            g_rate = std::atoi(argv[i] + 14);
    {
        Archivio a;
        // The instalments are in the company file, so the raw queries attach to it.
        const QString azienda = store::contesto().DBPath + store::contesto().AziendaCorrente + "/azienda.fdb";
        double migliorGrezzo = 1e300, migliorFinestra = 1e300;
        for (int i = 0; i < kGiri; ++i) {
            // Both counters restart at zero in each round, so the comparison covers that round
            // alone.
            int64_t righeGrezze = 0, righeFinestra = 0;
            migliorGrezzo = std::min(migliorGrezzo, grezzo(azienda, &righeGrezze));
            migliorFinestra = std::min(migliorFinestra, finestra(&righeFinestra));
            if (righeGrezze != righeFinestra)
                std::printf("ERROR: raw queries counted %lld rows, the window %lld\n", (long long)righeGrezze,
                            (long long)righeFinestra);
        }
        std::printf("%d instalments, %d switches: raw queries %.0f ms, list window ready %.0f ms, ratio %.2f (best of %d)\n",
                    g_rate, kCambi, migliorGrezzo, migliorFinestra, migliorFinestra / migliorGrezzo, kGiri);
    }
    shutdownFirebird();
    return 0;
}
