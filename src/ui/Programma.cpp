#include "ui/Programma.h"
#include "ui/Application.h"
#include "ui/Main.h"
#include "ui/QtDialog.h"

#include "accounting/Contabilita.h"
#include "demo/Demo.h"
#include "demo/OpzioniDemo.h"
#include "parties/Anagrafica.h"
#include "schedules/Scadenze.h"
#include "schedules/SceltaScadenza.h"
#include "ui/SelScade.h"
#include "sales/Articoli.h"
#include "sales/TipiDocumento.h"
#include "schedules/GeneraScadenze.h"
#include "store/Dataset.h"
#include "accounting/PrimaNota.h"
#include "ui/InsScade.h"
#include "ui/Movgen.h"
#include "ui/MovgenG.h"
#include "print/Modelli.h"
#include "shell/Aziende.h"
#include "shell/InstallFolder.h"
#include "shell/ProgramSettings.h"
#include "store/Dialog.h"
#include "store/FbClient.h"
#include "store/NuovoAnno.h"
#include "store/ScriptedDialog.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TdmGenerale.h"
#include "store/Terminazione.h"
#include "store/WorkingContext.h"
#include "vat/Iva.h"
#include "vat/ProgressiviRegistri.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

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


const char* const kUso =
    "Uso: brivanta [TEST] [--home CARTELLA] [--demo CODICE [--demo-anno ANNO] [--demo-size N] [--demo-seed N]]";

// What is left once the known options are taken out: an optional first
// "TEST" (any case); anything else is refused rather than ignored.
QString opzioneIgnota(const QStringList& args)
{
    for (qsizetype i = 0; i < args.size(); ++i)
        if (i > 0 || args[i].toUpper() != QLatin1String("TEST"))
            return args[i];
    return {};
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

void chiudiDatabase(store::TdmGenerale& generale, store::TdmAzienda& azienda, store::TdmAnno& anno)
{
    anno.CloseDatabase();
    azienda.CloseDatabase();
    generale.CloseDatabase();
}

// The embedded engine keeps its lock files in /tmp/firebird; the Firebird
// server package makes that folder firebird:firebird 0770, where another
// user cannot write. Such a user's engine gets a folder of its own (every
// process of the user uses the same one, as the test command does).
void preparaCartellaLock()
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    const bool usabile = QFileInfo::exists(QStringLiteral("/tmp/firebird"))
                             ? ::access("/tmp/firebird", W_OK | X_OK) == 0
                             : ::access("/tmp", W_OK | X_OK) == 0;
    if (usabile)
        return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder = (runtime.isEmpty() ? QDir::homePath() + QStringLiteral("/.cache/brivanta") : runtime) +
                           QStringLiteral("/firebird-lock");
    if (QDir().mkpath(folder)) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
    }
}

// The embedded engine opens a database for one process: a second program on
// the same installation says so at once instead of failing on the database.
// A server (DBPath "host:/...") serves any number of programs.
bool installazioneLibera(QLockFile& lock, const QString& folder)
{
    if (!store::contesto().DBPath.startsWith(QLatin1Char('/')))
        return true;
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        return true;
    const QString text = QStringLiteral("ATTENZIONE! Brivanta è già aperto su questa installazione (") + folder +
                         QStringLiteral(") da un altro programma. Chiuderlo prima di avviarne un altro.");
    // also for whoever started it from a terminal or a script
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    store::showMessage(text, store::DialogIcon::Error);
    return false;
}

// "--demo": creates the demo company without windows, every question
// answered Yes, and says on the terminal what happened.
int eseguiDemo(const demo::OpzioniDemo& opzioni, store::TdmGenerale& generale, store::TdmAzienda& azienda,
               store::TdmAnno& anno)
{
    // asked to end, the demo stops at its next safe point and removes what
    // it made: that may take longer than a window closing
    Application::limiteTerminazione(60000);
    store::ScriptedDialog risposte;
    risposte.answerAlways(store::DialogButton::Yes);
    store::Dialog& prima = store::dialog();
    store::setDialog(&risposte);
    int rc = 0;
    try {
        generale.OpenDatabase();
        QElapsedTimer tempo;
        tempo.start();
        const demo::EsitoDemo esito = demo::CreaDemo(opzioni, generale, azienda, anno, [&tempo](int fatte) {
            std::printf("... %d registrazioni (%lld s)\n", fatte, static_cast<long long>(tempo.elapsed() / 1000));
            std::fflush(stdout);
        });
        std::printf("Demo %s: %d registrazioni in %.1f s (%.0f al secondo), %.1f s in tutto\n",
                    qPrintable(opzioni.codice), esito.registrazioni, esito.secondiRegistrazioni,
                    esito.secondiRegistrazioni > 0 ? esito.registrazioni / esito.secondiRegistrazioni : 0.0,
                    esito.secondiTotali);
        for (const QString& guasto : esito.guasti)
            std::fprintf(stderr, "%s\n", qPrintable(guasto));
        rc = esito.guasti.isEmpty() ? 0 : 1;
    } catch (const store::Interrotto&) {
        std::fprintf(stderr, "Demo interrotta: l'azienda %s non è stata creata.\n", qPrintable(opzioni.codice));
    } catch (const store::Abort&) {
        rc = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    if (const int segnale = store::segnaleTerminazione())
        rc = 128 + segnale;
    for (const QString& testo : risposte.texts())
        std::fprintf(stderr, "%s\n", qPrintable(testo));
    std::fflush(stdout);
    chiudiDatabase(generale, azienda, anno);
    store::setDialog(&prima);
    return rc;
}

}  // namespace

