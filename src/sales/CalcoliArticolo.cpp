/*
 * Computes an article's markups and average load and unload prices from its stock figures, and
 * reads those figures out of one row of an ARTICO dataset. ColonneArticolo looks up the column
 * indexes once when built, dati turns a row into a DatiArticolo, and calcolaArticolo turns that
 * into a CalcoliArticolo. Every divisor of zero yields a zero Money instead of a division.
 */
#include "sales/CalcoliArticolo.h"

#include "store/Dataset.h"

namespace sales {

using store::Money;

namespace {

// (a / b - 1) x 100, computed as (a - b) x 100 / b so that only the one
// division rounds.
Money percentuale(Money a, Money b) { return b.isZero() ? Money() : (a - b) * 100 / b; }

// Average unit value; a zero quantity gives zero. For example, a value of 150 over a quantity of 3
// gives 50.
Money media(Money valore, Money qta) { return qta.isZero() ? Money() : valore / qta; }

int colonna(const store::Dataset& ds, const char* nome)
{
    const store::Field* f = ds.findField(QLatin1String(nome));
    // -1 marks a column the dataset lacks; dati then reads that figure as zero.
    return f ? f->index() : -1;
}

}  // namespace

CalcoliArticolo calcolaArticolo(const DatiArticolo& d)
{
    CalcoliArticolo c;
    // A zero list price gives a zero markup rather than -100. For example, a price of 0 against a
    // last purchase of 10 would otherwise give (0 - 10) x 100 / 10 = -100.
    for (size_t n = 0; n < 4; ++n)
        c.ricarico[n] = d.prezzi[n].isZero() ? Money() : percentuale(d.prezzi[n], d.ultimoAcquisto);
    c.prezzoMedioCarico = media(d.caricoValore, d.caricoQta);
    c.prezzoMedioScarico = media(d.scaricoValore, d.scaricoQta);
    // Compares the two averages. For example, an unload average of 12 over a load average of 10
    // gives (12 - 10) x 100 / 10 = 20.
    c.percentualeMediaRicarico = percentuale(c.prezzoMedioScarico, c.prezzoMedioCarico);
    return c;
}

// Keeps a reference to the dataset, so the dataset must outlive this object.
ColonneArticolo::ColonneArticolo(const store::Dataset& artico)
    : artico_(artico),
      ultimo_(colonna(artico, "ULT_PRE_AC")),
      carQta_(colonna(artico, "P_CAR_QTA")),
      carVal_(colonna(artico, "P_CAR_VAL")),
      scarQta_(colonna(artico, "P_SCAR_QTA")),
      scarVal_(colonna(artico, "P_SCAR_VAL")),
      prezzi_{colonna(artico, "PRE1"), colonna(artico, "PRE2"), colonna(artico, "PRE3"), colonna(artico, "PRE4")}
{
}

DatiArticolo ColonneArticolo::dati(int riga) const
{
    auto v = [this, riga](int c) { return c < 0 ? Money() : artico_.valueAt(riga, c).toMoney(); };
    DatiArticolo d;
    d.ultimoAcquisto = v(ultimo_);
    for (size_t n = 0; n < 4; ++n)
        d.prezzi[n] = v(prezzi_[n]);
    d.caricoQta = v(carQta_);
    d.caricoValore = v(carVal_);
    d.scaricoQta = v(scarQta_);
    d.scaricoValore = v(scarVal_);
    return d;
}

}  // namespace sales
