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
#include "ui/Application.h"
#include "ui/Main.h"
#include "ui/QtDialog.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

int main(int argc, char** argv)
{
    int rc = 0;
    {
        ui::Application app(argc, argv);
        ui::QtDialog dialog;
        store::setDialog(&dialog);
        QStringList args = app.arguments().mid(1);
        const QString folder = shell::cartellaInstallazione(&args);
        try {
            shell::preparaCartella(folder);
        } catch (const std::exception& e) {
            store::showMessage(QString::fromUtf8(e.what()), store::DialogIcon::Error);
            return 1;
        }
        shell::leggiImpostazioni(store::contesto(), folder, args);
        QDir::setCurrent(folder);

        ui::TfrmMain window;
        dialog.setParent(&window);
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
        window.show();
        try {
            generale.OpenDatabase();
            // first ADMIN password, login and first company follow shortly
            window.armaAvvio();
        } catch (const store::Abort&) {
            // the message was shown; the menus stay disabled and no login follows
        }
        app.quitOnTerminationSignals();
        rc = app.exec();
        // task windows hold on to the data modules: they go first
        qDeleteAll(window.mdiArea()->subWindowList());
        anno.CloseDatabase();
        azienda.CloseDatabase();
        generale.CloseDatabase();
        store::setDialog(nullptr);
    }
    store::shutdownFirebird();
    return rc;
}
