#pragma once

#include "store/SqlValue.h"

#include <QString>
#include <memory>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
class ThrowStatusWrapper;
}  // namespace Firebird

namespace store {

class Transaction;

enum class ColumnType { Integer, Numeric, Text, Date, Time, Timestamp, TextBlob, BinaryBlob, Boolean, Float };

struct ColumnInfo {
    QString name;      // alias as the statement names it
    QString field;     // column of the underlying table, if any
    QString relation;  // table the column comes from, if any
    ColumnType type = ColumnType::Text;
    int scale = 0;     // decimals of NUMERIC/DECIMAL
    int length = 0;    // characters of CHAR/VARCHAR
    bool nullable = true;
    bool fixedChar = false;
};

// A prepared statement with positional parameters ("?"). A SELECT is read
// row by row with fetch(); any other statement runs with execute(), and its
// output row (RETURNING, EXECUTE PROCEDURE) is then readable with value().
// Transaction control (COMMIT, ROLLBACK, SET TRANSACTION, savepoints) is
// refused: transactions are ended through their Transaction object.
class Statement {
public:
    Statement(Transaction& transaction, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    const QString& sql() const { return sql_; }
    Transaction& transaction() const { return transaction_; }
    bool isSelect() const;
    bool isDdl() const;  // takes effect only at commit
    // The engine's plan of the prepared statement ("PLAN JOIN (...)").
    QString plan() const;

    int paramCount() const;
    void bind(int index, const SqlValue& value);  // 0-based
    void bindAll(const std::vector<SqlValue>& values);

    void execute();
    void open();
    bool fetch();  // opens the cursor on first use
    void close();

    int columnCount() const;
    const ColumnInfo& column(int index) const;
    int columnIndex(const QString& name) const;  // -1 when absent
    bool hasRow() const;
    SqlValue value(int index) const;
    SqlValue value(const QString& name) const;
    uint64_t affectedRows() const;

    // One-line forms.
    static void exec(Transaction& tr, const QString& sql, const std::vector<SqlValue>& params = {});
    // First column of the first row, NULL when there is no row.
    static SqlValue scalar(Transaction& tr, const QString& sql, const std::vector<SqlValue>& params = {});

    struct Impl;

private:
    static void buildInput(Firebird::IAttachment* att, Firebird::ITransaction* tra, Impl* d,
                           Firebird::ThrowStatusWrapper* st);
    Transaction& transaction_;
    QString sql_;
    std::unique_ptr<Impl> d;
};

}  // namespace store
