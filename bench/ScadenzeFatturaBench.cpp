// The receivables of N invoices of three instalments (default 10,000;
// scadenze_fattura_bench N) made by InsScadenzaFatt, one invoice at a time
// through the schedule's dataset and its rules, against raw inserts of the
// same rows with the same key draws, on fresh embedded company and year
// databases; one commit at the end of each run.
#include "AziendaBench.h"
#include "schedules/DataScadenza.h"
#include "schedules/GeneraScadenze.h"
#include "schedules/Rate.h"
#include "store/Attachment.h"
#include "store/FbClient.h"
#include "store/ScriptedDialog.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

using namespace store;

namespace {

// Invoice date and total shared by both sides. kGiorni holds the three due offsets of payment code
// 3.
const QDate kData(2026, 1, 31);
const Money kTotale = Money::parse(QStringLiteral("1000.00"));
const std::array<int, 3> kGiorni{30, 60, 90};

// N invoices of one customer with the 30/60/90 days end-of-month term.
struct Archivio : AziendaBench {
    // Payment code 3 goes in the company file: three instalments at 30, 60 and 90 days with
    // SCAD_FM 'S' and effect type 4. The year file gets the customer account CL.01.000001 and N
    // invoices of 1000 in TABGEN, with ids 1 to N, each on payment 3.
    explicit Archivio(int fatture)
    {
        {
            auto att = Attachment::connect(dir.path() + QStringLiteral("/BENCH/azienda.fdb"));
            Transaction tr(*att);
            Statement::exec(tr, "INSERT INTO PAGAM (COD_PAG, DESC_PAG, NUM_RATE, SCAD_FM, SCAD1, SCAD2, SCAD3, "
                                "TIPO_EFF) VALUES (3, 'Ri.Ba. 30/60/90 gg f.m.', 3, 'S', 30, 60, 90, 4)");
            tr.commit();
        }
        auto att = Attachment::connect(path);
        Transaction tr(*att);
        for (const char* conto : {"CL.00.000000", "CL.01.000000"})
            Statement::exec(tr, "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES (?, 'Clienti', 'AT', 'C')",
                            {conto});
        Statement::exec(tr, "INSERT INTO ANAGRAFICA (CLIENTE, RAGIONE, COD_CLI) VALUES ('S', 'Rossi Spa', 'CL.01.000001')");
        Statement::exec(tr, "EXECUTE BLOCK (N INTEGER = ?, D DATE = ?) AS DECLARE I INTEGER = 1; BEGIN "
                            "WHILE (I <= N) DO BEGIN INSERT INTO TABGEN (ID, GENERE, TIPO, NUMERO, DATA, CODICE, "
                            "TIPOPAG, TOTALE, RDA_IMPORTO) VALUES (:I, 'F', 'FA', :I, :D, 'CL.01.000001', 3, 1000, 0); "
                            "I = I + 1; END END",
                        {fatture, kData});
        tr.commit();
    }
};

double generate(int fatture)
{
    // No dialog may appear; any message shown is reported along with the row count.
    ScopedScriptedDialog dialog;
    TdmAzienda azienda;
    TdmAnno anno;
    // attacca returns the schedule generator bound to the two modules before they open their
    // databases.
    schedules::GeneraScadenze& genera = schedules::GeneraScadenze::attacca(azienda, anno);
    azienda.OpenDatabase();
    anno.OpenDatabase();
    QElapsedTimer t;
    t.start();
    // One call per invoice id. The commit of the company transaction is inside the timer.
    for (int id = 1; id <= fatture; ++id)
        genera.InsScadenzaFatt(id);
    azienda.principale().commit();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const int64_t righe = Statement::scalar(azienda.principale(), "SELECT COUNT(*) FROM ATTSCADE").toInt();
    // Exactly 3 rows per invoice are expected, e.g. 30,000 for 10,000 invoices. This holds only
    // because raw empties ATTSCADE beforehand.
    if (righe != 3 * int64_t(fatture) || !dialog.shown().empty())
        std::printf("ERROR: InsScadenzaFatt wrote %lld rows, %zu messages\n", static_cast<long long>(righe),
                    dialog.shown().size());
    anno.CloseDatabase();
    azienda.CloseDatabase();
    return ms;
}

double raw(int fatture)
{
    TdmAzienda azienda;
    azienda.OpenDatabase();
    Transaction& tr = azienda.principale();
    QElapsedTimer t;
    t.start();
    Statement ins(tr, "INSERT INTO ATTSCADE (ID, FATTURA_ID, CODICE, NUM_FATT, DATA_FATT, IMP_FATT, STATUS, RATA, "
                      "RATE, DATA_SCAD, IMP_SCAD, TIPO_EFF, STATO_EFF, ACCONTI, ACCONTI_CONT) "
                      "VALUES (?, ?, 'CL.01.000001', ?, ?, ?, 1, ?, 3, ?, ?, 4, 0, 0, 0)");
    // Instalment amounts come from ripartisciRate, computed once. Due dates come from dataScadenza
    // with the end-of-month flag, computed for each row inside the timed loop.
    const std::vector<Money> rate = schedules::ripartisciRate(kTotale, 3);
    for (int id = 1; id <= fatture; ++id)
        for (int r = 0; r < 3; ++r) {
            // Each row draws its key through the company module. The bound values are invoice id,
            // number, date, total, instalment 1–3, due date and amount.
            ins.bindAll({azienda.drawKey(QStringLiteral("ATTSCADE")), id, QString::number(id), kData, kTotale, r + 1,
                         schedules::dataScadenza(kData, kGiorni[size_t(r)], true), rate[size_t(r)]});
            ins.execute();
        }
    // The commit is timed and the delete afterwards is not. The delete leaves ATTSCADE empty for
    // generate.
    tr.commit();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    Statement::exec(tr, "DELETE FROM ATTSCADE");
    tr.commit();
    azienda.CloseDatabase();
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QCoreApplication app(argc, argv);
    const int fatture = argc > 1 ? std::atoi(argv[1]) : 10000;
    {
        // Both runs share one Archivio. raw must go first, because its delete clears the table
        // that generate's count checks.
        Archivio a(fatture);
        const double grezzo = raw(fatture);
        const double generato = generate(fatture);
        std::printf("%d invoices x 3 instalments: raw inserts %.0f ms, InsScadenzaFatt %.0f ms, ratio %.2f\n", fatture,
                    grezzo, generato, generato / grezzo);
    }
    shutdownFirebird();
    return 0;
}
