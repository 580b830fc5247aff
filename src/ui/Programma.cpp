#include "ui/Programma.h"
#include "ui/Application.h"
#include "ui/Main.h"
#include "ui/QtDialog.h"

#include "print/Modelli.h"
#include "shell/InstallFolder.h"
#include "shell/ProgramSettings.h"
#include "store/Dialog.h"
#include "store/FbClient.h"
#include "store/NuovoAnno.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TdmGenerale.h"
#include "store/WorkingContext.h"

#include <QDir>

namespace ui {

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
        print::ricercaStampante() = [&generale](const QString& stampa, int copie) -> std::optional<print::SceltaStampante> {
            const auto scelta = generale.RicercaStampante(stampa, copie);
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
    store::shutdownFirebird();
    return rc;
}

}  // namespace ui
