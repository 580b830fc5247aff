#pragma once

#include "ui/MDIChild.h"

class QPushButton;

namespace ui {

class GrigliaDataset;

// The window "Causali Contabili": the company's causali in one editable
// grid, type and special handling chosen from their lists. Codes of
// accounts, registers and linked causali are taken as typed; changes wait
// for Save.
class TfrmCausali : public TfrmMDIChild {
    Q_OBJECT
public:
    explicit TfrmCausali(store::Dataset& causali, QWidget* parent = nullptr);
    ComandiRecord comandiRecord() override;
    // F3 in "Conto dare" or "Conto avere": the account list.
    bool tasto(QKeyEvent* event, QWidget* ricevente) override;
    GrigliaDataset* griglia() const { return griglia_; }

private:
    GrigliaDataset* griglia_;
};

// The button under a grid that appends a new row ("Cliccare qui per
// inserire un nuovo valore").
QPushButton* pulsanteNuovaRiga(GrigliaDataset* griglia, QWidget* parent);

}  // namespace ui
