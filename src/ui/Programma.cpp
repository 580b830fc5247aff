#include "ui/Programma.h"
#include "ui/Application.h"
#include "ui/Main.h"
#include "ui/QtDialog.h"

#include "accounting/Contabilita.h"
#include "accounting/PrimaNota.h"
#include "ui/Movgen.h"
#include "ui/MovgenG.h"
#include "print/Modelli.h"
#include "shell/Aziende.h"
#include "shell/InstallFolder.h"
#include "shell/ProgramSettings.h"
#include "store/Dialog.h"
#include "store/FbClient.h"
#include "store/NuovoAnno.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TdmGenerale.h"
#include "store/WorkingContext.h"
#include "vat/Iva.h"

#include <QDir>

#include <cstdlib>

namespace ui {

namespace {

// The journal windows, while a year is open.
void registraPrimaNota(TfrmMain& window, accounting::PrimaNota& primaNota)
{
    auto anno = [] { return store::dmAnno() && store::dmAnno()->isConnected(); };
    window.registraFinestra(QStringLiteral("frmMovgen"), [&primaNota, anno]() -> TfrmMDIChild* {
        return anno() ? new TfrmMovgen(primaNota) : nullptr;
    });
    window.registraFinestra(QStringLiteral("frmMovgenG"), [&primaNota, anno]() -> TfrmMDIChild* {
        return anno() ? new TfrmMovgenG(primaNota) : nullptr;
    });
}


bool g_chiuso = false;

// Closes the databases and the database client. Also registered with
// atexit: when the display goes away the toolkit ends the process with
// exit(), and the client's own shutdown would then wait on open connections.
void chiudiAllUscita()
{
    if (g_chiuso)
        return;
    g_chiuso = true;
    try {
        if (store::TdmAnno* anno = store::dmAnno())
            anno->CloseDatabase();
        if (store::TdmAzienda* azienda = store::dmAzienda())
            azienda->CloseDatabase();
        if (store::TdmGenerale* generale = store::dmGenerale())
            generale->CloseDatabase();
    } catch (...) {
    }
    store::shutdownFirebird();
}

}  // namespace

int eseguiProgramma(int& argc, char** argv, const std::function<void(TfrmMain&)>& pronto)
{
    int rc = 0;
    {
        Application app(argc, argv);
        QtDialog dialog;
        store::setDialog(&dialog);
        QStringList args = app.arguments().mid(1);
        const QString folder = shell::cartellaInstallazione(&args);
        try {
            shell::preparaCartella(folder);
        } catch (const std::exception& e) {
            store::showMessage(QString::fromUtf8(e.what()), store::DialogIcon::Error);
            store::setDialog(nullptr);
            return 1;
        }
        shell::leggiImpostazioni(store::contesto(), folder, args);
        QDir::setCurrent(folder);

        store::TdmGenerale generale;
        store::TdmAzienda azienda;
        store::TdmAnno anno;
        anno.CreaNuovoAnno = store::CreaNuovoAnno;
        // the subsystems attach their datasets and rules to the modules:
        // the companies to the general module, accounting and VAT to the
        // company and year modules
        shell::Aziende& aziende = shell::Aziende::attacca(generale);
        accounting::Contabilita contabilita(azienda, anno);
        vat::Iva iva(azienda, anno);
        accounting::PrimaNota primaNota(azienda, anno, contabilita);
        primaNota.codiciReverseCharge = [&iva] { return iva.ListaIVARevCharge().codici(); };
        print::ricercaStampante() = [&aziende](const QString& stampa, int copie) -> std::optional<print::SceltaStampante> {
            const auto scelta = aziende.RicercaStampante(stampa, copie);
            if (!scelta)
                return std::nullopt;
            return print::SceltaStampante{scelta->stampante, scelta->copie};
        };
        {
            // the main window (and its task windows) go before the data
            // modules they hold on to
            TfrmMain window;
            dialog.setParent(&window);
            registraPrimaNota(window, primaNota);
            window.show();
            try {
                generale.OpenDatabase();
                // first ADMIN password, login and first company follow shortly
                window.armaAvvio();
            } catch (const store::Abort&) {
                // the message was shown; the menus stay disabled and no login follows
            }
            app.quitOnTerminationSignals();
            // registered after the database client, so it runs before its handlers
            std::atexit(chiudiAllUscita);
            if (pronto)
                pronto(window);
            rc = app.exec();
            dialog.setParent(nullptr);
        }
        anno.CloseDatabase();
        azienda.CloseDatabase();
        generale.CloseDatabase();
        store::setDialog(nullptr);
    }
    chiudiAllUscita();
    return rc;
}

}  // namespace ui
