#pragma once

// The account-code reader lives with the chart of accounts.
#include "accounting/CodiceConto.h"

namespace shell {
using accounting::CodiceConto;
using accounting::completaCodiceConto;
using accounting::kCodiceContoNonValido;
}  // namespace shell
