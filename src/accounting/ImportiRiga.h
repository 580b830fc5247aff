#pragma once

#include "store/Money.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace accounting {

// The amounts of one B row as they are stored (two decimals).
struct ImportiRiga {
    store::Money importo;
    store::Money imposta;
    int indetraib = 0;
    QString codIva;
};

// VAT of `importo` at `aliquota` percent, rounded to the cent.
store::Money ivaImporto(store::Money importo, int aliquota);
// Taxable part of a gross receipt: totale x 100 / (aliquota + 100), rounded.
store::Money scorporo(store::Money totale, int aliquota);
// Non-deductible VAT of a row: imposta x indetraib / 100, rounded to the
// cent per row, so that the VAT row's total is the sum of the rows' values
// and an entry of several rows balances.
store::Money ivaIndetraibile(store::Money imposta, int indetraib);
// IMPORTO_VAL of a B row: the amount plus its non-deductible VAT.
store::Money importoVal(store::Money importo, store::Money imposta, int indetraib);

// Totals of the generated rows of an entry over its B rows.
struct TotaliMovimento {
    store::Money iva;           // C row IMPORTO
    store::Money indetraibile;  // C row IMP_INDET
    store::Money partita;       // A row IMPORTO
    store::Money reverseCharge; // D row
};
TotaliMovimento totaliMovimento(const std::vector<ImportiRiga>& righe, const QStringList& codiciReverseCharge,
                                bool conIndetraibile);

}  // namespace accounting
