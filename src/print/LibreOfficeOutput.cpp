#include "print/LibreOfficeOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QUrl>

namespace print {

namespace {

QString lastLines(const QByteArray& output, int count = 5)
{
    QStringList lines = QString::fromLocal8Bit(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() > count)
        lines = lines.mid(lines.size() - count);
    return lines.join(QLatin1Char('\n'));
}

QString names(const QStringList& files)
{
    QStringList n;
    for (int i = 0; i < files.size() && i < 5; ++i)
        n << QFileInfo(files[i]).fileName();
    if (files.size() > 5)
        n << QStringLiteral("... (%1 in tutto)").arg(files.size());
    return n.join(QStringLiteral(", "));
}

QString openWithDesktop(const QString& file)
{
    if (!QFileInfo::exists(file))
        return QStringLiteral("File non trovato: ") + file;
    if (!QProcess::startDetached(QStringLiteral("xdg-open"), {QFileInfo(file).absoluteFilePath()}))
        return QStringLiteral("Impossibile avviare xdg-open per ") + file;
    return {};
}

}  // namespace

LibreOfficeOutput::LibreOfficeOutput(QString soffice, int batchSize)
    : program_(std::move(soffice)), batchSize_(qMax(1, batchSize))
{
}

LibreOfficeOutput::~LibreOfficeOutput() = default;

QString LibreOfficeOutput::profileUrl()
{
    if (!profile_) {
        profile_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/brivanta-lo-XXXXXX"));
        if (!profile_->isValid())
            return {};
    }
    return QUrl::fromLocalFile(profile_->path()).toString(QUrl::FullyEncoded);
}

QString LibreOfficeOutput::convert(const QStringList& files, const QString& outDir, bool* notStarted)
{
    *notStarted = false;
    const QString profile = profileUrl();
    if (profile.isEmpty())
        return QStringLiteral("Impossibile creare la cartella temporanea del convertitore PDF");
    QStringList args{QStringLiteral("--headless"),
                     QStringLiteral("--norestore"),
                     QStringLiteral("-env:UserInstallation=") + profile,
                     QStringLiteral("--convert-to"),
                     QStringLiteral("pdf"),
                     QStringLiteral("--outdir"),
                     outDir};
    args += files;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program_, args);
    ++starts_;
    if (!p.waitForStarted(30000)) {
        *notStarted = true;
        return QStringLiteral("Impossibile avviare il convertitore PDF (%1): %2").arg(program_, p.errorString());
    }
    // A start takes about a second, each document a fraction of it.
    const int timeout = 120000 + 5000 * int(files.size());
    if (!p.waitForFinished(timeout)) {
        p.kill();
        p.waitForFinished(5000);
        return QStringLiteral("Il convertitore PDF (%1) non ha terminato entro %2 secondi")
            .arg(program_)
            .arg(timeout / 1000);
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("Il convertitore PDF (%1) è terminato con errore %2\n%3")
            .arg(program_)
            .arg(p.exitCode())
            .arg(lastLines(p.readAll()));
    return {};
}

RenderResult LibreOfficeOutput::renderPdf(const QStringList& rtfFiles, const QString& outDir)
{
    RenderResult r;
    if (rtfFiles.isEmpty())
        return r;
    const QString dir = QFileInfo(outDir).absoluteFilePath();
    if (!QDir().mkpath(dir)) {
        r.missing = rtfFiles;
        r.error = QStringLiteral("Impossibile creare la cartella ") + dir;
        return r;
    }

    // The PDF each input becomes; inputs that cannot be converted are
    // reported at once.
    QStringList inputs, expected;
    QSet<QString> taken;
    QStringList problems;
    for (const QString& rtf : rtfFiles) {
        const QFileInfo fi(rtf);
        const QString pdf = QDir(dir).filePath(fi.completeBaseName() + QStringLiteral(".pdf"));
        if (!fi.isFile()) {
            r.missing << rtf;
            problems << QStringLiteral("File non trovato: ") + rtf;
        } else if (taken.contains(pdf)) {
            r.missing << rtf;
            problems << QStringLiteral("Nome ripetuto: ") + rtf;
        } else if (QFileInfo::exists(pdf) && !QFile::remove(pdf)) {
            r.missing << rtf;
            problems << QStringLiteral("File bloccato: ") + pdf;
        } else {
            taken.insert(pdf);
            // Absolute paths: a name can never be read as an option.
            inputs << fi.absoluteFilePath();
            expected << pdf;
        }
    }

    QString runError;
    bool notStarted = false;
    QList<int> pending;
    for (int i = 0; i < inputs.size(); ++i)
        pending << i;
    for (int attempt = 0; attempt < 2 && !pending.isEmpty(); ++attempt) {
        for (int from = 0; from < pending.size(); from += batchSize_) {
            QStringList batch;
            for (int k = from; k < pending.size() && k < from + batchSize_; ++k)
                batch << inputs[pending[k]];
            const QString e = convert(batch, dir, &notStarted);
            if (!e.isEmpty())
                runError = e;
            if (notStarted)
                break;
        }
        QList<int> still;
        for (int i : pending)
            if (!QFileInfo(expected[i]).isFile())
                still << i;
        pending = still;
        // A converter that cannot start will not start on a second try.
        if (notStarted)
            break;
    }

    QStringList notMade;
    for (int i = 0; i < inputs.size(); ++i) {
        if (pending.contains(i))
            notMade << inputs[i];
        else
            r.pdfs << expected[i];
    }
    r.missing += notMade;
    if (!notMade.isEmpty()) {
        problems << QStringLiteral("PDF non creato per: ") + names(notMade);
        if (!runError.isEmpty())
            problems << runError;
    }
    r.error = problems.join(QLatin1Char('\n'));
    return r;
}

PrintResult LibreOfficeOutput::printPdf(const QString& pdf, const QString& printer, int copies)
{
    QStringList args;
    if (!printer.isEmpty())
        args << QStringLiteral("-d") << printer;
    args << QStringLiteral("-n") << QString::number(qMax(1, copies)) << QFileInfo(pdf).absoluteFilePath();
    QProcess p;
    // The messages of lp are read below: keep them in English.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("lp"), args);
    if (!p.waitForStarted(30000))
        return {PrintResult::Failed, QStringLiteral("Impossibile avviare lp: ") + p.errorString()};
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(5000);
        return {PrintResult::Failed, QStringLiteral("lp non ha terminato")};
    }
    const QByteArray out = p.readAll();
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return {};
    if (!printer.isEmpty() && out.contains("does not exist"))
        return {PrintResult::PrinterNotFound, lastLines(out)};
    return {PrintResult::Failed, lastLines(out)};
}

QString LibreOfficeOutput::openForEditing(const QString& file) { return openWithDesktop(file); }

QString LibreOfficeOutput::openDocument(const QString& file) { return openWithDesktop(file); }

}  // namespace print
