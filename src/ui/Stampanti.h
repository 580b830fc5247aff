#pragma once

#include "ui/MDIChild.h"

namespace store {
class TdmGenerale;
}

namespace ui {

class DelegatoElenco;
class GrigliaDataset;

// The printers window: printer and copies of each kind of print for the
// logged operator.
class TfrmStampanti : public TfrmMDIChild {
    Q_OBJECT
public:
    explicit TfrmStampanti(store::TdmGenerale& dm, QWidget* parent = nullptr);
    // The logged operator's rows are shown again (another window may have
    // moved to another operator).
    void attivata() override;
    ComandiRecord comandiRecord() override;
    GrigliaDataset* griglia() const { return griglia_; }

private:
    store::TdmGenerale& dm_;
    GrigliaDataset* griglia_;
    DelegatoElenco* stampe_;
    DelegatoElenco* stampanti_;
};

}  // namespace ui
