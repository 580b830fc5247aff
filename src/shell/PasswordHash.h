#pragma once

#include <QString>

namespace shell {

// Passwords are stored only as Argon2id hash strings (salt and cost
// parameters included), never as their text or in a reversible form.
QString hashPassword(const QString& password);
// True when `password` is the one `hash` was made from; false for any text
// that is not a hash string.
bool verificaPassword(const QString& hash, const QString& password);

}  // namespace shell
