#pragma once

#include <QString>

namespace store {
class Dataset;
class TdmGenerale;
}  // namespace store

namespace shell {

// Checks a login against the operators. The name is found without regard
// to case; a stored password must match (an operator without one accepts
// any password, except ADMIN, who always needs one). A wrong name and a
// wrong password give the same message. On success the working context
// takes the operator when it has none yet.
bool Accedi(store::TdmGenerale& dm, const QString& utente, const QString& password);

// The installation's ADMIN still has no password: it must be set before
// anyone logs in.
bool PasswordAdminMancante(store::TdmGenerale& dm);
// Stores the first ADMIN password; false, after a message, when it is
// empty, the confirmation differs or it cannot be written.
bool ImpostaPasswordAdmin(store::TdmGenerale& dm, const QString& nuova, const QString& conferma);

// Changes the logged operator's password; every outcome shows its message.
bool CambiaPassword(store::TdmGenerale& dm, const QString& vecchia, const QString& nuova, const QString& conferma);
// What the password change says when it is cancelled.
void PasswordNonModificata();

// The installation has at least one company.
bool AziendePresenti(store::TdmGenerale& dm);

// Writes the hash of `password` (nothing for an empty one: no password) and
// today's date into the UTENTI row being edited.
void ScriviPassword(store::Dataset& tabUtenti, const QString& password);

}  // namespace shell
