#pragma once

#include "ui/MDIChild.h"

namespace sales {
class Articoli;
}

namespace ui {

class GrigliaDataset;

// "Settori merceologici": the company's product sectors in an editable
// grid. F3 on "Contropartita" chooses among the revenue accounts; Esc in a
// cell leaves the row as it is.
class TfrmSettori : public TfrmMDIChild {
    Q_OBJECT
public:
    explicit TfrmSettori(sales::Articoli& articoli, QWidget* parent = nullptr);
    ComandiRecord comandiRecord() override;
    bool tasto(QKeyEvent* event, QWidget* ricevente) override;
    GrigliaDataset* griglia() const { return griglia_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GrigliaDataset* griglia_;
};

}  // namespace ui
