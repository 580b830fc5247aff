#pragma once

#include "accounting/ListaPConti.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui {

// The account list "Piano dei Conti": code and indented description of the
// accounts the lookup admits, searched by code or description (F6 or the
// button beside the search box switch, "%" searches inside the text).
// Typing in the list goes into the search box. Only a sottoconto can be
// chosen: OK is refused and a double click does nothing on a mastro or a
// conto.
class TfrmListPConti : public QDialog {
    Q_OBJECT
public:
    TfrmListPConti(accounting::ListaPConti& lista, int rigaCorrente, QWidget* parent = nullptr);
    // The row chosen with OK, Enter or a double click.
    const std::optional<accounting::ListaPConti::Riga>& scelta() const { return scelta_; }
    QLineEdit* casellaRicerca() const { return ricerca_; }
    QTableWidget* griglia() const { return griglia_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cerca();
    void mostraRighe(int corrente);
    void aggiornaColonna();
    void scegli(bool avvisa);

    accounting::ListaPConti& lista_;
    QLineEdit* ricerca_;
    QPushButton* colonna_;
    QTableWidget* griglia_;
    std::optional<accounting::ListaPConti::Riga> scelta_;
};

// Installs TfrmListPConti as the account lookups' list, and the F3 list of
// the general-account fields (company settings).
void installaListaConti();

}  // namespace ui
