/*
 * Answers the schedules' new-due-date dialog from each party's payment term. The constructor keeps
 * the dialog installed before it and puts itself in its place, and the destructor restores the old
 * one, so instances must end in reverse order of creation.
 */
#include "demo/NuoveScadenzeDemo.h"

#include "schedules/DataScadenza.h"
#include "schedules/Pagam.h"

#include <algorithm>

namespace demo {

NuoveScadenzeDemo::NuoveScadenzeDemo(QHash<QString, int> pagamenti)
    : pagamenti_(std::move(pagamenti)), prima_(schedules::dialogoNuoveScadenze())
{
    schedules::dialogoNuoveScadenze() = this;
}

NuoveScadenzeDemo::~NuoveScadenzeDemo() { schedules::dialogoNuoveScadenze() = prima_; }

std::optional<NuoveScadenzeDemo::Scelta> NuoveScadenzeDemo::chiedi(const schedules::TipoScadenze&,
                                                                  const Fattura& fattura, const Scelta& proposta)
{
    Scelta scelta = proposta;
    const auto termine = schedules::pagam().termine(pagamenti_.value(fattura.conto, 1));
    if (!termine)
        return scelta;
    // Six instalments over four slots date all four; two instalments date slots 0 and 1 and blank
    // slots 2 and 3.
    const int rate = std::clamp(termine->numRate, 1, int(scelta.rate.size()));
    for (int i = 0; i < int(scelta.rate.size()); ++i)
        scelta.rate[size_t(i)].data =
            i < rate ? schedules::dataScadenza(fattura.data, termine->giorni[size_t(i)], termine->fineMese) : QDate();
    scelta.tipoEffetto = termine->tipoEffetto;
    ricalcola(scelta, fattura.totale);
    return scelta;
}

}  // namespace demo
