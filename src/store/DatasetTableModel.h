#pragma once

#include <QAbstractTableModel>
#include <vector>

namespace store {

class Dataset;

// The rows of a dataset for a grid: one column per visible field, display
// and edit texts from the fields' formats; edits go through the dataset,
// so every rule of its handlers applies.
class DatasetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetTableModel(Dataset& dataset, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    Dataset& dataset() const { return dataset_; }
    int fieldIndex(int column) const;

private:
    void rebuildColumns();
    Dataset& dataset_;
    std::vector<int> columns_;
};

}  // namespace store
