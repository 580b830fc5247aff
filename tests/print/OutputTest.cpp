#include "PrintFixture.h"

#include "print/LibreOfficeOutput.h"
#include "print/Modelli.h"
#include "print/Report.h"

#include <QFileInfo>
#include <QProcess>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <functional>
#include <gtest/gtest.h>

using printtest::Installazione;

namespace {

// A stand-in program written as a shell script.
QString script(const QString& path, const QByteArray& body)
{
    Installazione::write(path, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Stands in for soffice: logs each call's arguments, one call per line, and
// converts only the first `limit` files of a call, as LibreOffice does when
// it stops part-way and still exits 0.
QString fakeSoffice(const QString& dir, int limit)
{
    return script(dir + "/soffice",
                  "echo \"$*\" >> '" + dir.toUtf8() + "/soffice.log'\n"
                  "out=''; next=0; n=0\n"
                  "for a in \"$@\"; do\n"
                  "  if [ $next = 1 ]; then out=\"$a\"; next=0; continue; fi\n"
                  "  case \"$a\" in\n"
                  "    --outdir) next=1 ;;\n"
                  "    -*|pdf) ;;\n"
                  "    *) n=$((n+1)); if [ $n -le " + QByteArray::number(limit) + " ]; then\n"
                  "         b=$(basename \"$a\"); printf '%%PDF-1.4\\n%%%%EOF\\n' > \"$out/${b%.*}.pdf\"; fi ;;\n"
                  "  esac\n"
                  "done\n"
                  "exit 0\n");
}

// Puts a stand-in `lp` first on PATH: it logs its arguments, keeps a copy
// of the file it was given, and knows no printer called "Assente".
class FakeLp {
public:
    FakeLp() : path_(qgetenv("PATH"))
    {
        script(dir_.path() + "/lp",
               "echo \"$*\" >> '" + dir_.path().toUtf8() + "/lp.log'\n"
               "for a in \"$@\"; do last=\"$a\"; done\n"
               "cp \"$last\" '" + dir_.path().toUtf8() + "/printed.pdf'\n"
               "case \"$*\" in\n"
               "  *'-d Assente'*) echo 'lp: The printer or class does not exist.' >&2; exit 1 ;;\n"
               "  *'-d Rotta'*) echo 'lp: Unable to connect.' >&2; exit 1 ;;\n"
               "esac\n"
               "echo 'request id is Ufficio-1 (1 file(s))'\n");
        qputenv("PATH", dir_.path().toUtf8() + ":" + path_);
    }
    ~FakeLp() { qputenv("PATH", path_); }
    QStringList calls() const
    {
        return QString::fromUtf8(Installazione::read(dir_.path() + "/lp.log")).split('\n', Qt::SkipEmptyParts);
    }
    QString printed() const { return dir_.path() + "/printed.pdf"; }

private:
    QTemporaryDir dir_;
    QByteArray path_;
};

QStringList makeRtf(const QString& dir, int count)
{
    QStringList files;
    for (int i = 1; i <= count; ++i) {
        files << dir + QString("/doc%1.rtf").arg(i);
        Installazione::write(files.last(), "{\\rtf1 x}");
    }
    return files;
}

}  // namespace

// Calls are capped at the batch size; files the converter skipped are given
// once more; a PDF left from before never passes for a new one.
TEST(LibreOfficeOutput, BatchesRetriesAndChecksEveryPdf)
{
    QTemporaryDir dir;
    const QString out = dir.path() + "/pdf";
    const QStringList files = makeRtf(dir.path(), 7);
    const auto log = [&] {
        return QString::fromUtf8(Installazione::read(dir.path() + "/soffice.log")).split('\n', Qt::SkipEmptyParts);
    };

    print::LibreOfficeOutput partial(fakeSoffice(dir.path(), 2), 3);
    print::RenderResult r = partial.renderPdf(files, out);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.pdfs.size(), 7);
    EXPECT_EQ(r.pdfs.first(), out + "/doc1.pdf");
    const QStringList calls = log();
    ASSERT_EQ(calls.size(), 4);  // [1 2 3] [4 5 6] [7], then [3 6] again
    for (const QString& call : calls) {
        EXPECT_TRUE(call.startsWith("--headless --norestore -env:UserInstallation=file:///")) << call.toStdString();
        EXPECT_TRUE(call.contains(" --convert-to pdf --outdir " + out + " ")) << call.toStdString();
        EXPECT_LE(call.count(".rtf"), 3);
    }
    EXPECT_TRUE(calls[3].endsWith(dir.path() + "/doc3.rtf " + dir.path() + "/doc6.rtf"));
    EXPECT_EQ(partial.starts(), 4);

    QFile::remove(dir.path() + "/soffice.log");
    print::LibreOfficeOutput nothing(fakeSoffice(dir.path(), 0), 3);
    r = nothing.renderPdf(files.mid(0, 2), out);  // their PDFs are there from before
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.pdfs.isEmpty());
    EXPECT_EQ(r.missing.size(), 2);
    EXPECT_TRUE(r.error.contains("PDF non creato per: doc1.rtf, doc2.rtf")) << r.error.toStdString();
    EXPECT_EQ(log().size(), 2);

