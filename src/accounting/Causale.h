#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace accounting {

// CAUSALI.TIPO: the shape of the entries of a causale.
enum class TipoCausale {
    IvaClienti = 1,           // sales VAT entry
    NoteCreditoClienti = 2,
    IvaFornitori = 3,         // purchase VAT entry
    NoteCreditoFornitori = 4,
    Corrispettivi = 5,
    Semplice = 6,             // free debit and credit rows, no VAT register
};

// CAUSALI.EXTRA: what saving or typing an entry does besides its rows.
enum class ExtraCausale {
    Nessuna = 0,
    ReverseCharge = 1,
    AperturaScadCliente = 2,
    ChiusuraScadCliente = 3,
    AperturaScadFornitore = 4,
    ChiusuraScadFornitore = 5,
    ReverseChargeScadFornitore = 6,  // both 1 and 4
};

const std::array<TipoCausale, 6>& tipiCausale();
const std::array<ExtraCausale, 7>& extraCausale();
std::optional<TipoCausale> tipoCausale(int64_t valore);
std::optional<ExtraCausale> extraCausale(int64_t valore);

// "Prima Nota I.V.A Clienti" ...; "<Nessuna>", "Reverse Charge" ...
QString testo(TipoCausale tipo);
QString testo(ExtraCausale extra);
// As the causali grid lists them: "1 = Prima Nota I.V.A Clienti".
QString voce(TipoCausale tipo);

// Types 1 to 5 are recorded in a VAT register.
inline bool conRegistroIva(TipoCausale t) { return t != TipoCausale::Semplice; }
inline bool reverseCharge(ExtraCausale e)
{
    return e == ExtraCausale::ReverseCharge || e == ExtraCausale::ReverseChargeScadFornitore;
}
inline bool apreScadenzeFornitore(ExtraCausale e)
{
    return e == ExtraCausale::AperturaScadFornitore || e == ExtraCausale::ReverseChargeScadFornitore;
}

// One CAUSALI row as the journal reads it.
struct Causale {
    QString codice;
    QString descrizione;
    std::optional<TipoCausale> tipo;  // none: a value outside 1-6
    QString registro;                 // REG
    QString contoDare;                // C_DARE
    QString contoAvere;               // C_AVERE
    QString causaleCollegata;         // NEXTCAU
    ExtraCausale extra = ExtraCausale::Nessuna;
};

}  // namespace accounting
