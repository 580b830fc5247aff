/*
 * Holds the shared "finish this first" check. Libero warns and answers false while an exclusive
 * window is open or an operator row is being edited; otherwise it leaves the answer to the
 * transaction policy's CanClose. Verifica turns that false into a silent abort.
 */
#include "shell/Guardia.h"

#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/TdmGenerale.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"

namespace shell {

const QString& Guardia::MessaggioSchermataAperta()
{
    // Built once on first use, so the returned reference stays valid for the rest of the program.
    static const QString testo = QStringLiteral("Bisogna chiudere la schermata attuale prima di continuare!");
    return testo;
}

bool Guardia::Libero()
{
    const store::TdmGenerale* dm = store::dmGenerale();
    // The general module may be absent, and a closed table counts as not being edited.
    const bool operatoreInModifica = dm && dm->tabUtenti.isOpen() && dm->tabUtenti.isEditing();
    if (store::contesto().FinestraEsclusiva || operatoreInModifica) {
        store::showMessage(MessaggioSchermataAperta(), store::DialogIcon::Warning);
        return false;
    }
    return store::politica().CanClose();
}

void Guardia::Verifica()
{
    // Libero has already shown its message, so the abort shows nothing more.
    if (!Libero())
        store::abortSilently();
}

}  // namespace shell
