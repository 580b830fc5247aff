#pragma once

#include "store/Event.h"
#include "store/Money.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace store {
class Dataset;
class SqlValue;
class Field;
class TdmAzienda;
}  // namespace store

namespace schedules {

class NomiParti;
struct TipoScadenze;

// One schedule of the company module (receivables or payables, by its
// TipoScadenze): the dataset of the rows a window shows, with every rule
// on them. Computed columns: CODICE_DESC (the party's name), DIFF
// (IMP_SCAD - ACCONTI) and DIFF_CONT (IMP_SCAD - ACCONTI_CONT).
class Scadenziario {
public:
    Scadenziario(store::TdmAzienda& azienda, const TipoScadenze& tipo, NomiParti& nomi);
    ~Scadenziario();
    Scadenziario(const Scadenziario&) = delete;
    Scadenziario& operator=(const Scadenziario&) = delete;

    const TipoScadenze& tipo() const { return tipo_; }
    NomiParti& nomi() const { return nomi_; }
    // tabAScad / tabPScad.
    store::Dataset& dataset() const { return *dataset_; }

    // Shows the rows whose `colonna` ("ID", "FATTURA_ID", "CONTAB_ID")
    // holds `valore`; the rows are read again only when the condition
    // changed.
    void mostra(const QString& colonna, int64_t valore);

    // "Crea nuova scadenza" applies to the current row: an advance above
    // zero and below the amount.
    bool PuoCreareNuovaScadenza() const;
    // Closes the current row at its advance and appends a new open row
    // for the difference (the next instalment); for receivables the other
    // instalments of the invoice are renumbered.
    void CreaNuovaScadenza();

    // A collection or payment entry settles the row `id`: the whole
    // remainder (`saldo`) closes it (STATUS 3; an empty DATA_PAG takes the
    // working date), another amount raises ACCONTI_CONT. Pending until Save,
    // like every change of the company module.
    void Contabilizza(int64_t id, store::Money importo, bool saldo);

    // After every post and delete: list windows re-read their rows.
    store::Event<Scadenziario&> cambiato;

    // The handlers, public for the windows and the tests.
    void NewRecord();
    void CODICEValidate(store::Field& campo);
    void CODICE_DESCValidate(store::Field& campo);
    void DATA_FATTValidate(store::Field& campo);
    void IMP_FATTValidate(store::Field& campo);
    void STATUSValidate(store::Field& campo);
    void AfterPost();

private:
    void collega(store::Dataset& d);
    void calcola(const store::Dataset& d, std::vector<store::SqlValue>& riga) const;
    void rinumeraRate(const store::SqlValue& fattura, int64_t id, int64_t rata);

    store::TdmAzienda& azienda_;
    const TipoScadenze& tipo_;
    NomiParti& nomi_;
    store::Dataset* dataset_;  // owned by the module
    QString colonna_;
    int64_t valore_ = 0;
    int scrittura_ = 0;  // the program writes the code: no lookup
};

}  // namespace schedules
