#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace store {

class Transaction;

// What the dataset needs to write a table: its primary key, the columns it
// may not write and the columns the database fills when a new row leaves
// them empty (a default, or a before-insert trigger that reads them).
struct TableInfo {
    QString name;
    QStringList primaryKey;
    QSet<QString> computed;
    QSet<QString> filledByDatabase;

    static TableInfo read(Transaction& tr, const QString& table);
};

}  // namespace store
