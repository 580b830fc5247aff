#pragma once

#include "shell/SceltaAzienda.h"
#include "ui/MDIList.h"

namespace ui {

// The company list: the companies the logged operator may open. "OK" (and
// the double-click) opens the company data window on the chosen company,
// "Scelta" (also Ctrl+Enter) makes it the current company, "Annulla"
// changes nothing.
class TfrmListaAziende : public TfrmMDIList {
    Q_OBJECT
public:
    // Positioned on `corrente` when the list holds it.
    explicit TfrmListaAziende(const QString& corrente, QWidget* parent = nullptr);
    shell::AziendaScelta scelta() const { return scelta_; }

    // Shows the list modally and returns what was chosen.
    static shell::AziendaScelta ListaGenerica(QWidget* parent, const QString& corrente);

protected:
    void conferma() override;

private:
    void chiudi(shell::AziendaScelta::Pulsante pulsante);

    shell::AziendaScelta scelta_;
};

}  // namespace ui
