#pragma once

#include "ui/MDIChild.h"

#include <QString>
#include <map>

class QTableView;

namespace accounting {
class PrimaNota;
}

namespace ui {

class GrigliaDataset;

// The entries list: every entry head, read-only. A double-click or
// Grid [F4] opens the entry in "&Gestione Prima Nota". A click on the
// header of a filterable column offers its values: choosing one shows only
// the entries with it. The list follows the entries only while it is the
// active window, so browsing in the entry window does not repaint it.
class TfrmMovgenG : public TfrmMDIChild {
    Q_OBJECT
public:
    explicit TfrmMovgenG(accounting::PrimaNota& primaNota, QWidget* parent = nullptr);
    store::Dataset* datasetPrincipale() const override;
    void attivata() override;
    // Opens the current entry in the entry window.
    void apriRegistrazione();
    // Shows only the rows whose `campo` reads `valore` (an empty value: every row).
    void filtraColonna(const QString& campo, const QString& valore);
    bool legata() const;

private:
    void disattivata();
    void menuFiltro(int colonna);
    void mostraColonne();
    void applicaFiltri();

    accounting::PrimaNota& primaNota_;
    GrigliaDataset* elenco_;
    std::map<QString, QString> filtri_;  // field -> value shown
    bool filtroAperto_ = false;
    bool collegata_ = false;
    bool segueSottofinestra_ = false;
};

}  // namespace ui
