#include "print/LibreOfficeOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <pthread.h>
#include <sys/types.h>
#include <unistd.h>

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

// Between fork and exec of every program started here: the program keeps
// SIGTERM, SIGINT and SIGHUP blocked in all its threads (they are taken by a
// thread of its own) and a child must not inherit that.
void senzaSegnaliBloccati()
{
    sigset_t set;
    sigemptyset(&set);
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&set, s);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

// Waits for a started program without freezing the window: events other
// than the operator's input (painting, timers) go on meanwhile. False when
// it did not end within `ms`.
bool attendi(QProcess& p, int ms)
{
    if (p.state() == QProcess::NotRunning)
        return true;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    limit.start(ms);
    if (QCoreApplication::instance())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    else
        p.waitForFinished(ms);
    return p.state() == QProcess::NotRunning;
}

QString openWithDesktop(const QString& file, const QString& program)
{
    if (!QFileInfo::exists(file))
        return QStringLiteral("File non trovato: ") + file;
    // xdg-open hands the file to the desktop's program and ends; it ends
    // with an error (3) when no program handles the file's type
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setChildProcessModifier(senzaSegnaliBloccati);
    p.start(program, {QFileInfo(file).absoluteFilePath()});
    if (!p.waitForStarted(30000))
        return QStringLiteral("Impossibile avviare %1 per %2").arg(program, file);
    if (!attendi(p, 60000)) {
        p.kill();
        p.waitForFinished(5000);
        return QStringLiteral("%1 non ha terminato entro 60 secondi per %2").arg(program, file);
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("Nessun programma ha aperto %1 (%2 è terminato con errore %3)\n%4")
            .arg(file, program)
            .arg(p.exitCode())
            .arg(lastLines(p.readAll()));
    return {};
}

}  // namespace

bool pdfCompleto(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 10)
        return false;
    if (f.read(5) != "%PDF-")
        return false;
    // "%%EOF" ends the file, maybe followed by a line break
    const qint64 tail = qMin<qint64>(f.size(), 32);
    f.seek(f.size() - tail);
    return f.read(tail).trimmed().endsWith("%%EOF");
}

namespace {

}  // namespace

LibreOfficeOutput::LibreOfficeOutput(QString soffice, int batchSize)
    : program_(std::move(soffice)), batchSize_(qMax(1, batchSize))
{
}

int LibreOfficeOutput::timeoutMs(qsizetype files) const
{
    // A start takes about a second, each document a fraction of it.
    return baseTimeoutMs + perFileTimeoutMs * int(files);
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

QString LibreOfficeOutput::convert(const QStringList& files, const QString& outDir, bool* notStarted, bool* timedOut)
{
    *notStarted = false;
    *timedOut = false;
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
    // soffice is a launcher that starts soffice.bin: both go in a process
    // group of their own, so a timeout can end them together
    p.setChildProcessModifier([] {
        senzaSegnaliBloccati();
        ::setpgid(0, 0);
    });
    p.start(program_, args);
    ++starts_;
    if (!p.waitForStarted(30000)) {
        *notStarted = true;
        return QStringLiteral("Impossibile avviare il convertitore PDF (%1): %2").arg(program_, p.errorString());
    }
    // the group's id is the launcher's pid (0 once it has ended: never kill that)
    const pid_t group = pid_t(p.processId());
    const auto killGroup = [group] {
        if (group > 0)
            ::kill(-group, SIGKILL);
    };
    const int timeout = timeoutMs(files.size());
    if (!attendi(p, timeout)) {
        killGroup();
        p.waitForFinished(5000);
        // the killed converter may have left its profile half-written
        profile_.reset();
        *timedOut = true;
        return QStringLiteral("Il convertitore PDF (%1) non ha terminato entro %2 secondi ed è stato fermato")
            .arg(program_)
            .arg((timeout + 999) / 1000);
    }
    // a converter still running from the launcher's group goes too
    killGroup();
    if (p.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("Il convertitore PDF (%1) si è interrotto\n%2").arg(program_, lastLines(p.readAll()));
    if (p.exitCode() != 0)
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

    // A call that fails (an error exit, a crash, a timeout) makes none of its
    // PDFs count, whatever it left behind, and a PDF counts only when it is
    // complete. What is missing is tried once more, except after a timeout
    // (the wait stays one) or when the converter does not start.
    QString runError;
    bool notStarted = false;
    bool timedOut = false;
    QList<int> pending;
    for (int i = 0; i < inputs.size(); ++i)
        pending << i;
    for (int attempt = 0; attempt < 2 && !pending.isEmpty() && !notStarted && !timedOut; ++attempt) {
        QList<int> still;
        for (int from = 0; from < pending.size(); from += batchSize_) {
            const QList<int> batch = pending.mid(from, batchSize_);
            QStringList files;
            for (int i : batch)
                files << inputs[i];
            const bool called = !notStarted && !timedOut;
            const QString e = called ? convert(files, dir, &notStarted, &timedOut) : QString();
            if (!e.isEmpty())
                runError = e;
            for (int i : batch) {
                if (!called || !e.isEmpty() || !pdfCompleto(expected[i])) {
                    QFile::remove(expected[i]);
                    still << i;
                }
            }
        }
        pending = still;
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
    p.setChildProcessModifier(senzaSegnaliBloccati);
    p.start(QStringLiteral("lp"), args);
    if (!p.waitForStarted(30000))
        return {PrintResult::Failed, QStringLiteral("Impossibile avviare lp: ") + p.errorString()};
    if (!attendi(p, 120000)) {
        p.kill();
        p.waitForFinished(5000);
        return {PrintResult::Failed, QStringLiteral("lp non ha terminato entro 120 secondi")};
    }
    const QByteArray out = p.readAll();
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return {};
    if (!printer.isEmpty() && out.contains("does not exist"))
        return {PrintResult::PrinterNotFound, lastLines(out)};
    return {PrintResult::Failed, lastLines(out)};
}

QString LibreOfficeOutput::openForEditing(const QString& file) { return openWithDesktop(file, opener); }

QString LibreOfficeOutput::openDocument(const QString& file) { return openWithDesktop(file, opener); }

}  // namespace print
