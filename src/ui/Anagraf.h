#pragma once

#include "ui/MDIChild.h"

#include <QUrl>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;

namespace parties {
class Anagrafica;
enum class Ruolo;
}  // namespace parties

namespace ui {

class LegameDati;

// The register window "Anagrafica clienti": the list of parties (customers,
// suppliers or both, "Visualizza"), the party's header and five tabs. The
// customer and supplier tabs are enabled by the codes the party has.
class TfrmAnagraf : public TfrmMDIChild {
    Q_OBJECT
public:
    explicit TfrmAnagraf(parties::Anagrafica& registro, QWidget* parent = nullptr);
    ~TfrmAnagraf() override;

    // Mode "C" starts on customers, "F" on suppliers.
    void impostaParametri(const ParametriComando& p) override;
    void attivata() override;
    // "Nuovo" while a lookup list asked for a new party: the code (supplier
    // when the list's key is COD_FOR, else customer) is drawn at once.
    ComandiRecord comandiRecord() override;
    // F3: the chart's list on a counter-account field; elsewhere a search of
    // the parties by customer code (supplier code when the list shows
    // suppliers only, or in the supplier code field).
    bool tasto(QKeyEvent* event, QWidget* ricevente) override;
    void Cerca(parties::Ruolo ruolo);

    // Builds the type lists and the insert menus from the chart.
    void ImpostaMastri();
    // Enables the customer and supplier tabs and the "Aggiungi" buttons by
    // the current row's codes.
    void ImpostaTabPageSpecifici();
    // Makes the party with the code current (other windows show a party).
    bool MostraParte(parties::Ruolo ruolo, const QString& codice);

    QTabWidget* schede() const { return schede_; }
    QMenu* menuNuovoCliente() const { return nuovoCliente_; }
    QMenu* menuNuovoFornitore() const { return nuovoFornitore_; }

private:
    QWidget* intestazione();
    QWidget* schedaBanca();
    QWidget* schedaCliente();
    QWidget* schedaFornitore();
    QWidget* schedaContatto();
    QWidget* schedaNote();
    QWidget* codice(parties::Ruolo ruolo, QWidget* parent);
    QLineEdit* testo(const char* field, QWidget* parent, bool maiuscolo = false);
    void riempiMenu(QMenu* menu, QComboBox* tipi, parties::Ruolo ruolo);
    void aggiornaTotale();
    void apri(const QUrl& url, const QString& errore);

    parties::Anagrafica& registro_;
    LegameDati* legame_;
    QTableView* griglia_ = nullptr;
    QComboBox* visualizza_ = nullptr;
    QLabel* totale_ = nullptr;
    QLabel* nomeAgente_ = nullptr;
    QTabWidget* schede_ = nullptr;
    QMenu* nuovoCliente_ = nullptr;
    QMenu* nuovoFornitore_ = nullptr;
    QComboBox* tipoCli_ = nullptr;
    QComboBox* tipoFor_ = nullptr;
    QCheckBox* cliente_ = nullptr;
    QCheckBox* fornitore_ = nullptr;
    QPushButton* aggiungiCli_ = nullptr;
    QPushButton* aggiungiFor_ = nullptr;
};

// How the window opens a web or mail address (the desktop's program);
// tests replace it. Returns whether it could.
std::function<bool(const QUrl&)>& aperturaUrl();

}  // namespace ui
