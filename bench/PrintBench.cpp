// Renders the same filled RTF documents to PDF twice: one LibreOffice start
// per document, then one start for all of them. Prints both times and their
// ratio. Usage: print_bench [documents] (default 50).
#include "print/LibreOfficeOutput.h"
#include "print/Report.h"
#include "print/XslProcessor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// One filled document: a two-page paged report through the shipped template.
bool fill(const QString& dir, int n)
{
    print::TReport r;
    r.IniziaReport(0, 40, "2026", "registro", QStringLiteral("Documento %1").arg(n),
                   QString::fromUtf8("Società di prova S.r.l."), QDate(2026, 12, 31), QDate(2026, 1, 1));
    for (int i = 1; i <= 60; ++i)
        r.AggiungiRiga(QStringLiteral("%1  riga %2 di prova con qualche parola in più  %3,00")
                           .arg(n, 4)
                           .arg(i, 3)
                           .arg(i * 17, 8));
    r.ChiudiPagina();
    const QString data = dir + QStringLiteral("/dati.xml");
    r.FineReport(data);
    print::TXslProcessor x;
    x.XmlFile = data;
    x.XslFile = QStringLiteral(BRIVANTA_SEED_MODELLI "/Report.rtf");
    x.Wrap = true;
    x.TrimStart = x.TrimEnd = 2;
    x.ShowErrors = false;
    x.OutputFile = dir + QStringLiteral("/doc%1.rtf").arg(n, 3, 10, QLatin1Char('0'));
    return x.ElaboraXsl() == print::XslState::Done;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 50;
    QTemporaryDir dir;
    QStringList files;
    for (int n = 1; n <= count; ++n) {
        if (!fill(dir.path(), n)) {
            std::fprintf(stderr, "template failed\n");
            return 1;
        }
        files << dir.path() + QStringLiteral("/doc%1.rtf").arg(n, 3, 10, QLatin1Char('0'));
    }

    print::LibreOfficeOutput lo;
    // The first start builds the private profile; keep it out of both figures.
    QElapsedTimer t;
    t.start();
    if (!lo.renderPdf({files.first()}, dir.path() + QStringLiteral("/warm")).ok()) {
        std::fprintf(stderr, "soffice did not render\n");
        return 1;
    }
    std::printf("profile and first start: %.2f s\n", t.elapsed() / 1000.0);

    t.restart();
    for (const QString& f : files)
        if (!lo.renderPdf({f}, dir.path() + QStringLiteral("/each")).ok()) {
            std::fprintf(stderr, "render failed: %s\n", qPrintable(f));
            return 1;
        }
    const double each = t.elapsed() / 1000.0;

    t.restart();
    const print::RenderResult all = lo.renderPdf(files, dir.path() + QStringLiteral("/all"));
    const double once = t.elapsed() / 1000.0;
    if (!all.ok()) {
        std::fprintf(stderr, "batch failed: %s\n", qPrintable(all.error));
        return 1;
    }

    std::printf("%d documents, one start each: %.2f s (%.2f s per document)\n", count, each, each / count);
    std::printf("%d documents, one start for all: %.2f s (%.2f s per document)\n", count, once, once / count);
    std::printf("ratio: %.1fx\n", each / once);
    return 0;
}
