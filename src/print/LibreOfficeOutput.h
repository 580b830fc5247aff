#pragma once

#include "print/Output.h"

#include <QTemporaryDir>
#include <memory>

namespace print {

// Renders with LibreOffice headless, prints with CUPS (lp) and opens files
// with xdg-open. Every program is started with an argument list.
//
// LibreOffice runs with a profile of its own for this object's lifetime, so
// a LibreOffice the operator has open does not take the call. Its
// "--convert-to" exits 0 even when files fail and may stop part-way through a
// long list, so every expected PDF is checked; the files are given in batches
// of at most `batchSize`, and the ones still missing are tried once more.
// A PDF counts only when complete and made by a call that ended well.
// A PDF file is complete when it starts with "%PDF-" and ends with "%%EOF".
bool pdfCompleto(const QString& path);

class LibreOfficeOutput : public Output {
public:
    explicit LibreOfficeOutput(QString soffice = QStringLiteral("soffice"), int batchSize = 200);
    ~LibreOfficeOutput() override;

    RenderResult renderPdf(const QStringList& rtfFiles, const QString& outDir) override;
    PrintResult printPdf(const QString& pdf, const QString& printer, int copies) override;
    QString openForEditing(const QString& file) override;
    QString openDocument(const QString& file) override;

    // LibreOffice starts so far.
    int starts() const { return starts_; }

    // How long one call may take: base + per file. On a timeout the whole
    // process group (launcher and soffice.bin) is killed, the profile is
    // replaced, and nothing is tried again.
    int baseTimeoutMs = 120000;
    int perFileTimeoutMs = 5000;
    int timeoutMs(qsizetype files) const;
    // The program that opens files in the desktop's editor or viewer.
    QString opener = QStringLiteral("xdg-open");

private:
    // Runs one conversion call; returns the error when it did not run or
    // failed (an error exit, a crash, a timeout). `notStarted`: the program
    // could not be started at all.
    QString convert(const QStringList& files, const QString& outDir, bool* notStarted, bool* timedOut);
    QString profileUrl();

    QString program_;
    int batchSize_;
    int starts_ = 0;
    std::unique_ptr<QTemporaryDir> profile_;
};

}  // namespace print
