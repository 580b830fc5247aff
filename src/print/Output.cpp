/*
 * Holds the program's single Output: a pointer installed with setOutput, or else a
 * LibreOfficeOutput built on first use. RecordingOutput answers the same interface by logging
 * every request in calls and replying from its error fields, writing small PDF files so callers
 * find real files on disk.
 */
#include "print/Output.h"
#include "print/LibreOfficeOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace print {

namespace {
Output* g_output = nullptr;

Output& defaultOutput()
{
    static LibreOfficeOutput real;
    return real;
}
}  // namespace

Output& output() { return g_output ? *g_output : defaultOutput(); }

// Calling this builds the default output when it does not exist yet. Passing the default stores
// nullptr, so a ScopedRecordingOutput that restores the default returns to the null state.
void setOutput(Output* o) { g_output = (o == &defaultOutput()) ? nullptr : o; }

RenderResult RecordingOutput::renderPdf(const QStringList& rtfFiles, const QString& outDir)
{
    calls.push_back({QStringLiteral("render"), rtfFiles, outDir, {}, 0});
    RenderResult r;
    // With renderError set, every input is reported missing and no file is written.
    if (!renderError.isEmpty()) {
        r.missing = rtfFiles;
        r.error = renderError;
        return r;
    }
    QDir().mkpath(outDir);
    for (const QString& rtf : rtfFiles) {
        // The name comes from completeBaseName, so "a.b.rtf" gives "a.b.pdf".
        const QString pdf = QDir(outDir).filePath(QFileInfo(rtf).completeBaseName() + QStringLiteral(".pdf"));
        QFile f(pdf);
        if (f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4\n% stand-in\n") > 0)
            r.pdfs << pdf;
        else
            r.missing << rtf;
    }
    if (!r.missing.isEmpty())
        r.error = QStringLiteral("PDF non scritto");
    return r;
}

PrintResult RecordingOutput::printPdf(const QString& pdf, const QString& printer, int copies)
{
    calls.push_back({QStringLiteral("print"), {pdf}, {}, printer, copies});
    // The printer check comes first, so a listed printer reports PrinterNotFound even when
    // printError is set. The default PrintResult is Done.
    if (printersNotFound.contains(printer))
        return {PrintResult::PrinterNotFound, QStringLiteral("stampante inesistente")};
    if (!printError.isEmpty())
        return {PrintResult::Failed, printError};
    return {};
}

QString RecordingOutput::openForEditing(const QString& file)
{
    calls.push_back({QStringLiteral("edit"), {file}, {}, {}, 0});
    return openError;
}

QString RecordingOutput::openDocument(const QString& file)
{
    calls.push_back({QStringLiteral("open"), {file}, {}, {}, 0});
    return openError;
}

QStringList RecordingOutput::actions() const
{
    QStringList a;
    for (const Call& c : calls)
        a << c.action;
    return a;
}

}  // namespace print
