#pragma once

#include <QString>

namespace store {

// The one Italian line that says why a database could not be opened or
// created: `file` is the connection name, `database` how the operator calls
// it ("principale", "dell'azienda X", "dell'anno 2026 per l'azienda X"),
// `engine` the engine's text (empty when the open was not even tried). The
// settings are looked at first (server without user or password, relative
// or over-long DBPath, control characters), then the folder and the file,
// then the engine's text; the engine's English never reaches the operator.
QString causaErroreApertura(const QString& dbPath, const QString& file, const QString& database, const QString& engine);

// The settings alone: the cause when they cannot work, empty when they may.
QString causaImpostazioni(const QString& dbPath, const QString& file);

// A company code read back from the general database names a folder: it is
// checked again (another tool may have written "../X") and refused with a
// message when it is no valid code.
void controllaCodiceAzienda(const QString& codice);

// The engine's text, with the time, in the installation folder's log: the
// operator reads one Italian line, whoever helps reads the whole text there.
void scriviLogApertura(const QString& testo);

}  // namespace store
