#pragma once

#include <QString>

namespace parties {

// The two roles a register row can carry. Every column name the register
// splices into SQL text comes from this fixed pair.
enum class Ruolo { Cliente, Fornitore };

inline Ruolo altroRuolo(Ruolo r) { return r == Ruolo::Cliente ? Ruolo::Fornitore : Ruolo::Cliente; }
// COD_CLI or COD_FOR.
inline QString colonnaCodice(Ruolo r)
{
    return r == Ruolo::Cliente ? QStringLiteral("COD_CLI") : QStringLiteral("COD_FOR");
}
// CLIENTE or FORNITORE.
inline QString colonnaFlag(Ruolo r)
{
    return r == Ruolo::Cliente ? QStringLiteral("CLIENTE") : QStringLiteral("FORNITORE");
}
// The chart group of the role's accounts: "C" or "F".
inline QString gruppoRuolo(Ruolo r) { return r == Ruolo::Cliente ? QStringLiteral("C") : QStringLiteral("F"); }

}  // namespace parties
