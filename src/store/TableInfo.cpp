/*
 * Reads from the catalogue, for one table, its primary key columns in key order, its computed
 * columns and the stored columns the database fills on insert. Each set comes from one query with
 * a single positional parameter, run through names. The second query skips computed columns, so
 * the computed and filled sets never share a name.
 */
#include "store/TableInfo.h"
#include "store/Statement.h"

namespace store {

namespace {

// The trimmed names the query gives for `table`.
QStringList names(Transaction& tr, const QString& sql, const QString& table)
{
    Statement s(tr, sql);
    // Every query given here has exactly one "?", the relation name, compared exactly with the
    // stored name.
    s.bind(0, table);
    QStringList out;
    while (s.fetch())
        out << s.value(0).toString();
    return out;
}

}  // namespace

TableInfo TableInfo::read(Transaction& tr, const QString& table)
{
    TableInfo info;
    info.name = table;
    // Ordered by segment position, so a composite key lists its columns in index order.
    info.primaryKey = names(tr, QStringLiteral(
        "SELECT TRIM(s.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS c "
        "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
        "WHERE c.RDB$RELATION_NAME = ? AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
        "ORDER BY s.RDB$FIELD_POSITION"), table);

    // A column counts as computed when its domain carries computed BLR.
    for (const QString& c : names(tr, QStringLiteral(
        "SELECT TRIM(rf.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS rf "
        "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "WHERE rf.RDB$RELATION_NAME = ? AND f.RDB$COMPUTED_BLR IS NOT NULL"), table))
        info.computed.insert(c);

    // Trigger types 1, 17, 25, 113: the before-insert forms (alone or with
    // update and delete); the engine records every column a trigger uses.
    for (const QString& c : names(tr, QStringLiteral(
        "SELECT TRIM(rf.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS rf "
        "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "WHERE rf.RDB$RELATION_NAME = ? AND f.RDB$COMPUTED_BLR IS NULL AND ("
        "rf.RDB$DEFAULT_SOURCE IS NOT NULL OR f.RDB$DEFAULT_SOURCE IS NOT NULL OR EXISTS ("
        "SELECT 1 FROM RDB$TRIGGERS t JOIN RDB$DEPENDENCIES d ON d.RDB$DEPENDENT_NAME = t.RDB$TRIGGER_NAME "
        "WHERE t.RDB$RELATION_NAME = rf.RDB$RELATION_NAME AND COALESCE(t.RDB$TRIGGER_INACTIVE, 0) = 0 "
        "AND t.RDB$TRIGGER_TYPE IN (1, 17, 25, 113) "
        "AND d.RDB$DEPENDED_ON_NAME = rf.RDB$RELATION_NAME AND d.RDB$FIELD_NAME = rf.RDB$FIELD_NAME))"), table))
        info.filledByDatabase.insert(c);
    return info;
}

}  // namespace store
