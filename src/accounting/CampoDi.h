#pragma once

#include "store/Dataset.h"

namespace accounting {

// The field `nome` of a dataset, for rules that name columns as literals.
inline store::Field& campoDi(store::Dataset& d, const char* nome) { return d.field(QLatin1String(nome)); }

}  // namespace accounting
