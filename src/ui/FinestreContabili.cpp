/*
 * Registers with the main window one factory per window name, plus one procedure. A factory
 * returns nullptr, and so opens nothing, when the data modules it needs are not connected.
 * annoAperto and aziendaAperta return a module only when it exists and is connected.
 * installaListaConti runs before the factories are registered.
 */
#include "ui/FinestreContabili.h"
#include "ui/AttscadeFinestre.h"
#include "ui/CancCausale.h"
#include "ui/Causali.h"
#include "ui/ListPConti.h"
#include "ui/Main.h"
#include "ui/PConti.h"
#include "ui/RegIVA.h"
#include "ui/TabIVA.h"

#include "accounting/Contabilita.h"
#include "accounting/PianoConti.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "vat/Iva.h"

namespace ui {

namespace {

store::TdmAnno* annoAperto()
{
    store::TdmAnno* anno = store::dmAnno();
    // A module that exists but is not connected counts as absent.
    return anno && anno->isConnected() ? anno : nullptr;
}

store::TdmAzienda* aziendaAperta()
{
    store::TdmAzienda* azienda = store::dmAzienda();
    return azienda && azienda->isConnected() ? azienda : nullptr;
}

}  // namespace

void registraFinestreContabili(TfrmMain& main)
{
    installaListaConti();
    main.registraFinestra(QStringLiteral("frmPConti"), []() -> TfrmMDIChild* {
        store::TdmAnno* anno = annoAperto();
        return anno ? new TfrmPConti(*anno) : nullptr;
    });
    main.registraFinestra(QStringLiteral("frmCausali"), []() -> TfrmMDIChild* {
        accounting::Contabilita* c = accounting::contabilita();
        // The causali window needs the accounting object and an open company; the year is not
        // checked.
        return c && aziendaAperta() ? new TfrmCausali(c->tabCausali()) : nullptr;
    });
    main.registraFinestra(QStringLiteral("frmCancCausale"), []() -> TfrmMDIChild* {
        // Deleting by causale needs both the year and the company to be open.
        return annoAperto() && aziendaAperta() ? new TfrmCancCausale : nullptr;
    });
    main.registraFinestra(QStringLiteral("frmTabIVA"), []() -> TfrmMDIChild* {
        vat::Iva* iva = vat::iva();
        return iva && aziendaAperta() ? new TfrmTabIVA(iva->tabTabIVA()) : nullptr;
    });
    main.registraFinestra(QStringLiteral("frmRegIVA"), []() -> TfrmMDIChild* {
        store::TdmAnno* anno = annoAperto();
        store::TdmAzienda* azienda = aziendaAperta();
        // the window refuses itself while another exclusive one is open
        return anno && azienda ? new TfrmRegIVA(*anno, *azienda) : nullptr;
    });
    // RicostruzioneConti is registered as a procedure, with no window.
    main.registraProcedura(QStringLiteral("RicostruzioneConti"), [] { accounting::RicostruzioneConti(); });
    registraFinestreScadenze(main);
}

}  // namespace ui
