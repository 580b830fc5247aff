#pragma once

#include "ui/MDIChild.h"

#include <map>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace shell {
class DatiAzienda;
}
namespace store {
class TdmGenerale;
}

namespace ui {

class LegameDati;

// The company data window "Dati dell'azienda": the company row and its
// settings on five tabs. Exclusive while it is open; a company posted here
// gets its files. The toolbar acts on the companies; PageDown and PageUp go
// round the tabs.
class TfrmAzienda : public TfrmMDIChild {
    Q_OBJECT
public:
    explicit TfrmAzienda(store::TdmGenerale& dm, QWidget* parent = nullptr);
    ~TfrmAzienda() override;
    shell::DatiAzienda& logica() const { return *logic_; }
    QTabWidget* schede() const { return schede_; }
    void attivata() override;
    // A company's settings are posted and cancelled with it.
    ComandiRecord comandiRecord() override;
    bool tasto(QKeyEvent* event, QWidget* ricevente) override;

private:
    QWidget* schedaDatiAzienda();
    QWidget* schedaIntestazioni();
    QWidget* schedaFatture();
    QWidget* schedaContabilita();
    QWidget* schedaGenerale();
    QLineEdit* testo(LegameDati& legame, const char* field, QWidget* parent);
    QLineEdit* conto(const char* field, QWidget* parent);
    QComboBox* elenco(LegameDati& legame, const char* field, QWidget* parent);
    void cambiaScheda(int indice);
    void scorri(int passo);
    void aggiornaPulsante();
    void aggiornaElenchi();
    void aggiornaDescrizioniConti();

    std::unique_ptr<shell::DatiAzienda> logic_;
    LegameDati* aziende_;
    LegameDati* dati_;
    QTabWidget* schede_;
    QPushButton* creaDB_ = nullptr;
    std::vector<QComboBox*> causali_, codiciIva_, registri_;
    std::map<QString, QLabel*> descrizioniConti_;
};

}  // namespace ui
