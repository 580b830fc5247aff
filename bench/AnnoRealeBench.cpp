// A year of a real company, built once outside the checkout
// ($XDG_CACHE_HOME/brivanta/bench/ANNOREALE, or --dir=FOLDER): 1,000,000
// journal rows over 5,000 accounts, 50,000 articles with 200,000 document
// lines (one article on 20,000 of them), 20,000 parties. On it, each step of
// the program against the bare SQL of the same figures in the same run:
// opening the year, the article list with its figures, the busiest
// article's row, a chart post with the chart window closed, and a quarter's
// and a year's trial-balance query after the index statistics.
#include "accounting/Contabilita.h"
#include "sales/Articoli.h"
#include "store/Attachment.h"
#include "store/DatabaseCreator.h"
#include "store/Dataset.h"
#include "store/FbClient.h"
#include "store/ScriptedDialog.h"
#include "store/StatisticheIndici.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/Transaction.h"
#include "store/WorkingContext.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <functional>

using namespace store;

namespace {

// genera puts this code on every tenth document line, 20,000 of the 200,000. The single-article
// queries bind it.
const QString kArticolo = QStringLiteral("ART00000001");  // the busiest: 20,000 lines

// Writes the year under a temporary name and renames it only after the last block. An interrupted
// build therefore leaves no 2026.fdb, and main builds again on the next run.
void genera(const QString& cartella)
{
    std::printf("building the fixture in %s (once)...\n", qPrintable(cartella));
    QElapsedTimer t;
    t.start();
    QDir().mkpath(cartella);
    const QString anno = cartella + QStringLiteral("/2026.fdb.incompleto");
    // Leftovers of an earlier build are removed, so both databases are created anew.
    QFile::remove(anno);
    QFile::remove(cartella + QStringLiteral("/azienda.fdb"));
    creaDatabase(cartella + QStringLiteral("/azienda.fdb"), DatabaseKind::Azienda);
    creaDatabase(anno, DatabaseKind::Anno);
    auto db = Attachment::connect(anno);
    Transaction tr(*db);
    auto blocco = [&](const char* corpo) {
        Statement::exec(tr, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN %1 END").arg(QLatin1String(corpo)));
        tr.commit();
    };
    blocco("WHILE (I <= 20000) DO BEGIN INSERT INTO ANAGRAFICA (RAGIONE, CITTA) VALUES ('Parte ' || :I, 'Roma'); "
           "I = I + 1; END");
    blocco("WHILE (I <= 5000) DO BEGIN INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) "
           "VALUES ('CO.' || LPAD(MOD(:I, 50), 2, '0') || '.' || LPAD(:I, 6, '0'), 'Conto ' || :I, 'CO', 'P'); "
           "I = I + 1; END");
    blocco("WHILE (I <= 50000) DO BEGIN INSERT INTO ARTICO (ART_COD, \"DESC\", UNITA_MIS, COD_IVA, PRE1, GIAC_INI, "
           "DATA_INS, DATA_MOD) VALUES ('ART' || LPAD(:I, 8, '0'), 'Articolo ' || :I, 'PZ', '22', 12.5, 5, "
           "DATE '2026-01-01', DATE '2026-01-01'); I = I + 1; END");
    // 20,000 heads of 10 lines: goods received, transport documents,
    // invoices; every tenth line is the busiest article
    blocco("WHILE (I <= 20000) DO BEGIN INSERT INTO TABGEN (ID, GENERE, TIPO, NUMERO, DATA) VALUES (:I, "
           "DECODE(MOD(:I, 3), 0, 'C', 1, 'B', 'F'), 'XX', :I, DATEADD(MOD(:I, 365) DAY TO DATE '2026-01-01')); "
           "I = I + 1; END");
    blocco("WHILE (I <= 200000) DO BEGIN INSERT INTO TABRIG (ID, TGEN_ID, ART_COD, QTA, PRE, DESCRIZIONE) VALUES (:I, "
           "(:I - 1) / 10 + 1, IIF(MOD(:I, 10) = 0, 'ART00000001', 'ART' || LPAD(MOD(:I * 7, 49999) + 2, 8, '0')), "
           "MOD(:I, 5) + 1, 3.25, 'Riga'); I = I + 1; END");
    // Spreads the dates by (I - 1) * 365 / 250000. That is about 685 heads a day, and the last
    // head falls 364 days after the start.
    blocco("WHILE (I <= 250000) DO BEGIN INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG, CAUSALE, DES_OPER) "
           "VALUES (:I, :I, DATEADD((:I - 1) * 365 / 250000 DAY TO DATE '2026-01-01'), '01', 'Movimento'); "
           "I = I + 1; END");
    blocco("WHILE (I <= 1000000) DO BEGIN INSERT INTO MOVRIG (ID, MGEN_ID, RIGA, NUM_CONTO, D_A, IMPORTO, IMPORTO_VAL) "
           "VALUES (:I, (:I - 1) / 4 + 1, 'A', 'CO.' || LPAD(MOD(MOD(:I * 13, 5000) + 1, 50), 2, '0') || '.' "
           "|| LPAD(MOD(:I * 13, 5000) + 1, 6, '0'), IIF(MOD(:I, 2) = 0, 'D', 'A'), 10.5, 10.5); I = I + 1; END");
    // Detaches before the rename, so the file is no longer held open when it is renamed.
    db->detach();
    QFile::rename(anno, cartella + QStringLiteral("/2026.fdb"));
    std::printf("fixture built in %.0f s\n", double(t.elapsed()) / 1000);
}

// Wall time of one call of f, in milliseconds, from the nanosecond count.
double ms(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// Fetches every row and reads every column, so fetching and value conversion are timed along with
// execution. Returns the row count.
int leggiTutto(Transaction& tr, const QString& sql, const std::vector<SqlValue>& p = {})
{
    Statement q(tr, sql);
    q.bindAll(p);
    int n = 0;
    while (q.fetch()) {
        for (int c = 0; c < q.columnCount(); ++c)
            (void)q.value(c);
        ++n;
    }
    return n;
}

// One pass over MAGAZZINO_RIGHE, grouped by article. CARICO = 1 rows feed the load sums and CARICO
// = 0 the unload sums, each times SEGNO. The sixth column adds loads and subtracts unloads.
const char* const kGruppo =
    "SELECT ART_COD, SUM(IIF(CARICO = 1, SEGNO * QTA, 0)), SUM(IIF(CARICO = 0, SEGNO * QTA, 0)), "
    "SUM(IIF(CARICO = 1, SEGNO * VALORE, 0)), SUM(IIF(CARICO = 0, SEGNO * VALORE, 0)), "
    "SUM(IIF(CARICO = 1, 1, -1) * SEGNO * QTA), MAX(IIF(CARICO = 1, DATA, NULL)), MAX(IIF(CARICO = 0, DATA, NULL)) "
    "FROM MAGAZZINO_RIGHE GROUP BY ART_COD";
// Trial balance over the heads whose DATA_REG lies between the two bound dates.
const char* const kBilancio =
    "SELECT R.NUM_CONTO, SUM(IIF(R.D_A = 'D', R.IMPORTO_VAL, 0)), SUM(IIF(R.D_A = 'A', R.IMPORTO_VAL, 0)) "
    "FROM MOVGEN G JOIN MOVRIG R ON R.MGEN_ID = G.ID WHERE G.DATA_REG BETWEEN ? AND ? GROUP BY R.NUM_CONTO";

// DBPath is the parent of cartella and the company its last folder, so the modules open the folder
// genera filled. The working date falls in 2026, the year built there.
void misura(const QString& cartella)
{
    ScopedScriptedDialog dialog;
    WorkingContext& c = contesto();
    c.DBPath = QFileInfo(cartella).path() + QLatin1Char('/');
    c.AziendaCorrente = QFileInfo(cartella).fileName();
    c.setDataLavoro(QDate(2026, 6, 15));
    const QString anno = cartella + QStringLiteral("/2026.fdb");

    // Baseline: one connect and detach of the same file, with no datasets.
    double bare = ms([&] { Attachment::connect(anno)->detach(); });
    TdmAzienda azienda;
    TdmAnno annoDm;
    accounting::Contabilita contabilita(azienda, annoDm);
    sales::Articoli articoli(azienda, annoDm);
    azienda.OpenDatabase();
    // Only the year's opening is timed. The company database opens before the timer starts.
    const double apertura = ms([&] { annoDm.OpenDatabase(); });
    int aperti = 0;
    // Counts the year module's datasets left open whose SQL reads the stock lines or DARE. Each
    // bool adds 0 or 1.
    for (const Dataset* d : annoDm.datasets())
        aperti += d->isOpen() && (d->sql().contains(QLatin1String("MAGAZZINO_RIGHE")) || d->sql().contains(QLatin1String("DARE")));
    std::printf("open the year: %.0f ms (bare connect %.0f ms); datasets with figures opened: %d\n", apertura, bare, aperti);
    const double apertura2 = ms([&] { annoDm.OpenDatabase(); });
    std::printf("open the year again (statistics current): %.0f ms\n", apertura2);

    Transaction tr(annoDm.db());
    // Keeps the best of three for each measure. Starting from 1e300 means the first run always
    // replaces it.
    double gruppo = 1e300, lista = 1e300;
    for (int i = 0; i < 3; ++i) {
        gruppo = std::min(gruppo, ms([&] { leggiTutto(tr, QString::fromLatin1(kGruppo)); }));
        // The article dataset is closed before each timed recordCount, so the timing does not
        // start from rows already read.
        articoli.tabArtico().close();
        lista = std::min(lista, ms([&] { (void)articoli.tabArtico().recordCount(); }));
    }
    std::printf("  plan: %s\n", qPrintable(Statement(tr, articoli.tabArtico().sql()).plan()));
    std::printf("article list with figures: %.0f ms for %d rows; one grouped pass %.0f ms; ratio %.2f\n", lista,
                articoli.tabArtico().recordCount(), gruppo, lista / gruppo);
    // the per-article computed columns, as the list read them before
    const double vecchia = ms([&] {
        // Reads only the first 500 articles. The printf scales by 100 to 50,000 articles, so 12 ms
        // is reported as 1.2 s.
        leggiTutto(tr, "SELECT FIRST 500 A.*, F.RAGIONE FROM ARTICO A LEFT JOIN ANAGRAFICA F ON F.COD_FOR = A.COD_FOR1 "
                       "WHERE A.ART_COD <> '*' ORDER BY A.ART_COD");
    });
    std::printf("  computed columns per article (the old list): %.1f ms for 500 articles, %.0f s for 50,000\n", vecchia,
                vecchia * 100 / 1000);

    double riga = 1e300, rigaNuda = 1e300;
    for (int i = 0; i < 3; ++i) {
        riga = std::min(riga, ms([&] {
            // Reads the stored figure columns of the busiest article's single row.
            leggiTutto(tr, "SELECT GIAC, P_CAR_QTA, P_SCAR_QTA, P_CAR_VAL, P_SCAR_VAL, ULT_PRE_AC, ULT_DAT_AC, QTA_ULT_AC, "
                           "ULDATAVEND FROM ARTICO WHERE ART_COD = ?", {kArticolo});
        }));
        rigaNuda = std::min(rigaNuda, ms([&] {
            // The replace puts the filter just before GROUP BY, which occurs once in kGruppo. The
            // result is the same figures computed from that article's 20,000 lines.
            leggiTutto(tr, QString::fromLatin1(kGruppo).replace("GROUP BY", "WHERE ART_COD = ? GROUP BY"), {kArticolo});
        }));
    }
    std::printf("busiest article's row (20,000 lines): %.1f ms; bare SQL of its figures %.1f ms\n", riga, rigaNuda);
    // Ends the read transaction before the posts, which run in the module's principale
    // transaction.
    tr.commit();

    // Only the code and description are set here. The bare INSERT below writes TIPO and GRUPPO
    // itself.
    const double post = ms([&] {
        Dataset& p = contabilita.tabPconti();
        p.append();
        p.field(QStringLiteral("CODICE")).setValue(QStringLiteral("ZZ.00.000000"));
        p.field(QStringLiteral("DESC")).setValue(QStringLiteral("Nuovo"));
        p.post();
    });
    const double postNudo = ms([&] {
        Statement::exec(annoDm.principale(), "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES "
                                             "('ZY.00.000000', 'Nuovo', 'CO', 'P')");
    });
    const double totali = ms([&] { leggiTutto(annoDm.principale(), "SELECT * FROM PCONTI ORDER BY CODICE"); });
    std::printf("chart post, chart window closed: %.1f ms (bare INSERT %.1f ms); re-reading the chart with its "
                "totals, as every post did before: %.0f ms\n", post, postNudo, totali);
    // Rolls back both new accounts, so the cached fixture stays unchanged from run to run.
    annoDm.principale().rollback();

    Transaction b(annoDm.db());
    // The quarter and the year share one query, so their ratio shows how much the date filter
    // saves. naturale drops both the join and the dates.
    const double trimestre = ms([&] { leggiTutto(b, kBilancio, {QDate(2026, 4, 1), QDate(2026, 6, 30)}); });
    const double intero = ms([&] { leggiTutto(b, kBilancio, {QDate(2026, 1, 1), QDate(2026, 12, 31)}); });
    const double naturale = ms([&] {
        leggiTutto(b, "SELECT R.NUM_CONTO, SUM(IIF(R.D_A = 'D', R.IMPORTO_VAL, 0)), SUM(IIF(R.D_A = 'A', R.IMPORTO_VAL, 0)) "
                      "FROM MOVRIG R GROUP BY R.NUM_CONTO");
    });
    std::printf("trial balance: quarter %.0f ms, year %.0f ms (ratio %.2f); every row without dates %.0f ms\n  plan: %s\n",
                trimestre, intero, trimestre / intero, naturale,
                qPrintable(Statement(b, QString::fromLatin1(kBilancio)).plan()));
    b.commit();
    annoDm.CloseDatabase();
    azienda.CloseDatabase();
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QCoreApplication app(argc, argv);
    // An empty or unset XDG_CACHE_HOME falls back to ~/.cache. --dir replaces the whole path,
    // suffix included.
    QString cartella = QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME"));
    if (cartella.isEmpty())
        cartella = QDir::homePath() + QStringLiteral("/.cache");
    cartella += QStringLiteral("/brivanta/bench/ANNOREALE");
    bool stale = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--dir=", 6) == 0)
            cartella = QString::fromLocal8Bit(argv[i] + 6);
        if (std::strcmp(argv[i], "--stale") == 0)
            stale = true;
    }
    // Builds only when 2026.fdb is missing, so later runs reuse the fixture.
    if (!QFile::exists(cartella + QStringLiteral("/2026.fdb")))
        genera(cartella);
    if (stale) {
        // as after an upgrade: the next open computes the statistics again
        auto db = Attachment::connect(cartella + QStringLiteral("/2026.fdb"));
        Transaction tr(*db);
        Statement::exec(tr, "DELETE FROM STATISTICHE_INDICI");
        tr.commit();
    }
    misura(cartella);
    shutdownFirebird();
    return 0;
}