    print::LibreOfficeOutput absent(dir.path() + "/manca/soffice");
    r = absent.renderPdf(files, out);
    EXPECT_EQ(r.missing.size(), 7);
    EXPECT_TRUE(r.error.contains("Impossibile avviare il convertitore PDF")) << r.error.toStdString();
    EXPECT_EQ(absent.starts(), 1);
}

TEST(LibreOfficeOutput, PrintsThroughLpWithPrinterAndCopies)
{
    FakeLp lp;
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/doc.pdf";
    Installazione::write(pdf, "%PDF");
    print::LibreOfficeOutput o;
    struct Case {
        const char* printer;
        int copies;
        print::PrintResult::Status status;
        QString args;
    };
    const Case cases[] = {
        {"Ufficio", 2, print::PrintResult::Done, "-d Ufficio -n 2 " + pdf},
        {"", 1, print::PrintResult::Done, "-n 1 " + pdf},
        {"Assente", 1, print::PrintResult::PrinterNotFound, "-d Assente -n 1 " + pdf},
        {"Rotta", 3, print::PrintResult::Failed, "-d Rotta -n 3 " + pdf},
    };
    QStringList expected;
    for (const Case& c : cases) {
        const print::PrintResult r = o.printPdf(pdf, c.printer, c.copies);
        EXPECT_EQ(r.status, c.status) << c.printer;
        expected << c.args;
    }
    EXPECT_EQ(lp.calls(), expected);
}

