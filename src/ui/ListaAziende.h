#pragma once

#include "shell/SceltaAzienda.h"

#include <QDialog>
#include <vector>

class QTableWidget;

namespace ui {

// The company list: the companies the logged operator may open. "OK" opens
// the company data window on the chosen company, "Scelta" (also Ctrl+Enter)
// makes it the current company, "Annulla" changes nothing.
class TfrmListaAziende : public QDialog {
    Q_OBJECT
public:
    // Positioned on `corrente` when the list holds it.
    explicit TfrmListaAziende(const QString& corrente, QWidget* parent = nullptr);
    shell::AziendaScelta scelta() const { return scelta_; }

    // Shows the list modally and returns what was chosen.
    static shell::AziendaScelta ListaGenerica(QWidget* parent, const QString& corrente);

private:
    void chiudi(shell::AziendaScelta::Pulsante pulsante);

    std::vector<shell::VoceAzienda> aziende_;
    QTableWidget* lista_;
    shell::AziendaScelta scelta_;
};

}  // namespace ui
