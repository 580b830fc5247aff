#pragma once

#include <QString>

namespace store {

class Transaction;

// Upgrade scripts are re-runnable: a statement whose effect is not
// idempotent carries a guard, a comment line of the statement in the form
//
//   -- only if exists|missing <kind> <name>
//
// with <kind> one of column (TABLE.COLUMN), stored column (a column that is
// not COMPUTED BY), index, trigger, procedure, relation (table or view),
// generator. The statement runs only when every guard holds, read from the
// system tables at the moment it would run; so a script cut short by a
// crash is simply run again from its first line. A malformed guard throws.
bool guardieSoddisfatte(Transaction& tr, const QString& statement);

}  // namespace store
