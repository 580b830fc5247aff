#pragma once

#include "store/Transaction.h"

#include <cstdint>

namespace testsupport {

// Accounts of the year whose DARE or AVERE differ from their journal rows
// summed by the ledger rule: a row counts on its side, a negative amount
// counts, as its absolute value, on the other side.
int64_t contiConTotaliErrati(store::Transaction& tr);

}  // namespace testsupport
