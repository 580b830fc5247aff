/*
 * Builds SQL fragments with one "?" per code, and supplies the codes themselves as bound values in
 * the same order.
 */
#include "vat/ListaCodici.h"

namespace vat {

namespace {
// n marks in parentheses: 3 gives "(?, ?, ?)"; callers test vuota() first so "()" is never used.
QString segnaposti(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}
}  // namespace

QString ListaCodici::in(const QString& colonna) const
{
    return vuota() ? QStringLiteral("1 = 0") : colonna + QStringLiteral(" IN ") + segnaposti(codici_.size());
}

QString ListaCodici::nonIn(const QString& colonna) const
{
    if (vuota())
        return QStringLiteral("1 = 1");
    // %1 fills both places, e.g. "(COD IS NULL OR COD NOT IN (?, ?))" for two codes.
    return QStringLiteral("(%1 IS NULL OR %1 NOT IN %2)").arg(colonna, segnaposti(codici_.size()));
}

std::vector<store::SqlValue> ListaCodici::parametri() const
{
    std::vector<store::SqlValue> out;
    for (const QString& c : codici_)
        out.emplace_back(c);
    return out;
}

}  // namespace vat
