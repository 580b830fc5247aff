/*
 * Holds, as one part of the company module, the customer and supplier schedules together with the
 * register-name cache each of them reads. di and nomi choose between the two by the kind's clienti
 * flag.
 */
#include "schedules/Scadenze.h"
#include "schedules/NomiParti.h"
#include "schedules/Scadenziario.h"
#include "schedules/TipoScadenze.h"

#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TestoErrore.h"

namespace schedules {

// attive_ and passive_ receive the name caches by reference, which relies on clienti_ and
// fornitori_ being declared, and so built, before them.
Scadenze::Scadenze(store::TdmAzienda& azienda, store::TdmAnno& anno)
    : clienti_(std::make_unique<NomiParti>(anno, schedules::attive())),
      fornitori_(std::make_unique<NomiParti>(anno, schedules::passive())),
      attive_(std::make_unique<Scadenziario>(azienda, schedules::attive(), *clienti_)),
      passive_(std::make_unique<Scadenziario>(azienda, schedules::passive(), *fornitori_))
{
    store::nomeTabella(QStringLiteral("ATTSCADE"), QStringLiteral("una scadenza di un cliente"));
    store::nomeTabella(QStringLiteral("PASSCADE"), QStringLiteral("una scadenza di un fornitore"));
}

Scadenze::~Scadenze() = default;

Scadenze& Scadenze::attacca(store::TdmAzienda& azienda, store::TdmAnno& anno)
{
    // Only the first call builds the part; a later call with another anno returns the existing
    // part, bound to the year it was made with.
    if (Scadenze* p = azienda.parte<Scadenze>())
        return *p;
    return azienda.aggiungiParte(std::make_unique<Scadenze>(azienda, anno));
}

Scadenziario& Scadenze::di(const TipoScadenze& tipo) const { return tipo.clienti ? *attive_ : *passive_; }

NomiParti& Scadenze::nomi(const TipoScadenze& tipo) const { return tipo.clienti ? *clienti_ : *fornitori_; }

// Gives nullptr when no company module is open or the part was never attached; nothing is attached
// here.
Scadenze* scadenze()
{
    store::TdmAzienda* azienda = store::dmAzienda();
    return azienda ? azienda->parte<Scadenze>() : nullptr;
}

}  // namespace schedules
