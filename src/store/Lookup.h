#pragma once

#include "store/SqlValue.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace store {

class Field;
class Transaction;

// An extra condition of a lookup, built only from the program's own text and
// bound values.
struct SqlCondition {
    QString sql;
    std::vector<SqlValue> params;
    bool isEmpty() const { return sql.isEmpty(); }
};

// The rows of a lookup list: code and description of a table, searched by
// the start (or, with a leading "%", the inside) of either column.
class ListQuery {
public:
    struct Row {
        QString codice;
        QString descrizione;
    };
    enum class Column { Codice, Descrizione };

    ListQuery(Transaction& tr, QString table, QString keyColumn, QString resultColumn, SqlCondition condition = {});

    // Re-reads with `text` searched in `column`; a text the query cannot use
    // shows "I valori immessi come ricerca non sono validi e non sono
    // considerati!" and reads every row. False when the table cannot be read.
    bool search(const QString& text, Column column);
    void orderBy(Column column);
    const std::vector<Row>& rows() const { return rows_; }
    Column searchColumn() const { return searchColumn_; }
    void setSearchColumn(Column c) { searchColumn_ = c; }
    const QString& searchText() const { return text_; }

private:
    bool read(const QString& codice, const QString& descrizione);

    Transaction& tr_;
    QString table_, key_, result_;
    SqlCondition condition_;
    Column order_ = Column::Codice;
    Column searchColumn_ = Column::Codice;
    QString text_;
    std::vector<Row> rows_;
};

// The shared parameters of the lookup list (one list at a time).
struct ListParameters {
    QString codeColumn;
    QString descColumn;
    QString table;
    QString displayLabel;
    SqlCondition condition;
    QString searchText;
    QString chosenCode;
    QString chosenDesc;
    QString newRecordCommand;
};

// What the operator did with the list.
enum class ListOutcome { Cancelled, Chosen, NewRecord };

// Shows the modal lookup list: the UI's list window, or a scripted one in
// tests. It fills chosenCode/chosenDesc when a row is chosen.
class ListPresenter {
public:
    virtual ~ListPresenter() = default;
    virtual ListOutcome show(ListParameters& params, ListQuery& query) = 0;
};
void setListPresenter(ListPresenter* presenter);
// Shows the list of `p` read through `tr` (a search not tied to a field).
ListOutcome MostraLista(Transaction& tr, ListParameters& p);

// Opens the task window of a new-record command (filled by the main window).
void setNewRecordRunner(std::function<void(const QString& command)> runner);

// The insert-from-list mode: from "Nuovo" in a list until the asking window
// is active again.
struct InsertDaListParams {
    bool active = false;
    bool inserted = false;
    SqlValue rememberedKey;
    Field* target = nullptr;  // the field that asked for the list
};
InsertDaListParams& insertDaLista();

// The lookups every code field uses. Each returns whether the value is valid
// or was chosen.
bool CheckLookUp(Field& field, bool openList = true, const SqlCondition& condition = {});
bool CheckLookUpDesc(Field& descField, const SqlCondition& condition = {});
bool CheckLookUp2(Field& field, bool openList, ListParameters* result);
bool ListaDB(Field& field, bool fromDescription, const SqlCondition& condition = {});
// True, after "Attenzione! Questo campo è obbligatorio!", for a required field.
bool IsRequired(const Field& field);
// The field named as `field` + "_DESC" in the same dataset, if any.
Field* GetFieldDesc(const Field& field);

// The lookup guard shared by every list, also those kept outside the store:
// while a list is shown, lookups started meanwhile return at once.
bool listaMostrata();
class ListaInCorso {
public:
    ListaInCorso();
    ~ListaInCorso();
    ListaInCorso(const ListaInCorso&) = delete;
    ListaInCorso& operator=(const ListaInCorso&) = delete;

private:
    bool prima_;
};

}  // namespace store
