/*
 * Shows a Dataset's records to Qt item views as a flat table whose columns are the dataset's
 * visible fields, mapped to field positions through columns_. The constructor builds that map. It
 * also subscribes to the dataset's signals, turning a full reset into a model reset with the map
 * rebuilt, and single-row changes, insertions and removals into the matching row notifications.
 * data, headerData and flags reach fields through fieldIndex. setData writes by moving the dataset
 * to the edited row, opening it for editing and handing the text to the field, so the field's and
 * dataset's own checks decide the outcome.
 */
#include "store/DatasetTableModel.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/TestoErrore.h"

namespace store {

DatasetTableModel::DatasetTableModel(Dataset& dataset, QObject* parent)
    : QAbstractTableModel(parent), dataset_(dataset)
{
    // Rows out of date are read now, before any view asks for them: read
    // on first use they would reset the model while the view paints.
    if (dataset_.isStale() && !dataset_.isEditing())
        dataset_.refresh();
    rebuildColumns();
    // A reset can change which fields are visible, so the column map is rebuilt inside the
    // begin/end bracket and views ask for columns only once the new map is in place.
    connect(&dataset_, &Dataset::rowsReset, this, [this] {
        beginResetModel();
        rebuildColumns();
        endResetModel();
    });
    connect(&dataset_, &Dataset::rowChanged, this, [this](int row) {
        // A notice for a row outside the current count is dropped; e.g. row 5 while only 3 records
        // are shown emits nothing.
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(&dataset_, &Dataset::rowInserted, this, [this](int row) {
        // Begin and end are emitted back to back because the model keeps no row data of its own:
        // rowCount reads the dataset's record count directly.
        beginInsertRows({}, row, row);
        endInsertRows();
    });
    connect(&dataset_, &Dataset::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, row, row);
        endRemoveRows();
    });
}

void DatasetTableModel::rebuildColumns()
{
    columns_.clear();
    // Keeps field positions in field order, not copies; e.g. fields 0..3 with field 1 hidden give
    // {0, 2, 3}, so column 1 maps to field 2.
    for (int i = 0; i < dataset_.fieldCount(); ++i)
        if (dataset_.fieldAt(i).visible())
            columns_.push_back(i);
}

// at() throws std::out_of_range for a column beyond the map instead of reading past its end.
int DatasetTableModel::fieldIndex(int column) const { return columns_.at(size_t(column)); }

int DatasetTableModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has children, which keeps the table flat.
    return parent.isValid() ? 0 : dataset_.recordCount();
}

int DatasetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant DatasetTableModel::data(const QModelIndex& index, int role) const
{
    // Only the display, edit and alignment roles are answered; any other role gets an empty
    // QVariant, and views then use their defaults.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole))
        return {};
    const Field& f = dataset_.fieldAt(fieldIndex(index.column()));
    if (role == Qt::TextAlignmentRole) {
        // Money, integer and float fields align right, everything else left, all vertically
        // centred.
        const bool number = f.type() == FieldType::Money || f.type() == FieldType::Integer || f.type() == FieldType::Float;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    const SqlValue v = dataset_.valueAt(index.row(), f.index());
    // The edit role uses the edit format, so a money field with 2 decimals is edited as "0.00"
    // without thousands separators but displayed with them.
    return f.format(v, role == Qt::EditRole ? f.editFormat() : f.displayFormat());
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return dataset_.fieldAt(fieldIndex(section)).displayLabel();
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return flags;
    const Field& f = dataset_.fieldAt(fieldIndex(index.column()));
    // A cell is editable only when the dataset allows writing and the field is a stored column not
    // marked read-only; other cells keep the base flags.
    if (!dataset_.isReadOnly() && f.stored() && !f.readOnly())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DatasetTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    Field& f = dataset_.fieldAt(fieldIndex(index.column()));
    try {
        // moving away posts or drops the row being edited: only for another row
        if (index.row() != dataset_.recNo())
            dataset_.moveTo(index.row());
        // edit() is called only when no edit is open, so a second cell of the same row joins the
        // edit already in progress.
        if (!dataset_.isEditing())
            dataset_.edit();
        f.setText(value.toString());
        return true;
    } catch (const Abort&) {
        return false;
    } catch (const std::exception& e) {
        // Any other error is shown to the user here and the edit is refused.
        mostraErrore(e);
        return false;
    }
}

}  // namespace store
