#pragma once

#include "accounting/Causale.h"
#include "accounting/DatasetCollegato.h"

namespace store {
class TdmAnno;
class TdmAzienda;
}  // namespace store

namespace accounting {

// The accounting datasets of the data modules and their rules, attached
// when the program starts (after the modules exist, before or after they
// open) and taken away when this object goes, before the modules do.
// Year module: the chart of accounts. Company module: the causali.
class Contabilita {
public:
    Contabilita(store::TdmAzienda& azienda, store::TdmAnno& anno);
    ~Contabilita();
    Contabilita(const Contabilita&) = delete;
    Contabilita& operator=(const Contabilita&) = delete;

    // The whole chart, editable, by code.
    store::Dataset& tabPconti() const { return tabPconti_.aperto(); }
    // Read-only copy of the chart, for existence checks by code and group.
    store::Dataset& tabPContiList() const { return tabPContiList_.aperto(); }
    // Codes and descriptions, the source of account drop-down lists.
    store::Dataset& qPConti() const { return *qPConti_; }
    // Re-reads the two chart tables after a row of the chart was written.
    void tabPcontiAfterPost();
    // Runs "RicostruzioneConti" on the year database, then re-reads the
    // chart datasets. A failure of the procedure reaches the caller and
    // nothing is re-read.
    void RicostruisciConti();

    // The causali. A causale used by entries of the year (MOVGEN.CAUSALE,
    // companion heads included) cannot change its code or type nor be
    // deleted: "ATTENZIONE! La causale X è usata da N registrazioni!".
    store::Dataset& tabCausali() const { return *tabCausali_; }
    store::Dataset& qCausali() const { return *qCausali_; }
    // Makes `codice` the current causale; false, after "Non trovo la
    // causale: <codice>! Impossibile continuare!!!", when there is none.
    bool LocateCausale(const QString& codice);
    // The current row of tabCausali.
    Causale causaleCorrente() const;

private:
    void tabCausaliNewRecord();
    void collegaCausaliInUso();
    // Refuses, naming the count, when the year's entries use `codice`.
    void causaleInUso(const QString& codice);

    store::TdmAnno& anno_;
    DatasetCollegato tabPconti_, tabPContiList_, qPConti_;
    DatasetCollegato tabCausali_, qCausali_;
};

// The attached accounting, when the program has one.
Contabilita* contabilita();

}  // namespace accounting
