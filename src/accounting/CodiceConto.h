#pragma once

#include <QString>

namespace accounting {

// An account code: two characters, a dot, two characters, a dot and six
// digits. A mastro is XX.00.000000, a conto XX.YY.000000, a sottoconto
// XX.YY.NNNNNN; only sottoconti are posted to.
enum class LivelloConto { Mastro, Conto, Sottoconto };

// What an account field holds once it is read.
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

// Reads what was typed, as the field's mask shows it (a blank in every
// position nothing was typed into): upper case, trimmed, and a last group
// of one to five digits completed with leading zeros (01.02.15 becomes
// 01.02.000015). The first five characters must all be letters or digits
// and the last group digits only. A mastro with a non-zero last group
// (01.00.000015) is refused: it would be a postable account with no parent.
CodiceConto completaCodiceConto(const QString& mascherato);

// The level of a complete code; false when `codice` is not one.
bool livelloConto(const QString& codice, LivelloConto* livello);
bool eMastro(const QString& codice);
bool eConto(const QString& codice);
bool eSottoconto(const QString& codice);
// The conto of a sottoconto, the mastro of a conto; empty for a mastro.
QString codicePadre(const QString& codice);
// The first characters that the children of a mastro ("01.") or of a
// conto ("01.02.") share; the whole code for a sottoconto.
QString prefissoFigli(const QString& codice);

// LIVELLO of the account list: 1 for a type starting "AT", 2 "PA", 3 "CO",
// 4 "RI", 5 otherwise.
int livelloTipo(const QString& tipo);
// DESCRIZIONE of the account list: the description indented by two blanks
// for a conto and by four for a sottoconto.
QString descrizioneIndentata(const QString& codice, const QString& descrizione);

}  // namespace accounting
