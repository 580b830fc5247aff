#pragma once

#include "ui/MDIChild.h"

namespace store {
class TdmGenerale;
}

namespace ui {

class GrigliaDataset;

// The value-list window: the lists, and the entries of the selected list.
// The toolbar acts on the grid that last had the focus; a new row from a
// lookup list goes into the entries.
class TfrmDomini : public TfrmMDIChild {
    Q_OBJECT
public:
    explicit TfrmDomini(store::TdmGenerale& dm, QWidget* parent = nullptr);
    // Makes a list the current one ("VETTORE" for "&Vettori").
    void mostraDominio(const QString& dominio);
    // The command's mode names the list made current.
    void impostaParametri(const ParametriComando& p) override;
    store::Dataset* datasetInserimento() override;
    ComandiRecord comandiRecord() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void usa(GrigliaDataset* griglia);

    store::TdmGenerale& dm_;
    GrigliaDataset* tipi_;
    GrigliaDataset* valori_;
    GrigliaDataset* attiva_;
};

}  // namespace ui
