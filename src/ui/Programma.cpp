#include "ui/Programma.h"
#include "ui/Application.h"
#include "ui/Main.h"
#include "ui/QtDialog.h"

#include "accounting/Contabilita.h"
#include "parties/Anagrafica.h"
#include "sales/Articoli.h"
#include "sales/TipiDocumento.h"
#include "store/Dataset.h"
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
        parties::Anagrafica registro(azienda, anno);
        sales::TipiDocumento tipiDocumento(azienda, anno);
        sales::Articoli articoli(azienda, anno);
        registro.mastro = [&aziende](parties::Ruolo r) {
            const bool cliente = r == parties::Ruolo::Cliente;
            const store::Field* f = aziende.tabAzDati.findField(cliente ? QStringLiteral("M_CLI") : QStringLiteral("M_FOR"));
            const QString m = f && aziende.tabAzDati.isOpen() && !aziende.tabAzDati.isEmpty() ? f->asString() : QString();
            return !m.isEmpty() ? m : cliente ? QStringLiteral("CL") : QStringLiteral("FO");
        };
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
