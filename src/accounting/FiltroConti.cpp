/*
 * Turns account filters into SQL condition text with positional placeholders, plus the values to
 * bind to them. Callers put the condition into a query and append the matching values in the same
 * order.
 */
#include "accounting/FiltroConti.h"

namespace accounting {

Gruppi::Gruppi(std::initializer_list<Gruppo> gruppi)
{
    // Each group is a separate bit, so a repeated group changes nothing. For example, {Clienti,
    // PianoConti} gives 1 | 4 = 5.
    for (Gruppo g : gruppi)
        bits_ |= uint8_t(g);
}

// The text always has three placeholders, whatever the set holds, so a statement built from it
// serves every group filter.
QString Gruppi::condizione(const QString& colonna) { return colonna + QStringLiteral(" IN (?, ?, ?)"); }

std::vector<store::SqlValue> Gruppi::parametri() const
{
    // The order C, F, P must match the three placeholders. For example, {Fornitori} binds NULL,
    // 'F', NULL.
    auto lettera = [this](Gruppo g, const char* l) { return contiene(g) ? store::SqlValue(l) : store::SqlValue(); };
    return {lettera(Gruppo::Clienti, "C"), lettera(Gruppo::Fornitori, "F"), lettera(Gruppo::PianoConti, "P")};
}

QString prefissoTipo(TipoConto tipo)
{
    switch (tipo) {
    case TipoConto::Tutti: return {};
    case TipoConto::Attivita: return QStringLiteral("AT");
    case TipoConto::Passivita: return QStringLiteral("PA");
    case TipoConto::Costi: return QStringLiteral("CO");
    case TipoConto::Ricavi: return QStringLiteral("RI");
    case TipoConto::Transitori: return QStringLiteral("TR");
    }
    return {};
}

QString descrizioneTipo(TipoConto tipo)
{
    switch (tipo) {
    case TipoConto::Tutti: return {};
    case TipoConto::Attivita: return QStringLiteral("Attività");
    case TipoConto::Passivita: return QStringLiteral("Passività");
    case TipoConto::Costi: return QStringLiteral("Costi");
    case TipoConto::Ricavi: return QStringLiteral("Ricavi");
    case TipoConto::Transitori: return QStringLiteral("Conti transitori");
    }
    return {};
}

QString condizioneTipo(const QString& colonna)
{
    // Both placeholders take the same prefix. An empty prefix (Tutti) makes the first test true
    // and lets every row through.
    return QStringLiteral("(CAST(? AS VARCHAR(4)) = '' OR %1 STARTING WITH CAST(? AS VARCHAR(4)))").arg(colonna);
}

std::vector<store::SqlValue> parametriTipo(TipoConto tipo)
{
    const QString p = prefissoTipo(tipo);
    return {p, p};
}

}  // namespace accounting
