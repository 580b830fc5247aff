#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace store {

class Transaction;

// What the dataset needs to write a table: its primary key and the columns
// it may not write.
struct TableInfo {
    QString name;
    QStringList primaryKey;
    QSet<QString> computed;

    static TableInfo read(Transaction& tr, const QString& table);
};

}  // namespace store
