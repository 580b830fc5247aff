#pragma once

#include "parties/Ruolo.h"

namespace store {
class Transaction;
}

namespace parties {

// The next free code of the role under `prefisso` (ledger + "." + type +
// ".", e.g. "CL.IT."): the highest six-digit progressive in use plus one,
// 000001 when there is none. Codes whose progressive holds letters do not
// count. Read in `tr`, so rows the operator posted but did not save count
// too. Past 999999 it shows a message and refuses (store::Abort).
QString NuovoCodice(store::Transaction& tr, Ruolo ruolo, const QString& prefisso);

}  // namespace parties
