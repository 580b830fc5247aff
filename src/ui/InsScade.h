#pragma once

#include "schedules/GeneraScadenze.h"
#include "schedules/DialogoNuoveScadenze.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLineEdit;

namespace ui {

class EditorData;

// The due-date dialog of a new journal entry: "TfrmInsAScade" for
// customers, "TfrmInsPScade" for suppliers, one window that differs only
// in the party's caption. The entry's data above, up to four dates and
// amounts and the bill kind below; "Inserisci scadenze" (F10) confirms,
// "Annulla" (Esc) leaves without rows.
class TfrmInsScade : public QDialog {
    Q_OBJECT
public:
    using Dialogo = schedules::DialogoNuoveScadenze;
    TfrmInsScade(bool clienti, const Dialogo::Fattura& fattura, const Dialogo::Scelta& proposta,
                 QWidget* parent = nullptr);

    // What the fields hold; valid after the dialog was confirmed.
    const Dialogo::Scelta& scelta() const { return scelta_; }

private:
    QWidget* datiFattura(bool clienti, const Dialogo::Fattura& fattura);
    QWidget* datiScadenza();
    void mostra(const Dialogo::Scelta& s);
    // CalcolaRate over the dates as they are now.
    void CalcolaRate();
    void conferma();

    store::Money totale_;
    std::array<EditorData*, 4> date_{};
    std::array<QLineEdit*, 4> importi_{};
    QComboBox* effetto_ = nullptr;
    Dialogo::Scelta scelta_;
};

// The program's due-date dialog: TfrmInsScade over the active window.
class DialogoNuoveScadenzeQt : public schedules::DialogoNuoveScadenze {
public:
    std::optional<Scelta> chiedi(const schedules::TipoScadenze& tipo, const Fattura& fattura,
                                 const Scelta& proposta) override;
};

}  // namespace ui
