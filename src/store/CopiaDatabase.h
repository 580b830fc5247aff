#pragma once

#include <QString>

namespace store {

class Attachment;

// Copies the database file `source`, to which `db` is attached, to `target`
// (which must not exist) inside ALTER DATABASE BEGIN BACKUP / END BACKUP:
// the engine writes nothing into the file while it is copied, so the copy
// is whole even when pages were waiting in the engine's cache. The copy's
// header is set back to the normal state (it would otherwise ask for the
// source's change file) and the copy is on disk when this returns. Throws
// with an Italian text on failure, removing the partial copy.
void copiaDatabase(Attachment& db, const QString& source, const QString& target);

// fsync of a file, and of the folder that holds `file` (so that a name
// just given or changed survives a power cut). Throw on failure.
void sincronizzaFile(const QString& file);
void sincronizzaCartella(const QString& file);

// Puts the complete `temporary` in place of `file` in one step (rename),
// then syncs the folder: a crash leaves either the old file or the new.
void sostituisciFile(const QString& temporary, const QString& file);

}  // namespace store
