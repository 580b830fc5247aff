#pragma once

#include "vat/ListaCodici.h"

#include "accounting/DatasetCollegato.h"

#include <QMetaObject>

#include <optional>
#include <utility>
#include <vector>

namespace accounting {
class PrimaNota;
}  // namespace accounting

namespace store {
class TdmAnno;
class TdmAzienda;
class TdmGenerale;
}  // namespace store

namespace vat {

// The VAT codes of the company module, the set of reverse-charge codes and
// the rules of the year module's VAT registers, attached when the program
// starts and taken away when this object goes, before the modules do.
class Iva {
public:
    Iva(store::TdmAzienda& azienda, store::TdmAnno& anno);
    ~Iva();
    Iva(const Iva&) = delete;
    Iva& operator=(const Iva&) = delete;

    // TABIVA by code, editable; qTabIVA is its read-only twin for lookups.
    store::Dataset& tabTabIVA() const { return *tabTabIVA_; }
    store::Dataset& qTabIVA() const { return *qTabIVA_; }

    // The reverse-charge codes, read again when the company opens, after
    // every post and delete on TABIVA and after Cancel and Refresh.
    const ListaCodici& ListaIVARevCharge() const { return revCharge_; }
    // The codes with REV_CHARGE = 1 as the company database holds them now
    // (pending changes included). On failure: "ATTENZIONE! Errore nel
    // calcolo dell'IVA Reverse charge!" and an invalid, empty set.
    ListaCodici DaiIVARevCharge();
    // The reverse-charge codes for a computation that must not guess: the
    // set when it was read, else read again now (the failure shown by
    // DaiIVARevCharge); nothing while it cannot be read.
    std::optional<QStringList> codiciReverseCharge();
    // Makes these codes the journal's only source of reverse-charge codes
    // (`PrimaNota::codiciReverseCharge`), for as long as this object lives.
    void collega(accounting::PrimaNota& primaNota);

private:
    void tabTabIVANewRecord();
    void tabTabIVAAfterPost();
    void tabTabIVAAfterDelete();
    void aggiornaRevCharge();

    store::TdmAzienda& azienda_;
    ListaCodici revCharge_{{}, false};
    accounting::DatasetCollegato tabTabIVA_, qTabIVA_;
    QMetaObject::Connection riletta_;
};

// The attached VAT codes, when the program has them.
Iva* iva();

// PRO_RATA of a VAT code: "I" taxable sales, "E" exempt sales, "X" left out
// of the pro-rata; with their descriptions for the drop-down.
const std::vector<std::pair<QString, QString>>& valoriProRata();

// Values and descriptions of a value list of the general database
// (TIPO_IVA, IVA_CLIFOR), for the VAT codes' drop-downs.
std::vector<std::pair<QString, QString>> valoriDominio(store::TdmGenerale& generale, const QString& dominio);

}  // namespace vat
