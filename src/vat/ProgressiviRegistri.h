#pragma once

#include "store/DataModule.h"

namespace store {
class TdmAnno;
}

namespace vat {

// The rule of the registers' protocol counters (REGIVA.PROG), part of the
// year module: a counter may not go below the highest protocol its
// register already holds, or the next entry would be given a number in use.
class ProgressiviRegistri : public store::DataModule::Parte {
public:
    explicit ProgressiviRegistri(store::TdmAnno& anno);
    // The part of `anno`, attached on the first call.
    static ProgressiviRegistri& attacca(store::TdmAnno& anno);

private:
    store::TdmAnno& anno_;
};

}  // namespace vat
