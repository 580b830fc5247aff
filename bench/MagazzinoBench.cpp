// The stock grid ("&Magazzino") opened on N articles (50,000; --articles=N):
// the article dataset read and the grid's rows with their computed figures
// ready, against a raw fetch of every column of the same query.
#include "AziendaBench.h"
#include "sales/Articoli.h"
#include "store/Attachment.h"
#include "store/DatabaseCreator.h"
#include "store/Dataset.h"
#include "store/FbClient.h"
#include "store/ScriptedDialog.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/Transaction.h"
#include "store/WorkingContext.h"
#include "ui/ArticoG.h"
#include "ui/ModelloMagazzino.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

using namespace store;

namespace {

// Set by --articles= in main. Both grezzo and finestra compare their row counts with it.
int g_articoli = 50000;
// Each side runs three times and only the best time is kept.
constexpr int kGiri = 3;

// The row with code '*' is left out, and the supplier's name is joined in as COD_FOR1_DESC.
const char* const kQuery =
    "SELECT A.*, F.RAGIONE AS COD_FOR1_DESC FROM ARTICO A LEFT JOIN ANAGRAFICA F ON F.COD_FOR = A.COD_FOR1 "
    "WHERE A.ART_COD <> '*' ORDER BY A.ART_COD";

// A company whose year holds N articles with prices and a last purchase.
struct Archivio : AziendaBench {
    Archivio()
    {
        auto att = Attachment::connect(path);
        Transaction tr(*att);
        Statement::exec(tr, "EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= N) DO BEGIN "
                            "INSERT INTO ARTICO (ART_COD, \"DESC\", UNITA_MIS, COD_IVA, SETT_MERCE, PRE1, PRE2, PRE3, PRE4, "
                            "ULT_PRE_AC_INI, GIAC_INI, DATA_INS, DATA_MOD) VALUES ('ART' || LPAD(:I, 8, '0'), "
                            "'Articolo ' || :I, 'PZ', '22', MOD(:I, 10), 12.5, 13, 14.25, 0, MOD(:I, 7) + 1, 5, "
                            "CURRENT_DATE, CURRENT_DATE); I = I + 1; END END",
                        {int64_t(g_articoli)});
        tr.commit();
    }
};

double grezzo(const QString& path)
{
    auto att = Attachment::connect(path);
    Transaction tr(*att);
    QElapsedTimer t;
    t.start();
    // Preparing the query is inside the timed span. Each row's first 30 columns are read and
    // discarded.
    Statement q(tr, QString::fromLatin1(kQuery));
    int righe = 0;
    while (q.fetch()) {
        for (int c = 0; c < 30; ++c)
            (void)q.value(c);
        ++righe;
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    tr.commit();
    if (righe != g_articoli)
        std::printf("ERROR: raw fetch read %d rows\n", righe);
    return ms;
}

double finestra()
{
    ScopedScriptedDialog dialog;
    TdmAzienda azienda;
    TdmAnno anno;
    sales::Articoli articoli(azienda, anno);
    azienda.OpenDatabase();
    anno.OpenDatabase();
    // The article table is closed so that the window, built inside the timer, has to open and read
    // it.
    articoli.tabArtico().close();
    QElapsedTimer t;
    t.start();
    auto* w = new ui::TfrmArticoG(articoli);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    // The check reads column 9 of the last row; empty text there fails it, as does a row count
    // other than g_articoli.
    if (w->modello()->rowCount() != g_articoli || w->modello()->index(g_articoli - 1, 9).data().toString().isEmpty())
        std::printf("ERROR: the grid shows %d rows\n", w->modello()->rowCount());
    delete w;
    anno.CloseDatabase();
    azienda.CloseDatabase();
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    // stdout is unbuffered, and the offscreen platform is set before QApplication is built, so no
    // display is needed.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--articles=", 11) == 0)
            g_articoli = std::atoi(argv[i] + 11);
    {
        Archivio a;
        double migliorGrezzo = 1e300, migliorFinestra = 1e300;
        for (int i = 0; i < kGiri; ++i) {
            // The minimum over the runs is kept for each side, and the ratio printed is grid time
            // over raw time.
            migliorGrezzo = std::min(migliorGrezzo, grezzo(a.path));
            migliorFinestra = std::min(migliorFinestra, finestra());
        }
        std::printf("%d articles: raw fetch %.0f ms, stock grid ready %.0f ms, ratio %.2f (best of %d)\n", g_articoli,
                    migliorGrezzo, migliorFinestra, migliorFinestra / migliorGrezzo, kGiri);
    }
    shutdownFirebird();
    return 0;
}
