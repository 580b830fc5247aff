#pragma once

#include "ui/MDIChild.h"

namespace schedules {
class Pagam;
}

namespace ui {

class DelegatoElenco;
class GrigliaDataset;
class TfrmMain;

// The window "Codici Pagamento": the company's payment terms in one
// editable grid; "FM" and "Bol." are check boxes, "Effetto" is chosen from
// the bill kinds of the value lists. Changes wait for Save.
class TfrmPagam : public TfrmMDIChild {
    Q_OBJECT
public:
    explicit TfrmPagam(schedules::Pagam& pagam, QWidget* parent = nullptr);
    ComandiRecord comandiRecord() override;
    void attivata() override;
    GrigliaDataset* griglia() const { return griglia_; }

private:
    GrigliaDataset* griglia_;
    DelegatoElenco* effetti_;
};

// Registers the window under its command's name.
void registraPagam(TfrmMain& main);

}  // namespace ui
