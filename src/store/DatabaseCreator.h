#pragma once

#include "store/Attachment.h"

#include <QString>

namespace store {

enum class DatabaseKind { Generale, Azienda, Anno };

// The schema version each kind of database must have.
QString requiredVersion(DatabaseKind kind);
QString versionLabel(DatabaseKind kind);

// Creates a database file with the schema of its kind at the required
// version. Each statement is committed as it runs; if any fails the new
// file is removed again, so a half-built database never stays behind.
void creaDatabase(const QString& connectionName, DatabaseKind kind, const ConnectParams& params = {});

// The creation script of a kind, as shipped inside the program.
QString creationScript(DatabaseKind kind);

}  // namespace store
