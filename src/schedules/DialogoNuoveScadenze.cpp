/*
 * Holds the program-wide dialog pointer and builds the dialog's starting choice. The first due
 * date is 30 days after the invoice date, and the amounts come from CalcolaRate over the lines
 * that are filled.
 */
#include "schedules/DialogoNuoveScadenze.h"

#include "schedules/Rate.h"

namespace schedules {

DialogoNuoveScadenze*& dialogoNuoveScadenze()
{
    // A function-local static. Assigning through the returned reference changes the one pointer
    // that every caller sees.
    static DialogoNuoveScadenze* dialogo = nullptr;
    return dialogo;
}

DialogoNuoveScadenze::Scelta DialogoNuoveScadenze::proposta(const Fattura& fattura)
{
    Scelta s;
    s.rate[0].data = fattura.data.isValid() ? fattura.data.addDays(30) : QDate();
    ricalcola(s, fattura.totale);
    return s;
}

void DialogoNuoveScadenze::ricalcola(Scelta& scelta, store::Money totale)
{
    std::array<bool, 4> compilate{};
    // A line counts as filled only when its date is valid.
    for (size_t i = 0; i < compilate.size(); ++i)
        compilate[i] = scelta.rate[i].data.isValid();
    const auto importi = CalcolaRate(totale, compilate);
    for (size_t i = 0; i < importi.size(); ++i)
        scelta.rate[i].importo = importi[i];
}

}  // namespace schedules
