/*
 * Registers factories for the list and detail windows of the customer and supplier schedules with
 * the main window. Each factory returns null unless the schedules exist and both the company and
 * year databases are connected. The list window opens its detail by the detail's registered name.
 */
#include "ui/AttscadeFinestre.h"
#include "ui/Attscade.h"
#include "ui/AttscadeG.h"
#include "ui/Main.h"

#include "schedules/Scadenze.h"
#include "schedules/TipoScadenze.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"

namespace ui {

namespace {

// The schedule of `tipo`, while the company and the year are open.
schedules::Scadenziario* scadenziario(const schedules::TipoScadenze& tipo)
{
    schedules::Scadenze* s = schedules::scadenze();
    const bool aperti = store::dmAzienda() && store::dmAzienda()->isConnected() && store::dmAnno()
                        && store::dmAnno()->isConnected();
    return s && aperti ? &s->di(tipo) : nullptr;
}

void registra(TfrmMain& main, const schedules::TipoScadenze& tipo, const QString& lista, const QString& dettaglio)
{
    // main and tipo are captured by reference, so both must outlive the registration; dettaglio is
    // copied.
    main.registraFinestra(lista, [&main, &tipo, dettaglio]() -> TfrmMDIChild* {
        schedules::Scadenziario* s = scadenziario(tipo);
        return s ? new TfrmAttscadeG(*s, [&main, dettaglio] { main.apriFinestra(dettaglio); }) : nullptr;
    });
    main.registraFinestra(dettaglio, [&tipo]() -> TfrmMDIChild* {
        schedules::Scadenziario* s = scadenziario(tipo);
        return s ? new TfrmAttscade(*s) : nullptr;
    });
}

}  // namespace

void registraFinestreScadenze(TfrmMain& main)
{
    registra(main, schedules::attive(), QStringLiteral("frmAttscadeG"), QStringLiteral("frmAttscade"));
    registra(main, schedules::passive(), QStringLiteral("frmPasscadeG"), QStringLiteral("frmPasscade"));
}

}  // namespace ui
