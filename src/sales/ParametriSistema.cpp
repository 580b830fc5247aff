#include "sales/ParametriSistema.h"

#include "shell/Guardia.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/TdmAnno.h"
#include "store/Transaction.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"

namespace sales {

ParametriSistema::ParametriSistema(store::TdmAnno& anno) : anno_(anno)
{
    store::WorkingContext& c = store::contesto();
    if (c.FinestraEsclusiva)
        store::refuse(shell::Guardia::MessaggioSchermataAperta());
    store::Dataset& n = numeratori();
    n.onNewRecord.connect([](store::Dataset& ds) { ds.field(QStringLiteral("VALORE")).setValue(int64_t(0)); });
    if (anno_.isConnected() && !n.isOpen())
        n.open();
    c.FinestraEsclusiva = true;
}

ParametriSistema::~ParametriSistema()
{
    if (!chiuso_)
        rilascia();
}

store::Dataset& ParametriSistema::numeratori() const { return anno_.tabNumeratori(); }

void ParametriSistema::rilascia()
{
    chiuso_ = true;
    store::contesto().FinestraEsclusiva = false;
}

bool ParametriSistema::Chiudi()
{
    if (!store::politica().CanClose())
        return false;
    rilascia();
    if (anno_.contatori().isActive())
        anno_.contatori().commit();
    return true;
}

}  // namespace sales
