#pragma once

#include "store/DataModule.h"

namespace store {

// The general module: "generale.fdb" with operators, companies, settings,
// value lists and printers. Its second transaction holds the operators.
class TdmGenerale : public DataModule {
public:
    TdmGenerale();
    ~TdmGenerale() override;

    Transaction& operatori() { return secondaria(); }
    QString connectionName() const;
    // Opens (and on a new installation first creates) the general database.
    void OpenDatabase();
};

TdmGenerale* dmGenerale();

}  // namespace store
