/*
 * Copies a live database file, whole, under the engine's backup lock and flushes files and folders
 * to disk. First any stalled backup state is ended, then BEGIN BACKUP, the copy, and END BACKUP in
 * that order. The copy's header is then set back to normal and the copy is synced. Every failure
 * removes the partial copy and throws Italian text built from errno or Qt's error string.
 */
#include "store/CopiaDatabase.h"
#include "store/Attachment.h"
#include "store/FaultPoint.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace store {

namespace {

[[noreturn]] void fallito(const QString& what, const QString& file)
{
    // errno is saved first, because the QString calls below may change it.
    const int e = errno;
    throw std::runtime_error(QStringLiteral("Impossibile %1 %2: %3")
                                 .arg(what, file, QString::fromLocal8Bit(std::strerror(e)))
                                 .toStdString());
}

void sincronizza(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0)
        fallito(QStringLiteral("aprire"), path);
    // The descriptor is closed before the result is checked, so a failed fsync does not leak it.
    const int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0)
        fallito(QStringLiteral("scrivere su disco"), path);
}

void eseguiEConferma(Attachment& db, const char* sql)
{
    // Each statement runs and commits in a transaction of its own, because a backup state change
    // must be committed to take effect.
    Transaction tr(db);
    Statement::exec(tr, QString::fromLatin1(sql));
    tr.commit();
}

// The backup state of the database: 0 normal, 1 stalled (the file is not
// written, changes go to the change file), 2 merging.
int statoBackup(Attachment& db)
{
    Transaction tr(db);
    const int stato = int(Statement::scalar(tr, QStringLiteral("SELECT MON$BACKUP_STATE FROM MON$DATABASE")).toInt());
    tr.commit();
    return stato;
}

// The header page of an ODS 12 file: page type at byte 0 (1 = header),
// ODS version at 18, flags at 42, whose bits 0x0C00 are the backup state.
void statoNormale(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite))
        fallito(QStringLiteral("aprire"), file);
    QByteArray head = f.read(44);
    const auto u16 = [&](int at) { return quint16(uchar(head[at]) | (uchar(head[at + 1]) << 8)); };
    // A short read, another page type or another version throws before anything is written, so a
    // file that is not such a copy is never changed.
    if (head.size() < 44 || head[0] != 1 || (u16(18) & 0x7FFF) != 12)
        throw std::runtime_error(("copia del database non riconosciuta: " + file).toStdString());
    // Only the backup-state bits are cleared. The other flags are written back as read, low byte
    // first.
    const quint16 flags = u16(42) & ~quint16(0x0C00);
    const char bytes[2] = {char(flags & 0xFF), char(flags >> 8)};
    if (!f.seek(42) || f.write(bytes, 2) != 2 || !f.flush())
        fallito(QStringLiteral("scrivere"), file);
}

void copiaFile(const QString& source, const QString& target)
{
    QFile from(source);
    // QFile::copy refuses an existing target, which keeps the "target must not exist" rule.
    if (!from.copy(target))
        throw std::runtime_error(QStringLiteral("Impossibile copiare %1 in %2: %3")
                                     .arg(source, target, from.errorString())
                                     .toStdString());
}

}  // namespace

void sincronizzaFile(const QString& file) { sincronizza(file, O_RDONLY); }

void sincronizzaCartella(const QString& file)
{
    // A directory is opened read-only with O_DIRECTORY so that fsync can persist its entries.
    sincronizza(QFileInfo(file).absolutePath(), O_RDONLY | O_DIRECTORY);
}

void copiaDatabase(Attachment& db, const QString& source, const QString& target)
{
    // a lock left by a process that died inside it ends first
    if (statoBackup(db) != 0)
        eseguiEConferma(db, "ALTER DATABASE END BACKUP");
    eseguiEConferma(db, "ALTER DATABASE BEGIN BACKUP");
    try {
        copiaFile(source, target);
    } catch (...) {
        QFile::remove(target);
        // END BACKUP is tried even after a failed copy so that the lock does not stay. Its own
        // error is swallowed, so the copy's error is the one rethrown.
        try {
            eseguiEConferma(db, "ALTER DATABASE END BACKUP");
        } catch (...) {
        }
        throw;
    }
    // The lock ends before the header fix and the sync, so the engine writes to the source again
    // as soon as the copy is taken.
    eseguiEConferma(db, "ALTER DATABASE END BACKUP");
    try {
        statoNormale(target);
        sincronizzaFile(target);
    } catch (...) {
        QFile::remove(target);
        throw;
    }
}

void sostituisciFile(const QString& temporary, const QString& file)
{
    faultPoint("sostituisci");
    // rename replaces the file in one step only within one file system. The folder sync then makes
    // the new name survive a power cut.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(file).constData()) != 0)
        fallito(QStringLiteral("sostituire"), file);
    sincronizzaCartella(file);
}

}  // namespace store