// The whole chain with the real LibreOffice: a paged report with Italian
// text rendered to PDF and printed on the printer and copies of the lookup.
TEST(LibreOfficeOutput, PagedReportRenderedAndPrinted)
{
    BRIVANTA_REQUIRE_PROGRAM("soffice");
    BRIVANTA_REQUIRE_PROGRAM("pdftotext");
    Installazione inst;
    FakeLp lp;
    QFile::copy(BRIVANTA_SEED_MODELLI "/Report.rtf", inst.modelli() + "Report.rtf");
    print::ricercaStampante() = [](const QString& stampa, int) {
        return print::SceltaStampante{stampa == "REGISTRO" ? "Ufficio" : "", 2};
    };

    const QStringList rows = {
        QString::fromUtf8("Città di Forlì     1.234,56 €"),
        QString::fromUtf8("Perché sì: caffè"),
        "Ditta {Rossi} \\ Bianchi & C.",
        QString::fromUtf8("Übermaß niño"),
        "Quinta riga",
        "Sesta riga",
    };
    print::TReport r;
    r.IniziaReport(0, 5, "2026", "registro", "Registro di prova", QString::fromUtf8("Società Caffè & Co."),
                   QDate(2026, 3, 31), QDate(2026, 1, 1));
    QStringList block = rows.mid(0, 4);
    r.AggiungiRighe(block);
    block = rows.mid(4);
    r.AggiungiRighe(block);  // two rows after four: a new page
    r.ChiudiPagina();
    r.FineReport(print::fileDati(inst.modelli() + "Report"));

    ASSERT_TRUE(print::StampaModello("REGISTRO", "Report", 1));
    EXPECT_TRUE(inst.dialog.shown().empty());
    ASSERT_EQ(lp.calls().size(), 1);
    EXPECT_TRUE(lp.calls()[0].startsWith("-d Ufficio -n 2 /")) << lp.calls()[0].toStdString();

    QProcess p;
    p.start("pdftotext", {"-layout", lp.printed(), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(text.count('\f'), 2) << text.toStdString();  // two pages
    QStringList expected = {QString::fromUtf8("Società Caffè & Co."), "Pagina 2026/1", "dal 01.01.2026 al 31.03.2026"};
    expected += rows.mid(0, 4);
    expected += {"*****", "Pagina 2026/2"};
    expected += rows.mid(4);
    expected += {"*****", "*****", "*****"};
    qsizetype at = 0;
    for (const QString& e : expected) {
        const qsizetype found = text.indexOf(e, at);
        EXPECT_GE(found, 0) << "missing or out of order: " << e.toStdString() << "\n" << text.toStdString();
        if (found >= 0)
            at = found + e.size();
    }
}

namespace {

// Installs a LibreOfficeOutput as the program's output for one test.
class ScopedOutput {
public:
    explicit ScopedOutput(print::Output* o) : previous_(&print::output()) { print::setOutput(o); }
    ~ScopedOutput() { print::setOutput(previous_); }

private:
    print::Output* previous_;
};

const QByteArray kTemplate = "{\\rtf1 <xsl:value-of select=\"doc/x\"/>}";

// A template and its data, ready for StampaModello("F", "Doc", ...).
void documento(Installazione& inst)
{
    Installazione::write(inst.modelli() + "Doc.rtf", kTemplate);
    Installazione::write(print::fileDati(inst.modelli() + "Doc"),
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<doc><x>1</x></doc>\n");
}

QStringList shown(const Installazione& inst)
{
    QStringList texts;
    for (const auto& r : inst.dialog.shown())
        texts << r.text;
    return texts;
}

}  // namespace

// A converter that fails in any way is a failed print: nothing goes to lp.
TEST(LibreOfficeOutput, ConverterFaultsAreFailuresAndNothingIsPrinted)
{
    struct Case {
        const char* name;
        QByteArray body;  // runs with the PDF's path in $pdf
        const char* says;
    };
    const Case cases[] = {
        {"exit 0, empty PDF", ": > \"$pdf\"; exit 0", "PDF non creato per: Doc_result_"},
        {"exit 0, PDF cut short", "printf '%%PDF-1.4\\n1 0 obj' > \"$pdf\"; exit 0", "PDF non creato per: Doc_result_"},
        {"crash, PDF cut short", "printf '%%PDF-1.4\\n1 0 obj' > \"$pdf\"; kill -SEGV $$", "si è interrotto"},
        {"exit 1, whole PDF", "printf '%%PDF-1.4\\n%%%%EOF\\n' > \"$pdf\"; exit 1", "terminato con errore 1"},
    };
    for (const Case& c : cases) {
        Installazione inst;
        FakeLp lp;
        const QString soffice =
            script(inst.folder() + "soffice",
                   "for a in \"$@\"; do case \"$a\" in --outdir) next=1 ;; *) [ \"$next\" = 1 ] && out=\"$a\"; next=0 ;; "
                   "esac; last=\"$a\"; done\n"
                   "b=$(basename \"$last\"); pdf=\"$out/${b%.*}.pdf\"\n" + c.body + "\n");
        print::LibreOfficeOutput lo(soffice);
        ScopedOutput use(&lo);
        documento(inst);
        EXPECT_FALSE(print::StampaModello("F", "Doc", 1)) << c.name;
        EXPECT_TRUE(lp.calls().isEmpty()) << c.name;
        ASSERT_EQ(shown(inst).size(), 1) << c.name;
        EXPECT_TRUE(shown(inst)[0].startsWith("Printing error!")) << c.name;
        EXPECT_TRUE(shown(inst)[0].contains(c.says)) << c.name << ": " << shown(inst)[0].toStdString();
    }
}

// A converter that hangs, with a soffice.bin-like child: one bounded wait,
// the whole group killed, the real time in the message, a new profile for
// the next call.
TEST(LibreOfficeOutput, TimeoutKillsTheWholeGroupOnce)
{
    QTemporaryDir dir;
    const QString soffice = script(dir.path() + "/soffice",
                                   "echo \"$*\" >> '" + dir.path().toUtf8() + "/soffice.log'\n"
                                   "sleep 60 & echo $! > '" + dir.path().toUtf8() + "/child.pid'\n"
                                   "sleep 60\n");
    print::LibreOfficeOutput lo(soffice);
    lo.baseTimeoutMs = 700;
    lo.perFileTimeoutMs = 0;
    QElapsedTimer clock;
    clock.start();
    print::RenderResult r = lo.renderPdf(makeRtf(dir.path(), 2), dir.path() + "/pdf");
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains("non ha terminato entro 1 secondi")) << r.error.toStdString();
    EXPECT_EQ(lo.starts(), 1);  // not tried again
    const QByteArray child = Installazione::read(dir.path() + "/child.pid").trimmed();
    ASSERT_FALSE(child.isEmpty());
    QThread::msleep(200);
    // gone, or a zombie waiting for whoever adopted it
    const QByteArray state = Installazione::read("/proc/" + child + "/stat");
    EXPECT_TRUE(state.isEmpty() || state.contains(") Z ")) << "the converter's child survived the timeout";

    r = lo.renderPdf(makeRtf(dir.path(), 1), dir.path() + "/pdf");
    const QStringList calls = QString::fromUtf8(Installazione::read(dir.path() + "/soffice.log")).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(calls.size(), 2);
    EXPECT_NE(calls[0].section(' ', 2, 2), calls[1].section(' ', 2, 2)) << "the profile was not replaced";
}

// The editable preview waits for xdg-open: when it fails (no program for
// RTF), the print fails with "Printing error!". lp missing fails a print.
TEST(LibreOfficeOutput, OpenerFailureAndMissingLp)
{
    Installazione inst;
    print::LibreOfficeOutput lo;
    lo.opener = script(inst.folder() + "xdg-open", "echo 'xdg-open: no method available' >&2; exit 3\n");
    ScopedOutput use(&lo);
    documento(inst);
    EXPECT_FALSE(print::StampaModello("F", "Doc", 0));
    ASSERT_EQ(shown(inst).size(), 1);
    EXPECT_TRUE(shown(inst)[0].startsWith("Printing error!")) << shown(inst)[0].toStdString();
    EXPECT_TRUE(shown(inst)[0].contains("errore 3")) << shown(inst)[0].toStdString();

    lo.opener = script(inst.folder() + "xdg-open", "exit 0\n");
    EXPECT_EQ(lo.openForEditing(print::fileRisultato("Doc")), "");

    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", inst.folder().toUtf8());  // no lp there
    const print::PrintResult p = lo.printPdf(print::fileRisultato("Doc"), "", 1);
    qputenv("PATH", path);
    EXPECT_EQ(p.status, print::PrintResult::Failed);
    EXPECT_TRUE(p.error.contains("Impossibile avviare lp")) << p.error.toStdString();
}

// Writes a report of 5 rows a page through `fill`, renders it with the real
// LibreOffice and gives the PDF's text, pages split at "\f".
QStringList renderedReport(Installazione& inst, const std::function<void(print::TReport&)>& fill)
{
    QFile::copy(BRIVANTA_SEED_MODELLI "/Report.rtf", inst.modelli() + "Report.rtf");
    print::TReport r;
    r.IniziaReport(0, 5, "2026", "registro", "Registro", "Ditta", QDate(2026, 3, 31), QDate(2026, 1, 1));
    fill(r);
    r.ChiudiPagina();
    r.FineReport(print::fileDati(inst.modelli() + "Report"));
    const QString pdf = inst.folder() + "registro.pdf";
    EXPECT_TRUE(print::StampaModelloPDF("Report", pdf, false)) << shown(inst).join('\n').toStdString();
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
}

// A block that does not fit goes on the next page through the real
// LibreOffice, and no page is filler only.
TEST(LibreOfficeOutput, BlockThatDoesNotFitLeavesNoFillerOnlyPage)
{
    BRIVANTA_REQUIRE_PROGRAM("soffice");
    BRIVANTA_REQUIRE_PROGRAM("pdftotext");
    Installazione inst;
    const QStringList pages = renderedReport(inst, [](print::TReport& r) {
        r.NuovaPagina();  // opened with no rows: the block below reuses it
        QStringList block = {"r1", "r2", "r3", "r4", "r5", "r6", "r7"};  // longer than a page
        r.AggiungiRighe(block);
        block = {"s1", "s2"};
        r.AggiungiRighe(block);
    });
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("r1") && pages[0].contains("r5")) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains("r6") && pages[1].contains("r7") && pages[1].contains("s2")) << pages[1].toStdString();
    // page 2: r6 r7 s1 s2 and one filler row; page 1 has none
    EXPECT_FALSE(pages[0].contains("*****"));
    EXPECT_EQ(pages[1].count("*****"), 1);
}

// The filler of a short page keeps its diagonal through the real renderer.
TEST(LibreOfficeOutput, FillerDiagonalOffsetsInThePdf)
{
    BRIVANTA_REQUIRE_PROGRAM("soffice");
    BRIVANTA_REQUIRE_PROGRAM("pdftotext");
    Installazione inst;
    const QStringList pages = renderedReport(inst, [](print::TReport& r) {
        r.AggiungiRiga("Riga di testo");
        r.AggiungiRiga("Altra riga");
    });
    ASSERT_EQ(pages.size(), 1);
    QList<qsizetype> columns;
    for (const QString& line : pages[0].split('\n'))
        if (line.contains("*****"))
            columns << line.indexOf("*****");
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(columns[1], columns[0] + 1);  // " *****"
    EXPECT_EQ(columns[2], columns[0] + 2);  // "  *****"
}
