#pragma once

#include <QString>

namespace store {

class Attachment;

// Brings a database file of this machine, to which `db` is the only
// connection, up to `required` without ever changing the file in use: a
// copy taken under the engine's backup lock is upgraded by the scripts and
// then put in the file's place in one rename. A crash at any moment leaves
// the old file or the upgraded one; the copy of a run cut short is removed
// by the next. Refused (message, silent abort) while other connections use
// the file; a failed script leaves the file as it was.
void aggiornaCopiaLocale(Attachment& db, const QString& label, const QString& required);

}  // namespace store
