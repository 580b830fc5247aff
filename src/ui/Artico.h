#pragma once

#include "ui/MDIChild.h"

#include <functional>

class QLabel;
class QTabWidget;

namespace sales {
class Articoli;
}

namespace ui {

class GrigliaDataset;
class LegameDati;

// "Immissione articoli": one article with its prices and markups, the main
// supplier, and three pages (long description, statistics, all suppliers).
class TfrmArtico : public TfrmMDIChild {
    Q_OBJECT
public:
    explicit TfrmArtico(sales::Articoli& articoli, QWidget* parent = nullptr);
    void attivata() override;
    // F3: the article list on the code, the lookups elsewhere.
    bool tasto(QKeyEvent* event, QWidget* ricevente) override;

    QTabWidget* schede() const { return schede_; }
    // What "..." runs with the main supplier's code (the main window opens
    // the supplier register on it).
    static std::function<void(const QString& codiceFornitore)>& aperturaFornitore();

private:
    QWidget* intestazione();
    QWidget* schedaStatistiche();
    QWidget* schedaFornitori();
    QLineEdit* testo(const char* campo, QWidget* parent);
    QLineEdit* prezzo(const char* campo, QWidget* parent);
    QLabel* valore(const char* nome, QWidget* parent);
    void entraFornitori();
    void mostraCalcoli();
    void aggiornaTotale();

    sales::Articoli& articoli_;
    LegameDati* legame_;
    QTabWidget* schede_ = nullptr;
    QLabel* totale_ = nullptr;
    GrigliaDataset* fornitori_ = nullptr;
    std::vector<std::pair<QLabel*, std::function<QString()>>> valori_;
};

}  // namespace ui
