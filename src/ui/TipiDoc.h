#pragma once

#include "ui/MDIChild.h"

namespace sales {
class TipiDocumento;
}

namespace ui {

class GrigliaDataset;
class DelegatoElenco;

// "Tipi documento": the company's document types in one editable grid,
// with the two notes on the number format and the reference line.
class TfrmTipiDoc : public TfrmMDIChild {
    Q_OBJECT
public:
    explicit TfrmTipiDoc(sales::TipiDocumento& tipi, QWidget* parent = nullptr);
    ComandiRecord comandiRecord() override;
    void attivata() override;
    GrigliaDataset* griglia() const { return griglia_; }

private:
    GrigliaDataset* griglia_;
    DelegatoElenco* numeratori_;
};

}  // namespace ui
