#pragma once

#include "sales/CalcoliArticolo.h"

#include <QAbstractTableModel>
#include <QHash>
#include <vector>

namespace store {
class Dataset;
}

namespace ui {

// The article grid's rows: the article dataset's columns, the computed
// figures (ready for every row when the dataset is read) and the sector
// and VAT descriptions of the company. Read-only; each column belongs to a
// band shown above its caption.
class ModelloMagazzino : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Colonna {
        const char* banda;
        const char* titolo;
        const char* campo;  // dataset column, computed figure or description
        int decimali;       // numbers: decimals shown; -1 as the field shows it
    };

    ModelloMagazzino(store::Dataset& articoli, QObject* parent);
    static const std::vector<Colonna>& colonne();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Re-reads the computed figures and descriptions of every row.
    void ricalcola();

private:
    QString testo(int riga, int colonna) const;

    store::Dataset& articoli_;
    std::vector<int> indici_;  // dataset column of each grid column, -1 computed
    std::vector<sales::CalcoliArticolo> calcoli_;
    QHash<QString, QString> settori_, iva_;
};

}  // namespace ui
