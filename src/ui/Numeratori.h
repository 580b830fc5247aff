#pragma once

#include "ui/MDIChild.h"

#include <memory>

namespace sales {
class ParametriSistema;
}
namespace store {
class TdmAnno;
}

namespace ui {

class GrigliaDataset;

// "Parametri di sistema": the year's numerators ("Numeratore",
// "Descrizione", "Ultimo valore"). An exclusive window holding the year's
// counters transaction while open; it does not close while Save or Cancel
// has pending work.
class TfrmNumeratori : public TfrmMDIChild {
    Q_OBJECT
public:
    // Refuses (store::Abort after the message) while another exclusive
    // window is open.
    explicit TfrmNumeratori(store::TdmAnno& anno, QWidget* parent = nullptr);
    ~TfrmNumeratori() override;
    ComandiRecord comandiRecord() override;
    bool puoChiudere() override;
    GrigliaDataset* griglia() const { return griglia_; }

private:
    std::unique_ptr<sales::ParametriSistema> parametri_;
    GrigliaDataset* griglia_;
};

}  // namespace ui
