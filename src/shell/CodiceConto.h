#pragma once

#include <QString>

namespace shell {

// An account code as an account field's mask shows it: two characters, a
// dot, two characters, a dot and six digits, with a blank in every position
// nothing was typed into.
struct CodiceConto {
    enum Esito {
        Vuoto,      // only the mask: the account is cleared
        Valido,     // `codice` holds the complete code
        NonValido,  // refused with kCodiceContoNonValido
    };
    Esito esito = Vuoto;
    QString codice;
};

extern const char* const kCodiceContoNonValido;

// Reads what was typed: upper case, and a short last group completed with
// leading zeros to six digits (01.02.15 becomes 01.02.000015). The first
// five characters must all be typed and the last group must hold digits
// only, at least one: an account here is always a sottoconto.
CodiceConto completaCodiceConto(const QString& mascherato);

}  // namespace shell
