/*
 * Adds to the year's VAT-register table a validator on PROG. It refuses a value below the highest
 * confirmed protocol number that the year's entries already hold for that register. attacca()
 * registers this part with the year module at most once.
 */
#include "vat/ProgressiviRegistri.h"

#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"

namespace vat {

ProgressiviRegistri::ProgressiviRegistri(store::TdmAnno& anno) : anno_(anno)
{
    store::Dataset& registri = anno_.tabRegiva();
    registri.field(QStringLiteral("PROG")).onValidate.connect([this](store::Field& prog) {
        store::Dataset& r = prog.dataset();
        // Provisional protocols are ignored and a register with none gives 0; with confirmed
        // protocols up to 12, PROG 11 is refused and 12 or 13 accepted.
        const int64_t ultimo = store::Statement::scalar(anno_.contatori(),
                                                        QStringLiteral("SELECT COALESCE(MAX(NUM_PROT), 0) FROM MOVGEN "
                                                                       "WHERE REG_IVA = ? AND PROT_PROVVISORIO = 0"),
                                                        {r.field(QStringLiteral("CODICE")).value()})
                                   .toInt();
        if (prog.asInteger() < ultimo)
            store::refuse(QStringLiteral("ATTENZIONE! Il progressivo non può essere inferiore all'ultimo protocollo "
                                         "registrato (%1)!")
                              .arg(ultimo));
    });
}

ProgressiviRegistri& ProgressiviRegistri::attacca(store::TdmAnno& anno)
{
    // An existing part is returned as it is, so repeated calls never connect a second validator.
    if (ProgressiviRegistri* p = anno.parte<ProgressiviRegistri>())
        return *p;
    return anno.aggiungiParte(std::make_unique<ProgressiviRegistri>(anno));
}

}  // namespace vat
