#pragma once

#include "ui/MDIChild.h"

#include "accounting/PianoConti.h"

#include <memory>

class QComboBox;
class QPushButton;

namespace store {
class TdmAnno;
}

namespace ui {

class GrigliaDataset;

// The window "Piano dei conti": the chart of the working year in a grid,
// narrowed by three cascading choices ("Tipo", "Mastro", "Conto", each
// emptied by its "<- Reset"). Changes wait for Save; "&Ricostruzione Conti"
// rebuilds the totals and the party accounts.
class TfrmPConti : public TfrmMDIChild, private accounting::VistaPConti {
    Q_OBJECT
public:
    explicit TfrmPConti(store::TdmAnno& anno, QWidget* parent = nullptr);
    ~TfrmPConti() override;

    void attivata() override;
    ComandiRecord comandiRecord() override;
    accounting::PianoConti& logica() const { return *logica_; }
    GrigliaDataset* griglia() const { return griglia_; }

private:
    void fuocoSuCodice() override;
    // The three choices as the logic holds them now.
    void mostraFiltri();
    // The mastri and conti offered, read again (an account was added or
    // removed).
    void rileggiScelte();
    QComboBox* scelta(const char* name);

    std::unique_ptr<accounting::PianoConti> logica_;
    QComboBox* tipo_;
    QComboBox* mastro_;
    QComboBox* conto_;
    GrigliaDataset* griglia_;
};

}  // namespace ui
