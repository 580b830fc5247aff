/*
 * Finds the installation folder and fills it on first run. cartellaInstallazione chooses the
 * folder from the arguments, then the environment, then the XDG default, and always returns an
 * absolute path ending in "/". preparaCartella expects that trailing "/" because it joins names
 * directly onto the folder. It creates the folder and its fixed subfolders, then copies each file
 * shipped under the ":/seed" resources that is not already present.
 */
#include "shell/InstallFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace shell {

QString cartellaInstallazione(QStringList* arguments)
{
    QString folder;
    const qsizetype at = arguments->indexOf(QStringLiteral("--home"));
    // A "--home" given as the last argument has no value, so it is left in place and the
    // environment is used instead.
    if (at >= 0 && at + 1 < arguments->size()) {
        folder = arguments->at(at + 1);
        // Removes both the flag and its value so later argument handling does not see them.
        arguments->remove(at, 2);
    } else if (!qEnvironmentVariableIsEmpty("BRIVANTA_HOME")) {
        folder = qEnvironmentVariable("BRIVANTA_HOME");
    } else {
        const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
        folder = (xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : xdg) + QStringLiteral("/brivanta");
    }
    folder = QDir(folder).absolutePath();
    // "/data/x" becomes "/data/x/"; a path already ending in "/" is kept as it is.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void preparaCartella(const QString& folder)
{
    QDir dir;
    // The empty name creates the installation folder itself first.
    for (const char* sub : {"", "Output", "Modelli", "Sql", "PDF"})
        if (!dir.mkpath(folder + QLatin1String(sub)))
            throw std::runtime_error("Impossibile creare la cartella " + (folder + QLatin1String(sub)).toStdString());
    QDirIterator it(QStringLiteral(":/seed"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // ":/seed/Sql/a.sql" becomes the folder followed by "Sql/a.sql", so the resource tree is
        // copied into the same layout.
        const QString target = folder + source.mid(QStringLiteral(":/seed/").size());
        if (QFileInfo::exists(target))
            continue;
        dir.mkpath(QFileInfo(target).path());
        // the connection settings may come to hold a password: owner only,
        // from the moment the file exists, whatever the umask
        const QFile::Permissions permissions =
            target.endsWith(QLatin1String("/firebird.ini"))
                ? QFile::ReadOwner | QFile::WriteOwner
                : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        QFile in(source);
        QFile out(target);
        // NewOnly fails when the target appeared after the existence check, so that case throws
        // instead of overwriting. Permissions are set again after writing so they no longer depend
        // on the umask.
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions) ||
            out.write(in.readAll()) < 0 || !out.setPermissions(permissions))
            throw std::runtime_error("Impossibile copiare " + target.toStdString());
    }
}

}  // namespace shell
