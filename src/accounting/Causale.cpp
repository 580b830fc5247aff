/*
 * Provides the lists, range-checked conversions and display texts for the causale type and extra
 * codes. The conversions guard the casts from stored integers, and the texts feed grids and
 * drop-down lists.
 */
#include "accounting/Causale.h"

namespace accounting {

const std::array<TipoCausale, 6>& tipiCausale()
{
    // Kept in enum order, so index i holds type i + 1.
    static const std::array<TipoCausale, 6> tutti = {TipoCausale::IvaClienti, TipoCausale::NoteCreditoClienti,
                                                     TipoCausale::IvaFornitori, TipoCausale::NoteCreditoFornitori,
                                                     TipoCausale::Corrispettivi, TipoCausale::Semplice};
    return tutti;
}

const std::array<ExtraCausale, 7>& extraCausale()
{
    // Kept in enum order, so the index equals the stored EXTRA value.
    static const std::array<ExtraCausale, 7> tutti = {
        ExtraCausale::Nessuna, ExtraCausale::ReverseCharge, ExtraCausale::AperturaScadCliente,
        ExtraCausale::ChiusuraScadCliente, ExtraCausale::AperturaScadFornitore, ExtraCausale::ChiusuraScadFornitore,
        ExtraCausale::ReverseChargeScadFornitore};
    return tutti;
}

std::optional<TipoCausale> tipoCausale(int64_t valore)
{
    // A stored value outside 1 to 6 gives no type, rather than an enum value with no name.
    if (valore < 1 || valore > 6)
        return std::nullopt;
    return TipoCausale(valore);
}

std::optional<ExtraCausale> extraCausale(int64_t valore)
{
    // EXTRA starts at 0 (Nessuna), so the valid range is 0 to 6.
    if (valore < 0 || valore > 6)
        return std::nullopt;
    return ExtraCausale(valore);
}

QString testo(TipoCausale tipo)
{
    switch (tipo) {
    case TipoCausale::IvaClienti: return QStringLiteral("Prima Nota I.V.A Clienti");
    case TipoCausale::NoteCreditoClienti: return QStringLiteral("Note credito Clienti");
    case TipoCausale::IvaFornitori: return QStringLiteral("Prima Nota I.V.A. Fornitori");
    case TipoCausale::NoteCreditoFornitori: return QStringLiteral("Note credito Fornitori");
    case TipoCausale::Corrispettivi: return QStringLiteral("Corrispettivi");
    case TipoCausale::Semplice: return QStringLiteral("Prima Nota semplice");
    }
    // Reached only by a value cast from outside the enum, which gets an empty text.
    return {};
}

QString testo(ExtraCausale extra)
{
    switch (extra) {
    case ExtraCausale::Nessuna: return QStringLiteral("<Nessuna>");
    case ExtraCausale::ReverseCharge: return QStringLiteral("Reverse Charge");
    case ExtraCausale::AperturaScadCliente: return QStringLiteral("Apertura Scad. Cliente");
    case ExtraCausale::ChiusuraScadCliente: return QStringLiteral("Chiusura Scad. Cliente");
    case ExtraCausale::AperturaScadFornitore: return QStringLiteral("Apertura Scad. Fornitore");
    case ExtraCausale::ChiusuraScadFornitore: return QStringLiteral("Chiusura Scad. Fornitore");
    case ExtraCausale::ReverseChargeScadFornitore: return QStringLiteral("Rev. Charge + Scad. Fornitore");
    }
    // An ExtraCausale outside 0 to 6 likewise gets an empty text.
    return {};
}

// For example, Semplice gives "6 = Prima Nota semplice".
QString voce(TipoCausale tipo) { return QStringLiteral("%1 = %2").arg(int(tipo)).arg(testo(tipo)); }

}  // namespace accounting
