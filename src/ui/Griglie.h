#pragma once

#include "shell/Elenchi.h"

#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <vector>

namespace store {
class Dataset;
class DatasetTableModel;
}  // namespace store

namespace ui {

// A grid over a dataset. The grid's current row and the dataset's follow
// each other; when a rule refuses to leave the row being edited, the grid
// stays on it. Tab leaves the grid (the arrows move between cells); Esc,
// once no cell is being edited, drops the changes of the row (a new row
// goes).
class GrigliaDataset : public QTableView {
    Q_OBJECT
public:
    GrigliaDataset(store::Dataset& dataset, QWidget* parent, const char* name);
    store::Dataset& dataset() const { return dataset_; }
    store::DatasetTableModel* modello() const { return model_; }
    // The grid column of a field; -1 when it is not shown.
    int colonna(const QString& field) const;
    // A new row at the end, with the first editable column being edited.
    void nuovaRiga();
    // Asked before the operator moves the dataset to another row; false
    // keeps the grid on the dataset's row (it says why itself).
    std::function<bool()> primaDiSpostare;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void segui();

    store::Dataset& dataset_;
    store::DatasetTableModel* model_;
    bool sincronizzando_ = false;
};

// A column edited by choosing from a fixed list: the code is stored and the
// description shown, in the grid and in the list.
class DelegatoElenco : public QStyledItemDelegate {
public:
    DelegatoElenco(std::function<std::vector<shell::Voce>()> voci, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
    void ricarica() { voci_ = sorgente_(); }

protected:
    // The description reads from the left, whatever the code's type.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    std::function<std::vector<shell::Voce>()> sorgente_;
    std::vector<shell::Voce> voci_;
};

// The record commands the toolbar navigator runs on a task window: a new
// row, post, cancel and delete.
struct ComandiRecord {
    std::function<void()> nuovo;
    std::function<void()> salva;
    std::function<void()> annulla;
    std::function<void()> cancella;
};
// The commands on the dataset `corrente()` returns: a new row, post,
// cancel, and delete after "Cancellare il record corrente?".
ComandiRecord comandiDataset(std::function<store::Dataset*()> corrente);

}  // namespace ui
