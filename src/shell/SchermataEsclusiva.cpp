/*
 * Holds the exclusive-window flag of the working context for one window and gives it back once.
 * The constructor refuses before touching the flag, so a refused window leaves another window's
 * claim intact. Chiudi frees the flag, runs the caller's closing step and then commits the year's
 * counters.
 */
#include "shell/SchermataEsclusiva.h"
#include "shell/Guardia.h"

#include "store/Dialog.h"
#include "store/TdmAnno.h"
#include "store/Transaction.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"

namespace shell {

SchermataEsclusiva::SchermataEsclusiva(store::TdmAnno& anno) : anno_(anno)
{
    store::WorkingContext& c = store::contesto();
    if (c.FinestraEsclusiva)
        store::refuse(Guardia::MessaggioSchermataAperta());
    c.FinestraEsclusiva = true;
}

SchermataEsclusiva::~SchermataEsclusiva()
{
    // After Chiudi the flag is no longer this object's, so the destructor leaves it alone.
    if (aperta_)
        libera();
}

void SchermataEsclusiva::libera()
{
    aperta_ = false;
    store::contesto().FinestraEsclusiva = false;
}

bool SchermataEsclusiva::Chiudi(const std::function<void()>& allaChiusura)
{
    if (!store::politica().CanClose())
        return false;
    libera();
    if (allaChiusura)
        allaChiusura();
    // The commit happens only when a counters transaction was started.
    if (anno_.contatori().isActive())
        anno_.contatori().commit();
    return true;
}

}  // namespace shell
