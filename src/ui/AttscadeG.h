#pragma once

#include "ui/MDIChild.h"

#include "schedules/FiltroScadenze.h"
#include "store/Money.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QTableView;

namespace schedules {
class Scadenziario;
struct TipoScadenze;
}  // namespace schedules

namespace ui {

class AttscadeModello;
class EditorData;

// The list of one schedule ("&Scadenziario" of customers or of suppliers):
// the states drop-down, "Dal", "al" and "Tutte le date" choose the rows of
// its own read-only query, reopened only when the condition changed; the
// grid shows them with the party's name and the descriptions, the footer
// their sums and count. A double click or Grid [F4] shows the row in the
// detail window, a new row is typed there; "S&tampa" prints the list as
// shown ("ListaB").
class TfrmAttscadeG : public TfrmMDIChild {
    Q_OBJECT
public:
    // `apriDettaglio` brings the detail window forward, creating it.
    TfrmAttscadeG(schedules::Scadenziario& scadenze, std::function<void()> apriDettaglio, QWidget* parent = nullptr);
    ~TfrmAttscadeG() override;

    void attivata() override;
    ComandiRecord comandiRecord() override;

    struct Totali {
        store::Money importo, acconto, daPagare;
        int righe = 0;
    };
    const Totali& totali() const { return totali_; }
    store::Dataset& righe() const { return *righe_; }
    QComboBox* filtro() const { return filtro_; }
    EditorData* dal() const { return dal_; }
    EditorData* al() const { return al_; }
    QCheckBox* tutteLeDate() const { return tutte_; }
    QTableView* griglia() const { return griglia_; }
    AttscadeModello* modello() const { return modello_; }

    // What the drop-down, the dates and the box choose (today: the date of
    // the computer).
    schedules::FiltroScadenze filtroScelto() const;
    // Reads the rows when the condition changed; true when it read them.
    bool applicaFiltro();
    // Re-reads the rows, staying on the same instalment.
    void rileggi();
    // The rows as shown, to the PDF "ListaB_<dal>_<al>" opened for viewing.
    void StampaLista();
    // Shows the row in the detail window.
    void apriRiga(int riga);

private:
    void costruisci();
    void larghezzeColonne();
    QString selezione(const QString& condizione) const;
    void leggi(const std::function<void()>& lettura);
    void aggiornaTotali();
    void seguiRiga();

    schedules::Scadenziario& scadenze_;
    const schedules::TipoScadenze& tipo_;
    std::function<void()> apriDettaglio_;
    std::unique_ptr<store::Dataset> righe_;
    schedules::FiltroScadenze::Condizione condizione_;
    Totali totali_;
    QComboBox* filtro_ = nullptr;
    EditorData* dal_ = nullptr;
    EditorData* al_ = nullptr;
    QCheckBox* tutte_ = nullptr;
    QTableView* griglia_ = nullptr;
    AttscadeModello* modello_ = nullptr;
    QLabel* lblImporto_ = nullptr;
    QLabel* lblAcconto_ = nullptr;
    QLabel* lblDaPagare_ = nullptr;
    QLabel* lblRighe_ = nullptr;
    std::shared_ptr<int> vivo_ = std::make_shared<int>(0);
};

// The suppliers' list is the same window on the payables.
using TfrmPasscadeG = TfrmAttscadeG;

}  // namespace ui
