#pragma once

#include "store/Event.h"
#include "store/Field.h"
#include "store/SqlValue.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace store {

class Statement;
class Transaction;

enum class DatasetState { Inactive, Browse, Edit, Insert };

// Refusal of a dataset operation that the operator can read.
class DatasetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An editable row set over one SELECT in one transaction. Rows are read
// when the dataset opens; post writes the row being edited with a
// parameterised INSERT, UPDATE or DELETE on the table's primary key.
// Parameters in the SELECT are written ":NAME".
class Dataset : public QObject {
    Q_OBJECT
public:
    // `table` empty: a read-only query. `keyFields` empty: the table's
    // primary key.
    Dataset(const QString& name, Transaction& transaction, const QString& selectSql,
            const QString& table = {}, const QStringList& keyFields = {});
    ~Dataset() override;

    const QString& name() const { return name_; }
    Transaction& transaction() const { return transaction_; }
    const QString& tableName() const { return table_; }
    bool isReadOnly() const { return table_.isEmpty(); }
    void setSql(const QString& selectSql);
    const QString& sql() const { return sql_; }

    void setParam(const QString& name, const SqlValue& value);
    SqlValue param(const QString& name) const;

    // Detail of `master`: each pair (detail parameter and field, master
    // field). The detail re-reads when the master moves, and a new detail
    // row takes the master's values.
    void setMaster(Dataset* master, const std::vector<std::pair<QString, QString>>& links);

    void open();
    void close();
    bool isOpen() const { return state_ != DatasetState::Inactive; }
    // Re-reads the rows and returns to the row it was on.
    void refresh();
    // Re-reads the table's columns of the one row whose `column` holds
    // `value` (a full refresh when no row does): what a counter draw moved.
    void refreshRow(const QString& column, const SqlValue& value);
    // The rows may be out of date: they are re-read (as refresh does) at the
    // next use of the rows, so a dataset nobody looks at costs nothing; a
    // shown one is re-read at once, and a model re-reads a stale dataset
    // when it connects, so no view has its model reset while it paints.
    void markStale();
    bool isStale() const { return stale_; }
    // A window shows the rows: something is connected to the signals that
    // redraw them, here or on a detail.
    bool isShown() const;

    DatasetState state() const { return state_; }
    bool isEditing() const { return state_ == DatasetState::Edit || state_ == DatasetState::Insert; }
    // The row being edited or inserted was changed since edit/insert began.
    bool modified() const { return modified_; }

    int recordCount() const { return fresh(), int(rows_.size()); }
    bool isEmpty() const { return fresh(), rows_.empty(); }
    int recNo() const { return fresh(), current_; }  // 0-based, -1 when empty
    bool eof() const { return fresh(), eof_; }
    bool bof() const { return fresh(), bof_; }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);

    struct LocateOptions {
        bool caseInsensitive = false;
        bool partialKey = false;
    };
    bool locate(const QStringList& fields, const std::vector<SqlValue>& values, LocateOptions options);
    bool locate(const QStringList& fields, const std::vector<SqlValue>& values) { return locate(fields, values, {}); }
    bool locate(const QString& field, const SqlValue& value) { return locate(QStringList{field}, {value}, {}); }

    Field& field(const QString& name);  // created on first use before open
    Field* findField(const QString& name) const;
    int fieldCount() const { return int(fields_.size()); }
    Field& fieldAt(int i) const { return *fields_.at(size_t(i)); }
    // A row's value without moving (the edit buffer for the current row).
    SqlValue valueAt(int row, int column) const;

    void insert();  // a new row before the current one
    void append();  // a new row at the end
    void edit();
    void post();
    void cancel();
    void remove();

    Event<Dataset&> afterOpen, beforeClose, afterScroll;
    Event<Dataset&> beforeInsert, onNewRecord, afterInsert;
    Event<Dataset&> beforeEdit, afterEdit;
    Event<Dataset&> beforePost, afterPost;
    Event<Dataset&> beforeCancel, afterCancel;
    Event<Dataset&> beforeDelete, afterDelete;
    // The DELETE failed after beforeDelete ran (what that handler wrote is
    // still pending): the row stays, the error follows.
    Event<Dataset&> deleteFailed;

    // Fills the columns the query cannot compute (a name kept in another
    // database, a difference of edited amounts) in every row read or posted;
    // ricalcola() runs it again on the current row (or the row being edited).
    std::function<void(std::vector<SqlValue>& row)> calcolaRiga;
    void ricalcola();

    // Used by Field.
    SqlValue currentValue(int column) const;
    SqlValue originalValue(int column) const;
    void writeCurrent(Field& field, const SqlValue& value);

signals:
    void rowsReset();
    void rowChanged(int row);
    void rowInserted(int row);
    void rowRemoved(int row);
    void currentRowChanged(int row);
    void stateChanged();

private:
    struct Row {
        std::vector<SqlValue> values;
    };
    struct Writer;

    void prepareFields();
    void dropStatements();
    void connectionLost();
    void readRows();
    void fresh() const
    {
        if (stale_)
            reread();
    }
    void reread() const;
    void setState(DatasetState s);
    void scrolled();
    void beginNew(int position);
    void checkRequired() const;
    void writeRow();
    QString writeSql(bool inserting, const std::vector<bool>& written) const;
    // Stored columns a new row does not write: the INSERT returns them.
    std::vector<int> returnedColumns(const std::vector<bool>& written) const;
    std::vector<SqlValue> keyOf(const std::vector<SqlValue>& values) const;
    void masterMoved();
    void requireBrowse(const char* operation);
    QString expandedSql(std::vector<QString>* paramNames) const;

    QString name_;
    Transaction& transaction_;
    QString sql_;
    QString table_;
    QStringList keyFields_;
    std::map<QString, SqlValue> params_;
    std::vector<std::unique_ptr<Field>> fields_;
    bool fieldsBound_ = false;
    std::vector<Row> rows_;
    int current_ = -1;
    bool eof_ = true, bof_ = true;
    DatasetState state_ = DatasetState::Inactive;
    std::vector<SqlValue> buffer_;   // row being edited or inserted
    std::vector<bool> assigned_;     // columns written since insert began
    bool modified_ = false;
    bool inNewRecord_ = false;
    bool stale_ = false;
    Dataset* master_ = nullptr;
    std::vector<std::pair<QString, QString>> links_;
    std::vector<Dataset*> details_;
    std::unique_ptr<Writer> writer_;
};

}  // namespace store
