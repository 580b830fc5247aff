#pragma once

#include "ui/MDIChild.h"

#include <QString>
#include <map>
#include <vector>

class QTableView;

namespace accounting {
class PrimaNota;
}

namespace ui {

class DelegatoCausale;
class GrigliaDataset;

// The entries list: every entry head, read-only. A double-click or
// Grid [F4] opens the entry in "&Gestione Prima Nota". A click on the
// header of a filterable column offers its values: choosing one shows only
// the entries with it. The causale's description and type come from the
// company's causali. The list follows the entries only while it is the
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
    // The text a cell shows: the causale columns show their description and type.
    QString testoCella(int riga, int colonna) const;

    accounting::PrimaNota& primaNota_;
    GrigliaDataset* elenco_;
    std::vector<DelegatoCausale*> delegatiCausale_;
    std::map<QString, QString> filtri_;  // field -> value shown
    bool filtroAperto_ = false;
    bool collegata_ = false;
    bool segueSottofinestra_ = false;
};

}  // namespace ui
