#pragma once

#include "vat/ListaCodici.h"

#include "accounting/DatasetCollegato.h"

#include <QMetaObject>

#include <utility>
#include <vector>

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
