#pragma once

#include "ui/AttscadeDescrizioni.h"
#include "ui/MDIChild.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace schedules {
class Scadenziario;
struct TipoScadenze;
}  // namespace schedules

namespace ui {

class LegameDati;

// The detail of one instalment of a schedule (customers or suppliers), over
// the schedule's dataset restricted to the rows its caller asked for: the
// document, the instalment and (receivables) the bill, each a group of
// bound editors, and "Crea nuova scadenza" while an advance splits the
// instalment.
class TfrmAttscade : public TfrmMDIChild {
    Q_OBJECT
public:
    explicit TfrmAttscade(schedules::Scadenziario& scadenze, QWidget* parent = nullptr);

    void attivata() override;
    bool tasto(QKeyEvent* event, QWidget* ricevente) override;

    QLineEdit* codice() const { return codice_; }
    QPushButton* creaNuova() const { return creaNuova_; }
    // The code list of the schedule's parties (F3 and the list button);
    // the chosen code is written as if typed.
    void ListaParti();
    // "Crea nuova scadenza".
    void CreaNuovaScadenza();

private:
    QWidget* gruppoFattura();
    QWidget* gruppoScadenza();
    QWidget* gruppoEffetto();
    QLineEdit* testo(const char* campo, QWidget* parent, bool importo = false);
    QComboBox* elenco(const char* campo, QWidget* parent, const std::vector<shell::Voce>& voci);
    void aggiornaPulsante();

    schedules::Scadenziario& scadenze_;
    const schedules::TipoScadenze& tipo_;
    AttscadeDescrizioni descrizioni_;
    LegameDati* legame_;
    QLineEdit* codice_ = nullptr;
    QLineEdit* nome_ = nullptr;
    QPushButton* creaNuova_ = nullptr;
};

// The supplier's detail is the same window on the payables.
using TfrmPasscade = TfrmAttscade;

}  // namespace ui
