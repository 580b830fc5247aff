#pragma once

#include "ui/MDIChild.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

namespace store {
class TdmAnno;
class TdmAzienda;
}  // namespace store
namespace vat {
class RegistriIva;
}

namespace ui {

class GrigliaDataset;

// The window "Registri e Liquidazioni I.V.A.": the VAT registers of the
// year, the settlements and the pro-rata percentages in three grids. It is
// exclusive while open and cannot close while changes wait for Save or
// Cancel. "Modifica dati protetti (ADMIN)" unlocks the printed-up-to
// columns, the settlements and the percentages once the administrator's
// password is verified.
class TfrmRegIVA : public TfrmMDIChild {
    Q_OBJECT
public:
    // Refuses (message, silent abort) while another exclusive window is open.
    TfrmRegIVA(store::TdmAnno& anno, store::TdmAzienda& azienda, QWidget* parent = nullptr);
    ~TfrmRegIVA() override;

    bool puoChiudere() override;
    ComandiRecord comandiRecord() override;
    // F3 in the registers' account columns: the account list.
    bool tasto(QKeyEvent* event, QWidget* ricevente) override;
    vat::RegistriIva& logica() const { return *logica_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void usa(GrigliaDataset* griglia);
    void sblocca();
    void aggiornaTotali();

    std::unique_ptr<vat::RegistriIva> logica_;
    GrigliaDataset* registri_;
    GrigliaDataset* liquidazioni_;
    GrigliaDataset* prorata_;
    GrigliaDataset* attiva_ = nullptr;
    QPushButton* sblocca_;
    QCheckBox* tuttiGliAnni_;
    QLabel* totali_;
};

}  // namespace ui
