/*
 * Computes VAT amounts in exact decimals and rounds to two places only at the end of each
 * calculation. It also adds up the per-row amounts of an entry into the totals of its generated
 * rows.
 */
#include "accounting/ImportiRiga.h"

#include "store/Decimal.h"

namespace accounting {

using store::Decimal;
using store::Money;

namespace {

Decimal intero(int64_t n) { return {n, 0}; }

}  // namespace

Money ivaImporto(Money importo, int aliquota)
{
    const Decimal prodotto = Decimal::fromMoney(importo) * intero(aliquota);
    // For example, 100.00 at 22 gives 2200.00 / 100 = 22.00.
    return store::ArrotondaImporto(Decimal::quotient(prodotto, intero(100)), 2);
}

Money scorporo(Money totale, int aliquota)
{
    const Decimal prodotto = Decimal::fromMoney(totale) * intero(100);
    // For example, a receipt of 122.00 at 22 gives 12200.00 / 122 = 100.00.
    return store::ArrotondaImporto(Decimal::quotient(prodotto, intero(aliquota + 100)), 2);
}

Money ivaIndetraibile(Money imposta, int indetraib) { return ivaImporto(imposta, indetraib); }

Money importoVal(Money importo, Money imposta, int indetraib)
{
    // For example, importo 100.00, imposta 22.00 and indetraib 50 give 100.00 + 11.00 = 111.00.
    return store::ArrotondaImporto(importo, 2) + ivaIndetraibile(imposta, indetraib);
}

TotaliMovimento totaliMovimento(const std::vector<ImportiRiga>& righe, const QStringList& codiciReverseCharge,
                                bool conIndetraibile)
{
    TotaliMovimento t;
    for (const ImportiRiga& r : righe) {
        // The VAT of a reverse-charge row still counts in the VAT total, but it moves from the A
        // row to the D row. For example, 100 + 22 gives a partita of 100 and a reverseCharge of
        // 22.
        const Money rc = codiciReverseCharge.contains(r.codIva) ? r.imposta : Money();
        t.iva += r.imposta;
        t.partita += r.importo + r.imposta - rc;
        t.reverseCharge += rc;
        if (conIndetraibile)
            t.indetraibile += ivaIndetraibile(r.imposta, r.indetraib);
    }
    return t;
}

}  // namespace accounting
