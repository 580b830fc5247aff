#pragma once

#include "ui/AttscadeDescrizioni.h"

#include <QAbstractTableModel>
#include <vector>

namespace store {
class Dataset;
}

namespace schedules {
class NomiParti;
struct TipoScadenze;
}  // namespace schedules

namespace ui {

// The rows of a schedule list: the dataset's columns with the party's name
// (from the register of the year), the state and bill descriptions and the
// amount still to collect or pay (IMP_SCAD - ACCONTI). Read-only; computed
// only for the cells shown.
class AttscadeModello : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Tipo { Testo, Numero, Importo, Data, Nome, Stato, StatoEffetto, TipoEffetto, DaPagare };
    struct Colonna {
        QString titolo;
        QString campo;  // the dataset's column the cell comes from
        Tipo tipo;
    };

    AttscadeModello(store::Dataset& righe, const schedules::TipoScadenze& tipo, schedules::NomiParti& nomi,
                    QObject* parent);

    const std::vector<Colonna>& colonne() const { return colonne_; }
    AttscadeDescrizioni& descrizioni() { return descrizioni_; }
    // The text of a cell, as the grid shows it.
    QString testo(int riga, int colonna) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void indici();

    store::Dataset& righe_;
    schedules::NomiParti& nomi_;
    std::vector<Colonna> colonne_;
    std::vector<int> indici_;  // dataset column of each grid column
    int acconti_ = -1;
    AttscadeDescrizioni descrizioni_;
};

}  // namespace ui
