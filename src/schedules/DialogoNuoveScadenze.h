#pragma once

#include "store/Money.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace schedules {

struct TipoScadenze;

// The due-date dialog of a journal entry (customers or suppliers): what it
// shows of the entry, what the operator confirms. The windows implement it;
// tests and batch runs answer without a window.
class DialogoNuoveScadenze {
public:
    // The entry as the dialog shows it (read-only).
    struct Fattura {
        QString conto, descrizioneConto;  // the party row's account
        QString numero;                   // MOVGEN.NUM_DOC
        QDate data;                       // MOVGEN.DATA_DOC
        store::Money totale;              // the party row's IMPORTO
        QString dareAvere;                // its side, for the sign
    };
    struct Rata {
        QDate data;  // invalid: the line is empty
        store::Money importo;
    };
    struct Scelta {
        std::array<Rata, 4> rate;
        int tipoEffetto = 0;
    };

    virtual ~DialogoNuoveScadenze() = default;
    // Shown modally with `proposta` filled in; nothing when the operator
    // leaves with "Annulla" (or Esc).
    virtual std::optional<Scelta> chiedi(const TipoScadenze& tipo, const Fattura& fattura, const Scelta& proposta) = 0;

    // What the dialog shows on opening: the first date 30 days after the
    // document, the others empty, no bill, the amounts of CalcolaRate.
    static Scelta proposta(const Fattura& fattura);
    // The amounts for the dates of `scelta` (CalcolaRate over the total).
    static void ricalcola(Scelta& scelta, store::Money totale);
};

// The program's due-date dialog; none: the entries get no due dates.
DialogoNuoveScadenze*& dialogoNuoveScadenze();

}  // namespace schedules
