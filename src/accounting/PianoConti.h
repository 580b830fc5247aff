#pragma once

#include "accounting/DatasetCollegato.h"
#include "accounting/FiltroConti.h"

#include <QString>
#include <vector>

namespace store {
class TdmAnno;
}

namespace accounting {

// What the chart window asks of the widgets it shows.
class VistaPConti {
public:
    virtual ~VistaPConti() = default;
    // A new account was started: the cursor goes to "Codice".
    virtual void fuocoSuCodice() = 0;
};

// What the window "Piano dei conti" does apart from showing it: its own
// chart dataset with the chart rules (changes wait for Save), narrowed by
// three cascading choices, "Tipo", "Mastro" and "Conto".
class PianoConti {
public:
    struct Voce {
        QString chiave;  // first two (mastro) or five (conto) characters
        QString testo;   // code, a blank, description
    };

    explicit PianoConti(store::TdmAnno& anno);
    ~PianoConti();
    PianoConti(const PianoConti&) = delete;
    PianoConti& operator=(const PianoConti&) = delete;

    store::Dataset& conti() const { return *conti_; }
    void setVista(VistaPConti* vista) { vista_ = vista; }

    // Each choice re-reads the lists after it and the grid when their
    // conditions changed; a choice the new list no longer holds is emptied.
    // TipoConto::Tutti, an empty mastro or conto: "<- Reset".
    void ImpostaTipo(TipoConto tipo);
    void ImpostaMastro(const QString& mastro);
    void ImpostaConto(const QString& conto);
    TipoConto tipo() const { return tipo_; }
    const QString& mastro() const { return mastro_; }
    const QString& conto() const { return conto_; }
    const std::vector<Voce>& mastri() const { return mastri_; }
    const std::vector<Voce>& contiDelMastro() const { return contiDelMastro_; }

    // The window became active: the grid is read again.
    void Attiva();

private:
    void leggiMastri();
    void leggiConti();
    void filtraGriglia();
    std::vector<Voce> leggiVoci(const QString& sql, const std::vector<store::SqlValue>& params, int chiave) const;

    store::TdmAnno& anno_;
    DatasetCollegato conti_;
    VistaPConti* vista_ = nullptr;
    TipoConto tipo_ = TipoConto::Tutti;
    QString mastro_, conto_;
    std::vector<Voce> mastri_, contiDelMastro_;
};

// The menu command "&Ricostruzione Conti": when no change is pending, asks
// "Inizio ricostruzione piano dei conti?" ("Conferma stampa"); "Si"
// rebuilds the chart, shows "Piano dei conti ricostruito!" and saves.
// True when the chart was rebuilt.
bool RicostruzioneConti();

}  // namespace accounting
