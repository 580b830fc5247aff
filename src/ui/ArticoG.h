#pragma once

#include "ui/MDIChild.h"

#include <functional>

class QLabel;
class QTableView;

namespace sales {
class Articoli;
}

namespace ui {

class ModelloMagazzino;

// "&Magazzino": the articles in a read-only grid whose header shows each
// column's band above its caption, with the computed figures and the
// article count. A double click or Grid [F4] opens the article window on
// the article; the pop-up menu exports the list.
class TfrmArticoG : public TfrmMDIChild {
    Q_OBJECT
public:
    explicit TfrmArticoG(sales::Articoli& articoli, QWidget* parent = nullptr);
    void attivata() override;
    ComandiRecord comandiRecord() override;
    QTableView* griglia() const { return griglia_; }
    ModelloMagazzino* modello() const { return modello_; }
    // Opens the article window (the main window fills it).
    static std::function<void()>& aperturaArticolo();

private:
    void apriArticolo(int riga);
    void aggiornaTotale();

    sales::Articoli& articoli_;
    QTableView* griglia_;
    ModelloMagazzino* modello_;
    QLabel* totale_;
};

}  // namespace ui
