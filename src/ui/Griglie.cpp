/*
 * Binds a QTableView to a store::Dataset through a DatasetTableModel and keeps the view's current
 * row and the dataset's record number in step in both directions, and adds a combo-box delegate
 * for coded columns and the record commands for a toolbar. Dataset signals call segui, which puts
 * the view on recNo(). The view's own current-row change moves the dataset, and the
 * sincronizzando_ flag stops segui's setCurrentIndex from feeding back. DelegatoElenco works from
 * a cached copy of its list. comandiDataset looks up the target dataset only when a command runs.
 */
#include "ui/Griglie.h"
#include "ui/Azione.h"

#include "store/Dataset.h"
#include "store/DatasetTableModel.h"
#include "store/Dialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>

namespace ui {

GrigliaDataset::GrigliaDataset(store::Dataset& dataset, QWidget* parent, const char* name)
    : QTableView(parent), dataset_(dataset), model_(new store::DatasetTableModel(dataset, this))
{
    setObjectName(QLatin1String(name));
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setTabKeyNavigation(false);

    connect(&dataset_, &store::Dataset::currentRowChanged, this, &GrigliaDataset::segui);
    // the model resets or inserts first, then the grid finds the row again
    connect(&dataset_, &store::Dataset::rowsReset, this, &GrigliaDataset::segui, Qt::QueuedConnection);
    // Removal is also queued, so segui compares recNo() with a rowCount that no longer counts the
    // removed row.
    connect(&dataset_, &store::Dataset::rowRemoved, this, &GrigliaDataset::segui, Qt::QueuedConnection);
    // Changes made by segui, invalid indexes and moves to the row already current are ignored. On
    // a refusal by primaDiSpostare, or when esegui reports a failed move, segui puts the view back
    // on the dataset's row.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (sincronizzando_ || !current.isValid() || current.row() == dataset_.recNo())
            return;
        if ((primaDiSpostare && !primaDiSpostare()) || !esegui([&] { dataset_.moveTo(current.row()); }))
            segui();
    });
    segui();
}

void GrigliaDataset::keyPressEvent(QKeyEvent* event)
{
    // An open cell editor handles Esc on its own. Only with no editor open and the dataset editing
    // does Esc cancel the row's changes; otherwise the key gets the default handling.
    if (event->key() == Qt::Key_Escape && state() != EditingState && dataset_.isEditing()) {
        esegui([&] { dataset_.cancel(); });
        // Cancelling can take away an appended row, so the view reads recNo() again.
        segui();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GrigliaDataset::segui()
{
    // While the flag is set, the selection handler treats index changes as coming from here and
    // does not move the dataset.
    sincronizzando_ = true;
    const int row = dataset_.recNo();
    // A recNo() of -1, or one past the model's rows (an empty dataset, or a model not yet
    // refreshed), clears the selection instead of pointing at a row that is not there.
    if (row >= 0 && row < model_->rowCount()) {
        // Keeps the column the operator was in, or column 0 when there is none.
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        setCurrentIndex(model_->index(row, column));
    } else {
        clearSelection();
    }
    sincronizzando_ = false;
}

int GrigliaDataset::colonna(const QString& field) const
{
    // Fields are matched through the model's column map without regard to case, and the first
    // match wins. A field the model shows no column for gives -1.
    for (int c = 0; c < model_->columnCount(); ++c)
        if (dataset_.fieldAt(model_->fieldIndex(c)).name().compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void GrigliaDataset::nuovaRiga()
{
    // The loop opens the editor on the first visible, editable column of the new row. When there
    // is none, the row is only selected.
    dataset_.append();
    segui();
    for (int c = 0; c < model_->columnCount(); ++c) {
        const QModelIndex index = model_->index(dataset_.recNo(), c);
        if (!isColumnHidden(c) && (model_->flags(index) & Qt::ItemIsEditable)) {
            setFocus();
            setCurrentIndex(index);
            edit(index);
            return;
        }
    }
}

DelegatoElenco::DelegatoElenco(std::function<std::vector<shell::Voce>()> voci, QObject* parent)
    : QStyledItemDelegate(parent), sorgente_(std::move(voci)), voci_(sorgente_())
{
}

QWidget* DelegatoElenco::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    // A blank first entry with empty data lets the operator clear the value.
    combo->addItem(QString(), QString());
    for (const shell::Voce& v : voci_)
        combo->addItem(v.descrizione.isEmpty() ? v.codice : v.descrizione, v.codice);
    return combo;
}

void DelegatoElenco::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const QString value = index.data(Qt::EditRole).toString();
    int i = combo->findData(value);
    // A stored code missing from the list is added as its own entry, so the editor shows it and
    // keeps it when confirmed unchanged. An empty value gives -1, which std::max turns into the
    // blank entry at 0.
    if (i < 0 && !value.isEmpty()) {
        combo->addItem(value, value);
        i = combo->count() - 1;
    }
    combo->setCurrentIndex(std::max(i, 0));
}

void DelegatoElenco::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString value = static_cast<QComboBox*>(editor)->currentData().toString();
    // Writes only on a real change, so an editor opened and closed without a change sends nothing
    // to the model.
    if (value != index.data(Qt::EditRole).toString())
        model->setData(index, value, Qt::EditRole);
}

void DelegatoElenco::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

QString DelegatoElenco::displayText(const QVariant& value, const QLocale& locale) const
{
    const QString code = value.toString();
    for (const shell::Voce& v : voci_)
        if (v.codice == code && !v.descrizione.isEmpty())
            return v.descrizione;
    return QStyledItemDelegate::displayText(value, locale);
}

ComandiRecord comandiDataset(std::function<store::Dataset*()> corrente)
{
    // `su` turns a captureless lambda, converted to a function pointer, into a command. The
    // command calls corrente() each time it runs and does nothing when that returns null.
    auto su = [corrente](void (*azione)(store::Dataset&)) {
        return [corrente, azione] {
            if (store::Dataset* d = corrente())
                azione(*d);
        };
    };
    return {
        su([](store::Dataset& d) { d.append(); }),
        su([](store::Dataset& d) { d.post(); }),
        su([](store::Dataset& d) { d.cancel(); }),
        su([](store::Dataset& d) {
            // Delete does nothing on an empty dataset. A row still in Insert state goes without a
            // question; any other row needs a Yes to the question, which defaults to No.
            if (d.isEmpty())
                return;
            if (d.state() == store::DatasetState::Insert
                || store::askYesNo(QStringLiteral("Cancellare il record corrente?"), {}, store::DialogIcon::Question,
                                   store::DialogButton::No))
                d.remove();
        }),
    };
}

}  // namespace ui
