#include "store/TableInfo.h"
#include "store/Statement.h"

namespace store {

TableInfo TableInfo::read(Transaction& tr, const QString& table)
{
    TableInfo info;
    info.name = table;
    Statement pk(tr, QStringLiteral(
        "SELECT TRIM(s.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS c "
        "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
        "WHERE c.RDB$RELATION_NAME = ? AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
        "ORDER BY s.RDB$FIELD_POSITION"));
    pk.bind(0, table);
    while (pk.fetch())
        info.primaryKey << pk.value(0).toString();

    Statement computed(tr, QStringLiteral(
        "SELECT TRIM(rf.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS rf "
        "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "WHERE rf.RDB$RELATION_NAME = ? AND f.RDB$COMPUTED_BLR IS NOT NULL"));
    computed.bind(0, table);
    while (computed.fetch())
        info.computed.insert(computed.value(0).toString());

    // Trigger types 1, 17, 25, 113: the before-insert forms (alone or with
    // update and delete); the engine records every column a trigger uses.
    Statement filled(tr, QStringLiteral(
        "SELECT TRIM(rf.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS rf "
        "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "WHERE rf.RDB$RELATION_NAME = ? AND f.RDB$COMPUTED_BLR IS NULL AND ("
        "rf.RDB$DEFAULT_SOURCE IS NOT NULL OR f.RDB$DEFAULT_SOURCE IS NOT NULL OR EXISTS ("
        "SELECT 1 FROM RDB$TRIGGERS t JOIN RDB$DEPENDENCIES d ON d.RDB$DEPENDENT_NAME = t.RDB$TRIGGER_NAME "
        "WHERE t.RDB$RELATION_NAME = rf.RDB$RELATION_NAME AND t.RDB$TRIGGER_INACTIVE = 0 "
        "AND t.RDB$TRIGGER_TYPE IN (1, 17, 25, 113) "
        "AND d.RDB$DEPENDED_ON_NAME = rf.RDB$RELATION_NAME AND d.RDB$FIELD_NAME = rf.RDB$FIELD_NAME))"));
    filled.bind(0, table);
    while (filled.fetch())
        info.filledByDatabase.insert(filled.value(0).toString());
    return info;
}

}  // namespace store
