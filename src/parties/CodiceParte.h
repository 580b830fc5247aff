#pragma once

#include <QString>

namespace parties {

// What a party, article or schedule code field holds once it is read.
// Such codes have the form of an account code (XX.YY.NNNNNN) but their last
// group may hold letters.
struct CodiceParte {
    enum Esito {
        Vuoto,      // only the mask: the column is emptied
        Valido,     // `codice` holds the code to store
        NonValido,  // refused with "Inserire un codice valido per continuare!"
    };
    Esito esito = Vuoto;
    QString codice;
};

// Reads what was typed, as the field's mask shows it (blanks where nothing
// was typed): upper case, trailing blanks removed. A blank within the first
// five characters is refused. A code of 7 to 11 characters whose part from
// the 7th character holds no letter gets that part padded with leading
// zeros to six digits (CL.IT.15 becomes CL.IT.000015); one with letters
// there is kept as typed.
CodiceParte completaCodiceParte(const QString& mascherato);

}  // namespace parties
