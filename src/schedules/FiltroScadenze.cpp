/*
 * Lists the drop-down's filter entries and turns the chosen filter into a WHERE clause with
 * positional placeholders and matching values. conNomi can rewrite that clause into named
 * parameters. The values follow the placeholders' order: the state value first (for the filters
 * that have one), then the from date, then the to date.
 */
#include "schedules/FiltroScadenze.h"

#include <QStringList>

namespace schedules {

const std::vector<FiltroScadenze::Voce>& FiltroScadenze::voci()
{
    static const std::vector<Voce> v = {
        {Tutte, QStringLiteral("Tutte")},
        {NonPagate, QStringLiteral("Non pagate")},
        {Scadute, QStringLiteral("Scadute")},
        {Pagate, QStringLiteral("Pagate")},
        {PagateContab, QStringLiteral("Pagate + contab.")},
        {Contabilizzate, QStringLiteral("Contabilizzate")},
    };
    return v;
}

FiltroScadenze::Condizione FiltroScadenze::condizione() const
{
    Condizione c;
    switch (valore) {
    case Tutte:
        // This filter still writes a condition, so the date clauses can always be appended with
        // AND.
        c.sql = QStringLiteral(" WHERE (status = status)");
        break;
    case Scadute:
        c.sql = QStringLiteral(" WHERE (status = 1 AND data_scad < ?)");
        c.valori.emplace_back(oggi);
        break;
    case PagateContab:
        c.sql = QStringLiteral(" WHERE (status <> 1)");
        break;
    case NonPagate:
    case Pagate:
    case Contabilizzate:
        c.sql = QStringLiteral(" WHERE (status = ?)");
        // Binds the enum's own number. For example, Pagate binds 2 and Contabilizzate binds 3.
        c.valori.emplace_back(int(valore));
        break;
    }
    // An invalid date leaves that side open. For example, with only al set there is one extra
    // clause and one extra value.
    if (!tutteLeDate) {
        if (dal.isValid()) {
            c.sql += QStringLiteral(" AND (data_scad >= ?)");
            c.valori.emplace_back(dal);
        }
        if (al.isValid()) {
            c.sql += QStringLiteral(" AND (data_scad <= ?)");
            c.valori.emplace_back(al);
        }
    }
    return c;
}

QString FiltroScadenze::Condizione::conNomi(const QString& prefisso, QStringList* nomi) const
{
    QString out;
    int n = 0;
    for (QChar ch : sql) {
        if (ch != QLatin1Char('?')) {
            out += ch;
            continue;
        }
        // Names count the placeholders from 1, in text order. For example, the prefix "p" on
        // Scadute with both dates gives :p1, :p2 and :p3.
        const QString nome = prefisso + QString::number(++n);
        out += QLatin1Char(':') + nome;
        if (nomi)
            nomi->append(nome);
    }
    return out;
}

}  // namespace schedules
