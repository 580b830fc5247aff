/*
 * Decides whether an upgrade-script statement may run by reading the guard comments it carries.
 * guardieSoddisfatte finds each guard line, checks its form and hands kind and name to esiste.
 * esiste turns the name into bound parameters and counts matching rows with the system-table query
 * that consultaPer picks. A statement without guards always runs.
 */
#include "store/GuardiaScript.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QRegularExpression>
#include <stdexcept>

namespace store {

namespace {

// The count of system rows naming the object; the parameters are the
// object's name (or table and column).
QString consultaPer(const QString& kind)
{
    // The kind arrives uppercased and with inner spaces collapsed, so it is compared exactly. Any
    // kind not listed here falls through to the generator query at the end.
    if (kind == QLatin1String("COLUMN"))
        return QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?");
    // A stored column is a column whose domain has no computed expression. The join reaches
    // RDB$FIELDS, which records that.
    if (kind == QLatin1String("STORED COLUMN"))
        return QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
                              "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = ? "
                              "AND R.RDB$FIELD_NAME = ? AND F.RDB$COMPUTED_BLR IS NULL");
    if (kind == QLatin1String("INDEX"))
        return QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?");
    if (kind == QLatin1String("TRIGGER"))
        return QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?");
    if (kind == QLatin1String("PROCEDURE"))
        return QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?");
    if (kind == QLatin1String("RELATION"))
        return QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?");
    return QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?");
}

// Column kinds take TABLE.COLUMN and every other kind takes one bare name. Either mismatch throws
// rather than asking the wrong question.
bool esiste(Transaction& tr, const QString& kind, const QString& name)
{
    const bool column = kind.endsWith(QLatin1String("COLUMN"));
    const QStringList parts = name.split(QLatin1Char('.'));
    if (column != (parts.size() == 2))
        throw std::invalid_argument("condizione dello script non valida: " + name.toStdString());
    std::vector<SqlValue> params;
    for (const QString& p : parts)
        params.emplace_back(p);
    // Each part of the dotted name binds one placeholder in order: table first, then column.
    return Statement::scalar(tr, consultaPer(kind), params).toInt() > 0;
}

}  // namespace

bool guardieSoddisfatte(Transaction& tr, const QString& statement)
{
    // MultilineOption lets ^ and $ match at every line of the statement, so a guard may be any
    // line. The \b after "if" rejects words that only start with "if".
    static const QRegularExpression guard(
        QStringLiteral("^\\s*--\\s*only\\s+if\\b(.*)$"), QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    static const QRegularExpression form(
        QStringLiteral("^\\s+(EXISTS|MISSING)\\s+(COLUMN|STORED\\s+COLUMN|INDEX|TRIGGER|PROCEDURE|RELATION|GENERATOR)\\s+"
                       "([A-Z0-9_$]+(\\.[A-Z0-9_$]+)?)\\s*$"));
    for (auto it = guard.globalMatch(statement); it.hasNext();) {
        // Uppercasing lets guards be written in any case while the names are compared as uppercase
        // identifiers.
        const QString text = it.next().captured(1).toUpper();
        const QRegularExpressionMatch m = form.match(text);
        if (!m.hasMatch())
            throw std::invalid_argument("condizione dello script non valida:" + text.toStdString());
        // Collapses "STORED   COLUMN" to the single spacing that consultaPer compares.
        const QString kind = m.captured(2).simplified();
        // Example: "-- only if missing index IX_A" with IX_A present gives esiste true and
        // "EXISTS" false; they differ, so the statement is skipped. Later guards are then not read
        // or checked.
        if (esiste(tr, kind, m.captured(3)) != (m.captured(1) == QLatin1String("EXISTS")))
            return false;
    }
    return true;
}

}  // namespace store
