#pragma once

#include "parties/Ruolo.h"

#include <vector>

namespace store {
class Transaction;
}

namespace parties {

// A party type of a ledger as the register's type lists and insert menus
// offer it: the two characters of the code and the caption ("IT Italia").
struct TipoParte {
    QString tipo;
    QString caption;
};

// The lists used until a company's chart is read.
std::vector<TipoParte> tipiPredefiniti(Ruolo ruolo);

// The types of `mastro` in the chart (accounts mastro.XX.000000 with XX
// other than "00", in code order). The caption is the type and the
// account's description, without its first word when the description
// starts with the ledger's, written with a capital after every character
// that is not a letter. The built-in list of the role when the chart holds
// neither the ledger nor a type of it.
std::vector<TipoParte> ImpostaMastri(store::Transaction& tr, Ruolo ruolo, const QString& mastro);

// "comunita' europea" -> "Comunita' Europea".
QString maiuscoleIniziali(const QString& testo);

}  // namespace parties
