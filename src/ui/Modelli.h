#pragma once

#include "ui/MDIChild.h"

namespace store {
class TdmAzienda;
}

namespace ui {

class GrigliaDataset;

// The templates window "Modelli": the company's templates in an editable
// grid. The genre is chosen from the list of document genres; the two file
// columns take the name of a file chosen in the templates folder.
class TfrmModelli : public TfrmMDIChild {
    Q_OBJECT
public:
    explicit TfrmModelli(store::TdmAzienda& dm, QWidget* parent = nullptr);
    ComandiRecord comandiRecord() override;
    GrigliaDataset* griglia() const { return griglia_; }

private:
    store::TdmAzienda& dm_;
    GrigliaDataset* griglia_;
};

}  // namespace ui
