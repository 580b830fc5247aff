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

private:
    // Runs one conversion call; returns the error when it did not run or
    // failed. `notStarted`: the program could not be started at all.
    QString convert(const QStringList& files, const QString& outDir, bool* notStarted);
    QString profileUrl();

    QString program_;
    int batchSize_;
    int starts_ = 0;
    std::unique_ptr<QTemporaryDir> profile_;
};

}  // namespace print
