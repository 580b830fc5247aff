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
    return info;
}

}  // namespace store
