#pragma once

#include "schedules/SceltaScadenza.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui {

// The collection dialog "TfrmSelAScade" and the payment dialog
// "TfrmSelPScade" (one window, by the schedule's TipoScadenze): the open
// due dates of the entry row's account, the amount collected or paid
// (the chosen row's remainder to start with) and the description the
// amount gives. "Registra" (default, F10), "Annulla" (Esc), and for
// receivables "Registra e riapri" when more than one due date is listed.
class TfrmSelScade : public QDialog {
    Q_OBJECT
public:
    TfrmSelScade(const schedules::TipoScadenze& tipo, std::vector<schedules::ScadenzaAperta> scadenze,
                 const schedules::NomiParti& nomi, QWidget* parent = nullptr);
    schedules::SceltaOperatore scelta() const { return scelta_; }

private:
    void riempi(const schedules::NomiParti& nomi);
    void rigaCambiata();
    void importoCambiato();
    void registra(schedules::SceltaOperatore::Pulsante pulsante);

    std::vector<schedules::ScadenzaAperta> scadenze_;
    QTableWidget* griglia_;
    QLineEdit* importo_;
    QLineEdit* descrizione_;
    schedules::SceltaOperatore scelta_;
};

// The program's dialog of the due dates, installed while it lives.
class DialogoScadenzeQt : public schedules::DialogoScadenze {
public:
    DialogoScadenzeQt();
    ~DialogoScadenzeQt() override;
    schedules::SceltaOperatore scegli(const schedules::TipoScadenze& tipo,
                                      const std::vector<schedules::ScadenzaAperta>& scadenze,
                                      const schedules::NomiParti& nomi) override;
};

}  // namespace ui
