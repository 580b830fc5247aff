#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace print {

struct RenderResult {
    QStringList pdfs;     // the PDFs made, in the order of the inputs
    QStringList missing;  // the inputs whose PDF was not made
    QString error;        // why, when anything is missing
    bool ok() const { return missing.isEmpty() && error.isEmpty(); }
};

struct PrintResult {
    enum Status { Done, PrinterNotFound, Failed };
    Status status = Done;
    QString error;
};

// Where filled documents go: PDF files, paper, or an editor. The program
// uses one instance (output()); tests install a recording one.
class Output {
public:
    virtual ~Output() = default;
    // Renders each RTF file to outDir/<its name without extension>.pdf. A PDF
    // already there under that name is replaced; names must not repeat.
    virtual RenderResult renderPdf(const QStringList& rtfFiles, const QString& outDir) = 0;
    // Prints a PDF; an empty printer means the default one.
    virtual PrintResult printPdf(const QString& pdf, const QString& printer, int copies) = 0;
    // Opens a filled document in the desktop's editor (editable preview).
    // Returns the error, empty when it was started.
    virtual QString openForEditing(const QString& file) = 0;
    // Opens a file (a PDF) in the desktop's viewer. Returns the error.
    virtual QString openDocument(const QString& file) = 0;
};

// The program's output; by default LibreOfficeOutput.
Output& output();
void setOutput(Output* o);  // nullptr: back to the default

// Records every request and makes small stand-in PDF files; used by tests
// and by callers that only need the files.
class RecordingOutput : public Output {
public:
    struct Call {
        QString action;  // "render", "print", "edit", "open"
        QStringList files;
        QString folder;
        QString printer;
        int copies = 0;
    };

    RenderResult renderPdf(const QStringList& rtfFiles, const QString& outDir) override;
    PrintResult printPdf(const QString& pdf, const QString& printer, int copies) override;
    QString openForEditing(const QString& file) override;
    QString openDocument(const QString& file) override;

    std::vector<Call> calls;
    QStringList actions() const;

    // When set, rendering makes nothing and reports this error.
    QString renderError;
    // Printers that "do not exist", and an error every print reports.
    QStringList printersNotFound;
    QString printError;
    QString openError;
};

// Installs a recording output for the lifetime of the object.
class ScopedRecordingOutput : public RecordingOutput {
public:
    ScopedRecordingOutput() : previous_(&output()) { setOutput(this); }
    ~ScopedRecordingOutput() override { setOutput(previous_); }

private:
    Output* previous_;
};

}  // namespace print
