#pragma once

#include "store/SqlValue.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace accounting {

// Account groups: customers, suppliers, every other account.
enum class Gruppo : uint8_t { Clienti = 1, Fornitori = 2, PianoConti = 4 };

// A set of account groups. It reaches SQL only as bound letters, never as
// text (see condizione()).
class Gruppi {
public:
    Gruppi(std::initializer_list<Gruppo> gruppi);
    static Gruppi tutti() { return {Gruppo::Clienti, Gruppo::Fornitori, Gruppo::PianoConti}; }
    bool contiene(Gruppo g) const { return bits_ & uint8_t(g); }
    bool vuoto() const { return bits_ == 0; }
    // "GRUPPO IN (?, ?, ?)" and its three values: the letters of the set, a
    // NULL (which matches nothing) for each group left out.
    static QString condizione(const QString& colonna);
    std::vector<store::SqlValue> parametri() const;

private:
    uint8_t bits_ = 0;
};

// The account classes, by the first two characters of PCONTI.TIPO.
enum class TipoConto { Tutti, Attivita, Passivita, Costi, Ricavi, Transitori };

// "AT", "PA", "CO", "RI", "TR"; empty for Tutti.
QString prefissoTipo(TipoConto tipo);
// "Attività", "Passività", "Costi", "Ricavi", "Conti transitori".
QString descrizioneTipo(TipoConto tipo);
// "(? = '' OR TIPO STARTING WITH ?)" and its two values.
QString condizioneTipo(const QString& colonna);
std::vector<store::SqlValue> parametriTipo(TipoConto tipo);

}  // namespace accounting
