#pragma once

#include "store/Attachment.h"

#include <QString>

namespace store {

enum class DatabaseKind { Generale, Azienda, Anno };

// The schema version each kind of database must have.
QString requiredVersion(DatabaseKind kind);
QString versionLabel(DatabaseKind kind);

// Creates a database file with the schema of its kind at the required
// version. A file of this machine is built under a temporary name and
// appears under its own name only when complete, so a crash or a power cut
// never leaves a half-built database that the next start would trust; a
// failure removes what was built. On a server the version row, written
// last, tells a complete database from a half-built one. `datiIniziali`,
// when given, names a data script (a resource) whose rows are written
// before the version row, so they come whole with the database or not at
// all.
void creaDatabase(const QString& connectionName, DatabaseKind kind, const ConnectParams& params = {},
                  const QString& datiIniziali = {});

// The name a file of this machine is built under before it is complete.
QString nomeTemporaneo(const QString& file);
// Gives the complete `temporary` file its name `file`; fails, leaving
// `temporary`, when `file` exists already.
void pubblicaFile(const QString& temporary, const QString& file);

// The creation script of a kind, as shipped inside the program.
QString creationScript(DatabaseKind kind);

}  // namespace store
