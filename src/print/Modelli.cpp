/*
 * Fills an RTF document template with this process's XML data file and sends the result to an
 * editor, a PDF file or a printer through output(). ElaboraModello does the work: it derives the
 * result, PDF and data file names with the helpers, frees the target files, runs the XSL
 * transform, then hands the filled RTF to produci. StampaModello and StampaModelloPDF wrap it, the
 * first taking printer and copies from the ricercaStampante hook, the second asking for one PDF.
 * Every data and result name carries etichettaProcesso's tag, and PulisciRisultati matches that
 * tag so it only deletes this host's results.
 */
#include "print/Modelli.h"
#include "print/Output.h"
#include "print/RtfText.h"
#include "print/XslProcessor.h"
#include "store/Dialog.h"
#include "store/Statement.h"
#include "store/TdmAzienda.h"
#include "store/WorkingContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

namespace print {

namespace {

void errore(const QString& text, const QString& title = QStringLiteral("Errore"))
{
    store::showMessage(text, store::DialogIcon::Error, title);
}

// The detail goes after a blank line only when there is one, e.g. "Printing error!\n\nlp failed";
// with an empty detail only the first line shows.
void printingError(const QString& detail)
{
    errore(QStringLiteral("Printing error!") + (detail.isEmpty() ? QString() : QStringLiteral("\n\n") + detail),
           QStringLiteral("Error"));
}

QString nomeHost()
{
    // Cut to 30 characters, and any character other than letters, digits and '-' becomes '_' (e.g.
    // "uff.2" gives "uff_2"), so the tag stays usable in file names and in the wildcard pattern of
    // PulisciRisultati; an empty name becomes "host".
    QString host = QSysInfo::machineHostName().left(30);
    host.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]")), QStringLiteral("_"));
    return host.isEmpty() ? QStringLiteral("host") : host;
}

// Deletes the file; false when it is still there afterwards, or when an
// editor holds it: on Linux deleting an open file succeeds, so the lock file
// LibreOffice keeps beside a document it has open is what tells.
bool libera(const QString& path)
{
    if (fileInUso(path))
        return false;
    if (QFileInfo::exists(path))
        QFile::remove(path);
    // Also true when the file did not exist to begin with.
    return !QFileInfo::exists(path);
}

// Turns the filled RTF into its output: editor, PDF file or paper.
bool produci(const QString& risultato, int copie, const QString& pdf, const QString& stampante, bool solaLettura)
{
    // Fewer than 1 copy means an editable preview. solaLettura leaves only read permissions on the
    // file before it is opened.
    if (copie < 1) {
        if (solaLettura)
            QFile::setPermissions(risultato, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        const QString e = output().openForEditing(risultato);
        if (!e.isEmpty())
            printingError(e);
        return e.isEmpty();
    }

    // The PDF is made in a private folder that is deleted when tmp goes out of scope, so a wanted
    // PDF must be moved out before returning, and printing uses it while the folder still exists.
    QTemporaryDir tmp(QDir::tempPath() + QStringLiteral("/brivanta-pdf-XXXXXX"));
    if (!tmp.isValid()) {
        printingError(QStringLiteral("Impossibile creare una cartella temporanea"));
        return false;
    }
    const RenderResult r = output().renderPdf({risultato}, tmp.path());
    // Both are checked because a result can have no missing inputs and still hold no PDF; an empty
    // error shows only the first line of the message.
    if (!r.ok() || r.pdfs.isEmpty()) {
        printingError(r.error);
        return false;
    }
    const QString made = r.pdfs.first();

    if (!pdf.isEmpty()) {
        QDir().mkpath(QFileInfo(pdf).absolutePath());
        // This is a rename, not a copy. The target was already removed by libera in
        // ElaboraModello.
        if (!QFile::rename(made, pdf)) {
            printingError(QStringLiteral("Impossibile scrivere il file ") + pdf);
            return false;
        }
        return true;
    }

    PrintResult p = output().printPdf(made, stampante, copie);
    // The operator is told about an unknown printer, then the print is tried once on the default
    // printer (empty name); a second failure is reported as a printing error.
    if (p.status == PrintResult::PrinterNotFound) {
        errore(QStringLiteral("Printer \"") + stampante + QStringLiteral("\" not found!"), QStringLiteral("Error"));
        p = output().printPdf(made, QString(), copie);
    }
    if (p.status != PrintResult::Done) {
        printingError(p.error);
        return false;
    }
    return true;
}

}  // namespace

Modello ModelloDoc(const QString& genere, const QString& nome)
{
    // Returned unchanged (empty file, 20 rows) when there is no connected company database or no
    // row matches.
    Modello m;
    store::TdmAzienda* az = store::dmAzienda();
    if (!az || !az->isConnected())
        return m;
    const bool byName = !nome.isEmpty();
    store::Statement& s = az->statement(
        az->principale(),
        byName ? QStringLiteral("SELECT nome_file, num_righe FROM modelli WHERE nome = ?")
               : QStringLiteral("SELECT nome_file, num_righe FROM modelli WHERE genere = ? AND predefinito = 1 "
                                "ORDER BY nome"));
    s.bind(0, byName ? nome : genere);
    s.open();
    // Only the first row counts; by genre the rows are ordered by nome, so the alphabetically
    // first default template wins. A row count of 0 or less keeps the 20 rows.
    if (s.fetch()) {
        m.file = s.value(0).toString().trimmed();
        const int64_t righe = s.value(1).toInt();
        if (righe > 0)
            m.righe = int(righe);
    }
    s.close();
    return m;
}

RicercaStampante& ricercaStampante()
{
    // Created once, holding stampantePredefinita until a caller assigns another function to the
    // returned reference.
    static RicercaStampante hook = stampantePredefinita;
    return hook;
}

std::optional<SceltaStampante> stampantePredefinita(const QString&, int copie)
{
    // In test mode the copies become 0, so the document opens for editing instead of printing.
    return SceltaStampante{QString(), store::contesto().ModoTest ? 0 : copie};
}

QString nomeStampa(const QString& tipo)
{
    if (tipo == QLatin1String("F"))
        return QStringLiteral("FATTURA");
    if (tipo == QLatin1String("B"))
        return QStringLiteral("BOLLA");
    if (tipo == QLatin1String("R"))
        return QStringLiteral("RICVERS");
    return tipo;
}

QString etichettaProcesso()
{
    // two cloned workstations may share host name and pid: a random part
    // keeps them apart
    static const QString tag = nomeHost() + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid()) +
                               QLatin1Char('-') +
                               QString::number(QRandomGenerator::system()->bounded(0x10000), 16).rightJustified(4, QLatin1Char('0'));
    return tag;
}

