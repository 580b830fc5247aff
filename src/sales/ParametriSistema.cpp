/*
 * Sets up the editing of the year's counters. New counter rows start with VALORE 0, and the
 * counters table is opened when the year is connected. Closing is handed to the exclusive-window
 * holder.
 */
#include "sales/ParametriSistema.h"

#include "store/Dataset.h"
#include "store/TdmAnno.h"

namespace sales {

ParametriSistema::ParametriSistema(store::TdmAnno& anno) : esclusiva_(anno), anno_(anno)
{
    store::Dataset& n = numeratori();
    n.onNewRecord.connect([](store::Dataset& ds) { ds.field(QStringLiteral("VALORE")).setValue(int64_t(0)); });
    if (anno_.isConnected() && !n.isOpen())
        n.open();
}

store::Dataset& ParametriSistema::numeratori() const { return anno_.tabNumeratori(); }

bool ParametriSistema::Chiudi() { return esclusiva_.Chiudi(); }

}  // namespace sales
