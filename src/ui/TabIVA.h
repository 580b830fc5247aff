#pragma once

#include "ui/MDIChild.h"

#include <vector>

namespace ui {

class DelegatoElenco;
class GrigliaDataset;

// The window "Codici I.V.A.": the company's VAT codes in one editable
// grid; kind of VAT, class of the customer and supplier list and pro-rata
// class are chosen from their lists. Changes wait for Save.
class TfrmTabIVA : public TfrmMDIChild {
    Q_OBJECT
public:
    explicit TfrmTabIVA(store::Dataset& codici, QWidget* parent = nullptr);
    ComandiRecord comandiRecord() override;
    void attivata() override;
    GrigliaDataset* griglia() const { return griglia_; }

private:
    GrigliaDataset* griglia_;
    std::vector<DelegatoElenco*> elenchi_;
};

}  // namespace ui
