// The register's rules against raw inserts: N parties (10,000; --parties=N)
// inserted through tabAnagraf (new-row defaults, code drawn with
// NuovoCodice, completion, duplicate and ledger checks, re-reading of the
// lists), saved every 100, against the same rows written by a prepared
// INSERT committed every 100. Both run the database's chart rules. Also the
// time of NuovoCodice with 100,000 parties under one prefix.
#include "AziendaBench.h"
#include "accounting/Contabilita.h"
#include "parties/Anagrafica.h"
#include "parties/NuovoCodice.h"
#include "store/Attachment.h"
#include "store/DatabaseCreator.h"
#include "store/Dataset.h"
#include "store/FbClient.h"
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
#include <cstring>

using namespace store;

namespace {

// Party count for the first comparison. main sets it from --parties=N with atoi, so text that is
// not a number gives 0.
int g_parties = 10000;
// Party count for the second comparison, where the accounting module is also built. It is set
// separately by --chart-parties=N.
int g_partiesChart = 10000;
// Both loops save after every hundredth row and once more after the loop. For example, 10,000
// parties give 100 saves inside the loop plus the last one.
constexpr int kSaveEvery = 100;

// A company with an empty year database whose chart holds CL.00 and CL.IT.
struct YearFixture : AziendaBench {
    // Runs after AziendaBench has created both databases, so path already names the year file. The
    // two accounts are committed before any module opens the year.
    YearFixture()
    {
        auto att = Attachment::connect(path);
        Transaction tr(*att);
        Statement::exec(tr, "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES "
                            "('CL.00.000000', 'Clienti', 'AT', 'C')");
        Statement::exec(tr, "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES "
                            "('CL.IT.000000', 'Clienti Italia', 'AT', 'C')");
        tr.commit();
    }
};

// Pads the number to six digits. For example, 42 gives "Cliente 000042 S.r.l.".
QString ragione(int i) { return QStringLiteral("Cliente %1 S.r.l.").arg(i, 6, 10, QLatin1Char('0')); }

// Returns the milliseconds the register path takes. With conPianoConti, the accounting module is
// built on the same year module before it opens, so its chart datasets are present while parties
// are posted.
double registro(bool conPianoConti, int parti)
{
    YearFixture f;
    // Collects every message the rules would show. A non-empty list after the loop is printed as
    // an error.
    ScopedScriptedDialog dialog;
    TdmAzienda azienda;
    TdmAnno anno;
    std::unique_ptr<accounting::Contabilita> contabilita;
    // The modules are constructed before OpenDatabase is called on either data module.
    if (conPianoConti)
        contabilita = std::make_unique<accounting::Contabilita>(azienda, anno);
    parties::Anagrafica reg(azienda, anno);
    azienda.OpenDatabase();
    anno.OpenDatabase();
    Dataset& t = reg.tabAnagraf();
    QElapsedTimer timer;
    timer.start();
    for (int i = 1; i <= parti; ++i) {
        t.append();
        t.field("RAGIONE").setValue(ragione(i));
        t.field("CITTA").setValue(QStringLiteral("Padova"));
        // The role is added while the row is still being inserted, before post runs the register's
        // checks on it.
        reg.AggiungiRuolo(parties::Ruolo::Cliente);
        t.post();
        if (i % kSaveEvery == 0)
            politica().Salva();
    }
    // Saves the rows after the last multiple of 100. For example, 10,050 parties leave 50 unsaved
    // by the loop.
    politica().Salva();
    QCoreApplication::processEvents();  // where a batch hands back to the operator
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // Expects one group C account for each party plus the two the fixture inserted. For example,
    // 10,000 parties give 10,002.
    const int64_t n = Statement::scalar(anno.principale(), "SELECT COUNT(*) FROM PCONTI WHERE GRUPPO = 'C'").toInt();
    // A wrong count or any message is printed, but the time is still returned and reported.
    if (n != parti + 2 || !dialog.texts().isEmpty())
        std::printf("ERROR: %lld accounts, %lld messages\n", (long long)n, (long long)dialog.texts().size());
    anno.CloseDatabase();
    azienda.CloseDatabase();
    return ms;
}

// Baseline that writes the same parties with fixed values for the other columns, through a
// statement prepared once.
double raw(int parti)
{
    YearFixture f;
    auto att = Attachment::connect(f.path);
    Transaction tr(*att);
    Statement ins(tr, "INSERT INTO ANAGRAFICA (CLIENTE, FORNITORE, COD_CLI, RAGIONE, CITTA, ALL_IVA, LISTINO, "
                      "SCONTO1, SCONTO2, B_PREZ, TIPOBOLLA, FATT_PDF, ORD_PDF) "
                      "VALUES ('S', 'N', ?, ?, 'Padova', 'S', '1', 0, 0, 0, 'C', 'N', 'N')");
    QElapsedTimer timer;
    timer.start();
    for (int i = 1; i <= parti; ++i) {
        // The code is the prefix plus a six-digit number. For example, i = 7 gives CL.IT.000007.
        ins.bindAll({QStringLiteral("CL.IT.%1").arg(i, 6, 10, QLatin1Char('0')), ragione(i)});
        ins.execute();
        if (i % kSaveEvery == 0)
            tr.commitRetaining();
    }
    tr.commit();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Fills the register with 100,000 customers directly, then times 20 draws of the next code under
// CL.IT.
void nuovoCodice()
{
    YearFixture f;
    auto att = Attachment::connect(f.path);
    Transaction tr(*att);
    // Turned off for the fill, so the 100,000 rows add no chart accounts. It is committed before
    // the block runs.
    Statement::exec(tr, "ALTER TRIGGER ANAGRAFICA_PCONTI INACTIVE");
    tr.commit();
    // Writes codes CL.IT.000001 to CL.IT.100000. LPAD to 6 still fits 100000.
    Statement::exec(tr, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 100000) DO BEGIN "
                        "INSERT INTO ANAGRAFICA (CLIENTE, COD_CLI, RAGIONE) VALUES ('S', 'CL.IT.' || LPAD(:I, 6, '0'), "
                        "'Parte ' || :I); I = I + 1; END END");
    tr.commit();
    constexpr int kDraws = 20;
    QElapsedTimer timer;
    timer.start();
    QString code;
    // Nothing is inserted between draws, so each draw runs the same lookup over the same 100,000
    // rows.
    for (int i = 0; i < kDraws; ++i)
        code = parties::NuovoCodice(tr, parties::Ruolo::Cliente, QStringLiteral("CL.IT."));
    std::printf("NuovoCodice, 100,000 parties under CL.IT.: %.2f ms a draw (next %s)\n",
                double(timer.nsecsElapsed()) / 1e6 / kDraws, qPrintable(code));
    tr.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--parties=", 10) == 0)
            g_parties = std::atoi(argv[i] + 10);
        if (std::strncmp(argv[i], "--chart-parties=", 16) == 0)
            g_partiesChart = std::atoi(argv[i] + 16);
    }
    const double rawMs = raw(g_parties);
    const double regMs = registro(false, g_parties);
    std::printf("%d parties, saved every %d: raw inserts %.0f ms, register rules %.0f ms, ratio %.2f\n", g_parties,
                kSaveEvery, rawMs, regMs, regMs / rawMs);
    const double rawChart = raw(g_partiesChart);
    const double chartMs = registro(true, g_partiesChart);
    std::printf("%d parties with the chart datasets attached: raw %.0f ms, register "
                "%.0f ms, ratio %.2f\n",
                g_partiesChart, rawChart, chartMs, chartMs / rawChart);
    nuovoCodice();
    shutdownFirebird();
    return 0;
}
