/*
 * Runs the startup sequence over steps the main window supplies. call skips any step left unset,
 * and chiedi treats an unset primaPasswordAdmin as accepted.
 */
#include "shell/Avvio.h"
#include "shell/Login.h"
#include "shell/AziendeSenzaArchivi.h"

#include "store/Dialog.h"
#include "store/TdmGenerale.h"
#include "store/WorkingContext.h"

namespace shell {

namespace {

template <class F, class... A> void call(const F& f, A&&... a)
{
    if (f)
        f(std::forward<A>(a)...);
}

bool chiedi(const std::function<bool()>& passo) { return !passo || passo(); }

}  // namespace

Avvio::Esito Avvio::Esegui(store::TdmGenerale* dm, QDate oggi) const
{
    if (!dm || !dm->isConnected())
        return Esito::NessunDatabase;
    call(copriArea, true);
    // The password dialog is asked for only when PasswordAdminMancante holds. login must be set
    // and must return true, so an unset login ends the program.
    const bool entrato = (!PasswordAdminMancante(*dm) || chiedi(primaPasswordAdmin)) && login && login();
    if (!entrato) {
        call(termina);
        return Esito::Terminato;
    }
    call(copriArea, false);
    call(sbloccaMenu);
    // The working date is set before completaAziendeSenzaArchivi, which receives its year, and
    // before any company opens.
    store::contesto().setDataLavoro(oggi);
    // a company whose files a cut run never built is completed or removed
    // before any company is opened
    completaAziendeSenzaArchivi(*dm, oggi.year());
    if (AziendePresenti(*dm)) {
        call(avviaAzienda);
        return Esito::Azienda;
    }
    store::showMessage(QStringLiteral("Inserire i dati della propria azienda prima di continuare!"));
    call(apriDatiAzienda);
    return Esito::PrimaAzienda;
}

}  // namespace shell
