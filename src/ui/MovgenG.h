#pragma once

#include "ui/MDIChild.h"

class QTableView;

namespace accounting {
class PrimaNota;
}

namespace ui {

// The entries list: every entry head, read-only. A double-click or
// Grid [F4] opens the entry in "&Gestione Prima Nota".
class TfrmMovgenG : public TfrmMDIChild {
    Q_OBJECT
public:
    explicit TfrmMovgenG(accounting::PrimaNota& primaNota, QWidget* parent = nullptr);
    store::Dataset* datasetPrincipale() const override;
    // Opens the current entry in the entry window.
    void apriRegistrazione();

private:
    accounting::PrimaNota& primaNota_;
    QTableView* elenco_;
};

}  // namespace ui