bool fileInUso(const QString& path)
{
    const QFileInfo fi(path);
    // LibreOffice's lock file sits in the same folder as the document, named ".~lock." + file name
    // + "#".
    return QFileInfo::exists(fi.absolutePath() + QStringLiteral("/.~lock.") + fi.fileName() + QLatin1Char('#'));
}

int PulisciRisultati(const QString& cartella, int giorni)
{
    const QDateTime limite = QDateTime::currentDateTime().addDays(-giorni);
    // The "-" after the host name keeps host "uff" from matching files of host "uff2".
    const QString mio = QStringLiteral("*_result_") + nomeHost() + QStringLiteral("-*.rtf");
    int tolti = 0;
    const QFileInfoList files = QDir(cartella).entryInfoList({mio}, QDir::Files);
    // With giorni = 3, only files last modified more than three days before now go. A file counts
    // only when its removal succeeded.
    for (const QFileInfo& fi : files)
        if (fi.lastModified() < limite && !fileInUso(fi.filePath()) && QFile::remove(fi.filePath()))
            ++tolti;
    return tolti;
}

QString fileDati(const QString& base)
{
    return base + QLatin1Char('_') + etichettaProcesso() + QStringLiteral(".xml");
}

QString fileRisultato(const QString& T)
{
    return store::contesto().CartellaOutput + T + QStringLiteral("_result_") + etichettaProcesso() +
           QStringLiteral(".rtf");
}

QString nomeRisultato(const QString& risultato)
{
    QString r = risultato;
    // The program folder is joined to the name with no separator added.
    if (QDir::isRelativePath(r))
        r = store::contesto().CartellaProgramma + r;
    // Same as a case-insensitive suffix test: "Fattura.RTF" is kept, "Fattura" becomes
    // "Fattura.rtf".
    if (!r.right(4).toLower().endsWith(QLatin1String(".rtf")))
        r += QStringLiteral(".rtf");
    return r;
}

