#pragma once

#include "store/Money.h"

#include <array>

namespace store {
class Dataset;
}

namespace sales {

// The figures of an article computed from its prices and stock figures,
// each to four decimals (half to even), 0 whenever its divisor is 0.
struct CalcoliArticolo {
    std::array<store::Money, 4> ricarico{};  // RIC1..RIC4: markup on the last purchase, percent
    store::Money prezzoMedioCarico;          // PR_MED_CAR
    store::Money prezzoMedioScarico;         // PR_MED_SCAR
    store::Money percentualeMediaRicarico;   // PERC_MED_RIC
};

struct DatiArticolo {
    store::Money ultimoAcquisto;  // ULT_PRE_AC
    std::array<store::Money, 4> prezzi{};
    store::Money caricoQta, caricoValore, scaricoQta, scaricoValore;
};

CalcoliArticolo calcolaArticolo(const DatiArticolo& d);

// The figures of row `riga` of an ARTICO dataset; column indexes found once.
class ColonneArticolo {
public:
    explicit ColonneArticolo(const store::Dataset& artico);
    DatiArticolo dati(int riga) const;

private:
    const store::Dataset& artico_;
    int ultimo_, carQta_, carVal_, scarQta_, scarVal_;
    std::array<int, 4> prezzi_{};
};

}  // namespace sales
