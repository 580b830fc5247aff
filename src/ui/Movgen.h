#pragma once

#include "ui/MDIChild.h"

#include "accounting/Causale.h"
#include "accounting/VistaPrimaNota.h"

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;
class QWidget;

namespace accounting {
class PrimaNota;
}

namespace ui {

class InvioTesto;

class GrigliaDataset;
class LegameDati;
class RiquadroIvaMovgen;

// "&Gestione Prima Nota": the head of the current entry, its party, its
// B rows in a grid and the totals. The rules are the journal's; the window
// shows its datasets, calls ImpostaCausale and answers the rules' focus
// requests. Grid [F4] shows the entries list.
class TfrmMovgen : public TfrmMDIChild, public accounting::VistaPrimaNota {
    Q_OBJECT
public:
    explicit TfrmMovgen(accounting::PrimaNota& primaNota, QWidget* parent = nullptr);
    ~TfrmMovgen() override;

    store::Dataset* datasetPrincipale() const override;
    void attivata() override;
    bool tasto(QKeyEvent* event, QWidget* ricevente) override;

    void fuoco(const QString& dataset, const QString& campo) override;
    void nuovaRegistrazione() override;
    void protocolloDefinitivo() override;

    // Makes entry `id` the current one (from the list or another window).
    void RegistrazioneDaAprire(int64_t id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostra();
    // The page of the causale's type (or the double-entry view) with the
    // grid's columns and captions of that page.
    void scegliPagina();
    void colonneRighe(std::optional<accounting::TipoCausale> tipo);
    void aggiornaTotali();
    QWidget* paginaPartitaDoppia();
    void aggiornaPartitaDoppia();
    // Leaving the rows grid posts the row being edited; a refusal keeps
    // the focus in the grid.
    void lasciaGriglia();
    void tastoF3(QWidget* ricevente);
    // The entries search list; the chosen entry is shown.
    void cercaRegistrazione();
    void caricaCausali();
    void scegliCausale();
    bool confermaCausaleDigitata();
    // The new entry shows a causale not yet confirmed (the last one chosen).
    bool causaleProposta() const;
    bool tastoCausale(QKeyEvent* k);

    accounting::PrimaNota& primaNota_;
    LegameDati* testa_;
    LegameDati* partita_;
    QComboBox* causale_;
    // Its `modificato`: a causale reached by typing or arrows, not yet
    // confirmed (Cancel drops it like a half-typed field).
    InvioTesto* causaleDigitata_;
    bool digitandoCausale_ = false;
    QLineEdit* protocollo_;
    QCheckBox* forzatura_;
    QLineEdit* conto_;
    QLabel* descrizioneConto_;
    GrigliaDataset* righe_;
    QLabel* totImponibile_;
    QLabel* totImposta_;
    QLabel* totDocumento_;
    QLabel* qTotDARE_;
    QLabel* qTotAVERE_;
    QLabel* qSaldo_;
    QLabel* contoSaldo_;
    QLabel* etichettaParte_;
    QLineEdit* numDoc_;
    std::vector<QWidget*> campiRicerca_;  // head fields where F3 searches the entries
    QWidget* registroIva_;
    QWidget* corpo_;
    QWidget* totaliIva_;
    RiquadroIvaMovgen* iva_;
    QWidget* totaliSemplice_;
    QStackedWidget* pagine_;
    std::vector<QWidget*> paginePerTipo_;
    QCheckBox* partitaDoppia_;
    QTableWidget* qMovrig_;
    QLabel* totPDDare_;
    QLabel* totPDAvere_;
};

}  // namespace ui