int eseguiProgramma(int& argc, char** argv, const std::function<void(TfrmMain&)>& pronto)
{
    int rc = 0;
    Application::bloccaSegnaliDiTerminazione();
    preparaCartellaLock();
    {
        Application app(argc, argv);
        // from here on a termination signal ends the program, also while a
        // start-up message or the first connection waits
        app.quitOnTerminationSignals();
        QtDialog dialog;
        store::setDialog(&dialog);
        QStringList args = app.arguments().mid(1);
        const QString folder = shell::cartellaInstallazione(&args);
        QString erroreDemo;
        const std::optional<demo::OpzioniDemo> opzioniDemo = demo::leggiOpzioniDemo(args, erroreDemo);
        if (!erroreDemo.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(erroreDemo));
            store::setDialog(nullptr);
            return 2;
        }
        if (const QString ignota = opzioneIgnota(args); !ignota.isEmpty()) {
            std::fprintf(stderr, "Opzione sconosciuta: %s\n%s\n", qPrintable(ignota), kUso);
            store::setDialog(nullptr);
            return 2;
        }
        try {
            shell::preparaCartella(folder);
        } catch (const std::exception& e) {
            store::showMessage(QString::fromUtf8(e.what()), store::DialogIcon::Error);
            store::setDialog(nullptr);
            return 1;
        }
        shell::leggiImpostazioni(store::contesto(), folder, args);
        QDir::setCurrent(folder);
        print::PulisciRisultati(store::contesto().CartellaOutput);
        QLockFile lock(folder + QStringLiteral(".brivanta.lock"));
        if (!installazioneLibera(lock, folder)) {
            store::setDialog(nullptr);
            return 1;
        }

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
        vat::ProgressiviRegistri::attacca(anno);
        parties::Anagrafica registro(azienda, anno);
        sales::TipiDocumento tipiDocumento(azienda, anno);
        sales::Articoli articoli(azienda, anno);
        schedules::Scadenze& scadenze = schedules::Scadenze::attacca(azienda, anno);
        registro.mastro = [&aziende](parties::Ruolo r) {
            const bool cliente = r == parties::Ruolo::Cliente;
            const store::Field* f = aziende.tabAzDati.findField(cliente ? QStringLiteral("M_CLI") : QStringLiteral("M_FOR"));
            const QString m = f && aziende.tabAzDati.isOpen() && !aziende.tabAzDati.isEmpty() ? f->asString() : QString();
            return !m.isEmpty() ? m : cliente ? QStringLiteral("CL") : QStringLiteral("FO");
        };
        accounting::PrimaNota primaNota(azienda, anno, contabilita);
        iva.collega(primaNota);  // the reverse-charge codes of the VAT part
        // collections and payments in the journal settle the schedules' due dates
        schedules::SceltaScadenza sceltaScadenza(scadenze);
        sceltaScadenza.collega(primaNota);
        DialogoScadenzeQt dialogoScadenze;
        // due dates of new invoices and entries, made at Save
        schedules::GeneraScadenze& generazione = schedules::GeneraScadenze::attacca(azienda, anno);
        generazione.collega(primaNota);
        DialogoNuoveScadenzeQt dialogoInsScade;
        schedules::dialogoNuoveScadenze() = &dialogoInsScade;
        generazione.DaiNumDoc = [&tipiDocumento](int64_t numero, const QString& tipo, const QString& genere, QDate data) {
            return tipiDocumento.DaiNumDoc(numero, tipo, genere, data);
        };
        print::ricercaStampante() = [&aziende](const QString& stampa, int copie) -> std::optional<print::SceltaStampante> {
            const auto scelta = aziende.RicercaStampante(stampa, copie);
            if (!scelta)
                return std::nullopt;
            return print::SceltaStampante{scelta->stampante, scelta->copie};
        };
        if (opzioniDemo) {
            rc = eseguiDemo(*opzioniDemo, generale, azienda, anno);
        } else {
            // the main window (and its task windows) go before the data
            // modules they hold on to
            TfrmMain window;
            dialog.setParent(&window);
            registraPrimaNota(window, primaNota);
            window.showMaximized();  // the task windows have the whole screen
            try {
                generale.OpenDatabase();
                // first ADMIN password, login and first company follow shortly
                window.armaAvvio();
            } catch (const store::Abort&) {
                // the message was shown; the menus stay disabled and no login follows
            }
            // registered after the database client, so it runs before its handlers
            std::atexit(chiudiAllUscita);
            if (pronto)
                pronto(window);
            rc = app.exec();
            if (const int segnale = store::segnaleTerminazione())
                rc = 128 + segnale;
            // Unsaved work is dropped while every window is still whole: a
            // window's destructor must not cancel a dataset whose handlers
            // call back into it.
            try {
                chiudiDatabase(generale, azienda, anno);
            } catch (const std::exception&) {
            }
            dialog.setParent(nullptr);
        }
        chiudiDatabase(generale, azienda, anno);
        schedules::dialogoNuoveScadenze() = nullptr;
        store::setDialog(nullptr);
    }
    chiudiAllUscita();
    return rc;
}

}  // namespace ui