QString nomePdf(const QString& pdf)
{
    // Only the last path component is looked at: "out.d/fattura" becomes "out.d/fattura.pdf",
    // "fattura.v2" is kept as is. An empty name stays empty and means no PDF.
    if (pdf.isEmpty() || QFileInfo(pdf).fileName().contains(QLatin1Char('.')))
        return pdf;
    return pdf + QStringLiteral(".pdf");
}

bool ElaboraModello(const QString& base, int copie, const QString& risultato, const QString& pdf,
                    const QString& stampante, bool solaLettura)
{
    // An empty base fails without any message.
    if (base.isEmpty())
        return false;
    const QString result = nomeRisultato(risultato);
    const QString pdfFile = nomePdf(pdf);
    const QString dati = fileDati(base);
    // The data file belongs to this print alone: it goes however the print ends.
    struct Remove {
        QString file;
        ~Remove() { QFile::remove(file); }
    } removeData{dati};

    if (!QFileInfo(base + QStringLiteral(".rtf")).isFile()) {
        errore(QStringLiteral("Non trovo il modello del documento da stampare!"));
        return false;
    }
    QString text;
    QFile f(dati);
    if (f.open(QIODevice::ReadOnly))
        text = decodificaTesto(f.readAll());
    // An unreadable or missing data file gives empty text and ends up here too.
    if (text.trimmed().isEmpty()) {
        errore(QStringLiteral("Impossibile stampare la fattura!"));
        return false;
    }
    // Both targets are freed before the transform, so output left over from an earlier print
    // cannot pass for this one. An empty PDF name is skipped.
    for (const QString& file : {result, pdfFile}) {
        if (!file.isEmpty() && !libera(file)) {
            errore(QStringLiteral("ATTENZIONE! File ") + file +
                   QStringLiteral(" bloccato! Chiuderlo o cancellarlo a mano prima di stampare!"));
            return false;
        }
    }

    TXslProcessor xsl;
    xsl.XmlFile = dati;
    xsl.XmlText = text;
    xsl.XslFile = base + QStringLiteral(".rtf");
    xsl.Wrap = true;
    xsl.Join = false;
    xsl.OutputMethod = QStringLiteral("text");
    xsl.TrimStart = 2;
    xsl.TrimEnd = 2;
    xsl.OutputFile = result;
    QDir().mkpath(QFileInfo(result).absolutePath());
    // A failed transform returns without a message here.
    if (xsl.ElaboraXsl() != XslState::Done)
        return false;
    return produci(result, copie, pdfFile, stampante, solaLettura);
}

bool StampaModello(const QString& tipo, const QString& T, int copie, bool cancella)
{
    // Forced before the hook is asked, so the hook receives 0 copies in test mode.
    if (store::contesto().ModoTest)
        copie = 0;
    const RicercaStampante& ricerca = ricercaStampante();
    const std::optional<SceltaStampante> scelta =
        ricerca ? ricerca(nomeStampa(tipo), copie) : stampantePredefinita(nomeStampa(tipo), copie);
    // No choice: nothing is printed and no message is shown here.
    if (!scelta)
        return false;
    const QString result = fileRisultato(T);
    const bool ok = ElaboraModello(store::contesto().CartellaModelli + T, scelta->copie, result, QString(),
                                   scelta->stampante, false);
    // With 0 copies the filled RTF was opened in the editor, so it is kept.
    if (cancella && scelta->copie != 0)
        QFile::remove(result);
    return ok;
}

bool StampaModelloPDF(const QString& T, const QString& pdf, bool apri, bool cancella)
{
    if (pdf.isEmpty())
        return false;
    const QString result = fileRisultato(T);
    // One copy plus a PDF name makes produci take its PDF branch; no printer is used.
    const bool ok = ElaboraModello(store::contesto().CartellaModelli + T, 1, result, pdf, QString(), false);
    if (cancella)
        QFile::remove(result);
    if (ok && apri) {
        // Opens the same name that ElaboraModello wrote, after nomePdf has added any ".pdf".
        const QString e = output().openDocument(nomePdf(pdf));
        if (!e.isEmpty())
            errore(e);
    }
    return ok;
}

}  // namespace print
