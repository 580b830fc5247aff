#pragma once

#include "store/Lookup.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui {

// The shared lookup list (caption "Lista"): the codes and descriptions of a
// lookup table, searched by the start of the code or of the description
// (with a leading "%", anywhere inside it). Typing in the grid goes into the
// search box; F6 or the search-column button switch the searched column;
// "Codice" and "Descrizione" order the rows. "OK" or a double-click choose
// the current row, "Annulla" nothing, "Nuovo" (or Ctrl+Insert in the grid)
// asks for a new record when the field has a command for it.
class TfrmListaDlg : public QDialog {
    Q_OBJECT
public:
    // The exec() results besides Rejected.
    enum Esito { Scelto = 1, NuovoRecord = 2 };

    TfrmListaDlg(store::ListParameters& params, store::ListQuery& query, QWidget* parent = nullptr);
    QLineEdit* casellaRicerca() const { return ricerca_; }
    QTableWidget* griglia() const { return griglia_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cerca();
    void mostraRighe();
    void aggiornaColonnaRicerca();
    void invertiRicerca();
    void ordina(store::ListQuery::Column column);
    void percento();
    void scegli();
    void nuovo();

    store::ListParameters& params_;
    store::ListQuery& query_;
    QLineEdit* ricerca_;
    QPushButton* colonna_;
    QPushButton* nuovo_;
    QTableWidget* griglia_;
};

// The list the lookups of the program show: TfrmListaDlg, modal.
std::unique_ptr<store::ListPresenter> creaPresentatoreLista();

// Finds a row of the field's own dataset through the list (code and
// description columns from the field's lookup, the table from its dataset)
// and makes it current. Whether a row was chosen.
bool cercaInLista(store::Field& field);

}  // namespace ui
