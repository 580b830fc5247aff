#pragma once

#include "store/DataModule.h"

#include <memory>

namespace store {
class TdmAnno;
class TdmAzienda;
}  // namespace store

namespace schedules {

class NomiParti;
class Scadenziario;
struct TipoScadenze;

// The schedules' share of the company module: the receivables and the
// payables, and the party names they show from the year module.
class Scadenze : public store::DataModule::Parte {
public:
    Scadenze(store::TdmAzienda& azienda, store::TdmAnno& anno);
    ~Scadenze() override;

    // The module's part, created on the first call.
    static Scadenze& attacca(store::TdmAzienda& azienda, store::TdmAnno& anno);

    Scadenziario& attive() const { return *attive_; }
    Scadenziario& passive() const { return *passive_; }
    Scadenziario& di(const TipoScadenze& tipo) const;
    NomiParti& nomi(const TipoScadenze& tipo) const;

private:
    std::unique_ptr<NomiParti> clienti_, fornitori_;
    std::unique_ptr<Scadenziario> attive_, passive_;
};

// The attached schedules, when the program has them.
Scadenze* scadenze();

}  // namespace schedules
