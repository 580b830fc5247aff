/*
 * Assembles the main window from its parts and routes commands through them. The constructor
 * builds the MDI area, the command menu, the window manager, the toolbar, the status bar, the
 * insert-from-list helper and the window keys, and wires each of them back to this window through
 * callbacks. It then registers the shell procedures and the task-window factories. Commands pass
 * through eseguiComando, which finishes the active window's edit and runs the guard before it
 * opens a window or calls a procedure. The destructor clears every global hook that points here.
 * Startup runs once, from a single-shot timer that drives shell::Avvio.
 */
#include "ui/Main.h"
#include "ui/Anagraf.h"
#include "ui/ArticoG.h"
#include "ui/Artico.h"
#include "ui/Azienda.h"
#include "ui/Azione.h"
#include "ui/BarraStato.h"
#include "ui/Domini.h"
#include "ui/FinestreContabili.h"
#include "ui/GestoreFinestre.h"
#include "ui/InserimentoDaLista.h"
#include "ui/Lista.h"
#include "ui/ListaAziende.h"
#include "ui/Login.h"
#include "ui/MenuComandi.h"
#include "ui/Modelli.h"
#include "ui/Operatori.h"
#include "ui/Pagam.h"
#include "ui/Password.h"
#include "ui/Numeratori.h"
#include "ui/Scelta.h"
#include "ui/Settori.h"
#include "ui/Stampanti.h"
#include "ui/TastiFinestre.h"
#include "ui/TipiDoc.h"

#include "parties/Anagrafica.h"
#include "sales/Articoli.h"
#include "sales/TipiDocumento.h"
#include "shell/Avvio.h"
#include "shell/CommandTable.h"
#include "shell/DataLavoro.h"
#include "shell/Guardia.h"
#include "shell/SceltaAzienda.h"
#include "store/Dialog.h"
#include "store/Lookup.h"
#include "store/NuovoAnno.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TdmGenerale.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace ui {

namespace {

// Set by the constructor and cleared by the destructor. A second TfrmMain would overwrite it.
TfrmMain* g_main = nullptr;

}  // namespace

TfrmMain* frmMain() { return g_main; }

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this)), timer1_(new QTimer(this))
{
    // Set before any part is built, so frmMain() already returns this window while the constructor
    // wires things up.
    g_main = this;
    setObjectName(QStringLiteral("frmMain"));
    setCentralWidget(mdi_);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mdi_->setBackground(QColor(0x5a, 0x6b, 0x7c));
    resize(1024, 700);
    // centred, or at the top-left corner of a small screen
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // A screen whose available height is 800 or less gets the window at its top-left corner.
        // On taller screens, center minus the window's own centre gives the top-left point that
        // centres the 1024x700 frame.
        if (area.height() <= 800)
            move(area.topLeft());
        else
            move(area.center() - rect().center());
    }

    menu_ = new MenuComandi(
        menuBar(), [this](const shell::VoceComando& v) { esegui([&] { eseguiComando(v); }); }, this);
    // The callbacks are activation, leaving a window, following a window when the toolbar already
    // follows it, and finishing the edit plus the guard. barra_ is created just below, but these
    // lambdas read the member only when they are called.
    finestre_ = new GestoreFinestre(mdi_,
                                    {
                                        [this](TfrmMDIChild* w) { attivazione(w); },
                                        [this](TfrmMDIChild* w) { barra_->lascia(w); },
                                        [this](TfrmMDIChild* w) {
                                            if (barra_->segue(w))
                                                barra_->segui(w);
                                        },
                                        [this] {
                                            TfrmMDIChild::ConfermaEdit(finestraAttiva());
                                            shell::Guardia::Verifica();
                                        },
                                    },
                                    this);
    barra_ = new BarraStrumenti(this, [this] { return finestraAttiva(); }, [this] { esegui([&] { EsciExecute(); }); });
    stato_ = new BarraStato(statusBar(), [this](const QString& procedura) { doppioClicStato(procedura); }, this);
    // Commands named by the insert-from-list helper run only when the table knows the name and it
    // is registered. Unknown names are dropped silently.
    inserimento_ = new InserimentoDaLista(
        {
            [this] { return finestraAttiva(); },
            [this](TfrmMDIChild* w) { return chiudiFinestra(w); },
            [this](const QString& comando) {
                if (const shell::VoceComando* voce = shell::voceComando(comando); voce && registrato(*voce))
                    eseguiComando(*voce);
            },
        },
        this);
    tasti_ = new TastiFinestre(this, [this] { return finestraAttiva(); });

    RefreshCaption();
    sbloccaMenu(false);
    // Loaded after the menu exists, from the program folder held in the store context.
    menu_->caricaShortCut(store::contesto().CartellaProgramma + QStringLiteral("ShortCut.ini"));
    // One-shot: armaAvvio starts it, and Timer1Timer stops it again before it does anything.
    timer1_->setSingleShot(true);
    connect(timer1_, &QTimer::timeout, this, &TfrmMain::Timer1Timer);

    ApriDatiAzienda = [this] { esegui([&] { apriFinestra(QStringLiteral("frmAzienda")); }); };
    AvviaAzienda = [] {
        shell::AggiornaAzienda();
        shell::AggiornaDataLavoro();
    };
    // no backup drive until the backup tools exist
    unitaBackup = [] { return false; };
    fineProgramma = [] { QCoreApplication::quit(); };

    // lista_ owns the presenter and the store holds only the raw pointer. The destructor clears
    // that pointer before lista_ is destroyed after the destructor body.
    lista_ = creaPresentatoreLista();
    store::setListPresenter(lista_.get());
    store::politica().hooks.reactivateWindow = [this] { riattivaFinestra(); };

    // Registration comes last because every registra call goes into menu_, which must already
    // exist.
    collegaVistaAzienda();
    registraProcedureShell();
    registraFinestreBase();
    registraFinestreContabili(*this);
    registraPagam(*this);
}

TfrmMain::~TfrmMain()
{
    // The window keys go before the task windows are destroyed.
    delete tasti_;
    tasti_ = nullptr;
    // task windows go first, while the main window they report to still
    // exists
    finestre_->distruggiTutte();
    // the article windows' hooks reach this window
    TfrmArticoG::aperturaArticolo() = nullptr;
    TfrmArtico::aperturaFornitore() = nullptr;
    delete inserimento_;
    inserimento_ = nullptr;
    // Each global hook set by the constructor is reset, so the store and shell never call into a
    // destroyed window.
    store::politica().hooks.reactivateWindow = nullptr;
    store::setListPresenter(nullptr);
    shell::vistaAzienda() = {};
    g_main = nullptr;
}

// ---------------------------------------------------------------------------
// Menu, status bar and caption

void TfrmMain::sbloccaMenu(bool loggato)
{
    menu_->sbloccaMenu(loggato);
    barra_->barra()->setEnabled(loggato);
    // The operator panel is blanked when nobody is logged in.
    stato_->mostraOperatore(loggato ? store::contesto().UtenteCorrente : QString());
}

void TfrmMain::spegniComandiAzienda(bool spenti) { menu_->spegniComandiAzienda(spenti); }

void TfrmMain::RefreshCaption() { setWindowTitle(shell::titoloFinestra()); }

QLabel* TfrmMain::pannello(int indice) const { return stato_->pannello(indice); }

int TfrmMain::GetPanel(int x) const { return stato_->GetPanel(x); }

void TfrmMain::collegaVistaAzienda()
{
    shell::VistaAzienda& v = shell::vistaAzienda();
    // Through the QPointer, each shell callback does nothing once the window is gone. listaAziende
    // still receives self even when it has become null.
    QPointer<TfrmMain> self(this);
    v.abilitaMenuAzienda = [self](bool enabled) {
        if (self)
            self->spegniComandiAzienda(!enabled);
    };
    v.mostraAzienda = [self](const QString& ragione) {
        if (self)
            self->stato_->mostraAzienda(ragione);
    };
    v.mostraDataLavoro = [self](QDate data) {
        if (self)
            self->stato_->mostraDataLavoro(data);
    };
    v.aggiornaTitolo = [self] {
        if (self)
            self->RefreshCaption();
    };
    v.listaAziende = [self](const QString& corrente) { return TfrmListaAziende::ListaGenerica(self, corrente); };
    v.apriDatiAzienda = [self] {
        if (self && self->ApriDatiAzienda)
            self->ApriDatiAzienda();
    };
}

// A double-click on a status panel runs its command, through the same guard.
void TfrmMain::doppioClicStato(const QString& procedura)
{
    // The toolbar is disabled until login, so double-clicks are ignored before that.
    if (!barra_->barra()->isEnabled())
        return;
    // Linear search: the first table entry with that procedure name runs, and an unknown name does
    // nothing.
    for (const shell::VoceComando& v : shell::tabellaComandi())
        if (v.procedura == procedura) {
            esegui([&] { eseguiComando(v); });
            return;
        }
}

// ---------------------------------------------------------------------------
// Commands

void TfrmMain::registraFinestra(const QString& nome, CreaFinestra crea) { menu_->registraFinestra(nome, std::move(crea)); }

void TfrmMain::registraProcedura(const QString& nome, std::function<void()> procedura)
{
    menu_->registraProcedura(nome, std::move(procedura));
}

bool TfrmMain::registrato(const shell::VoceComando& voce) const { return menu_->registrato(voce); }

QAction* TfrmMain::azioneComando(const QString& nomeVoce) const { return menu_->azione(nomeVoce); }

void TfrmMain::eseguiComando(const shell::VoceComando& voce)
{
    // An unregistered command is ignored without a message.
    if (!registrato(voce))
        return;
    // "&Termina programma" closes the window that holds the unfinished work;
    // every other command first wants it finished
    if (voce.procedura != QLatin1String("Esci")) {
        TfrmMDIChild::ConfermaEdit(finestraAttiva());
        shell::Guardia::Verifica();
    }
    // An item naming a window opens it and never runs a procedure. The item's genere, tipoDoc and
    // modo go to the window as parameters.
    if (!voce.finestra.isEmpty()) {
        apriFinestra(voce.finestra, {voce.genere, voce.tipoDoc, voce.modo});
        return;
    }
    if (const auto procedura = menu_->procedura(voce.procedura))
        procedura();
}

void TfrmMain::SalvaExecute() { barra_->salva(); }

void TfrmMain::registraProcedureShell()
{
    registraProcedura(QStringLiteral("CambioDataLavoro"), [this] { CambioDataLavoroExecute(false); });
    registraProcedura(QStringLiteral("CambioAnnualita"), [this] { CambioDataLavoroExecute(true); });
    registraProcedura(QStringLiteral("SceltaAzienda"), [] { shell::SceltaAziendaExecute(); });
    registraProcedura(QStringLiteral("CambioPassword"), [this] {
        // Without a connected general database the command does nothing.
        if (store::TdmGenerale* dm = store::dmGenerale(); dm && dm->isConnected()) {
            TfrmPassword dialog(*dm, this);
            dialog.exec();
        }
    });
    registraProcedura(QStringLiteral("CreaDBNuovoAnno"), [this] {
        store::TdmAnno* anno = store::dmAnno();
        store::TdmAzienda* azienda = store::dmAzienda();
        // a new year needs an open company
        if (!anno || !azienda || !azienda->isConnected())
            return;
        store::CreaDBNuovoAnno(*anno);
        riattivaFinestra();
    });
    registraProcedura(QStringLiteral("HotlineTelefonica"), [] {
        store::showMessage(QStringLiteral("Chiamare l'assistenza telefonica al numero: ") + store::contesto().AssistTel);
    });
    registraProcedura(QStringLiteral("Esci"), [this] { EsciExecute(); });
}

void TfrmMain::registraFinestreBase()
{
    // Each factory returns nullptr when its database is missing or disconnected.
    auto generale = []() -> store::TdmGenerale* {
        store::TdmGenerale* dm = store::dmGenerale();
        return dm && dm->isConnected() ? dm : nullptr;
    };
    registraFinestra(QStringLiteral("frmAzienda"), [generale]() -> TfrmMDIChild* {
        store::TdmGenerale* dm = generale();
        return dm ? new TfrmAzienda(*dm) : nullptr;
    });
    registraFinestra(QStringLiteral("frmOperatori"), [generale]() -> TfrmMDIChild* {
        store::TdmGenerale* dm = generale();
        return dm ? new TfrmOperatori(*dm) : nullptr;
    });
    registraFinestra(QStringLiteral("frmDomini"), [generale]() -> TfrmMDIChild* {
        store::TdmGenerale* dm = generale();
        return dm ? new TfrmDomini(*dm) : nullptr;
    });
    registraFinestra(QStringLiteral("frmStampanti"), [generale]() -> TfrmMDIChild* {
        store::TdmGenerale* dm = generale();
        return dm ? new TfrmStampanti(*dm) : nullptr;
    });
    registraFinestra(QStringLiteral("frmAnagraf"), []() -> TfrmMDIChild* {
        store::TdmAnno* dm = store::dmAnno();
        parties::Anagrafica* registro = parties::anagrafica();
        // The registry window needs the year database connected as well as the parties registry.
        return dm && dm->isConnected() && registro ? new TfrmAnagraf(*registro) : nullptr;
    });
    registraFinestreVendite();
    registraFinestra(QStringLiteral("frmModelli"), []() -> TfrmMDIChild* {
        store::TdmAzienda* dm = store::dmAzienda();
        return dm && dm->isConnected() ? new TfrmModelli(*dm) : nullptr;
    });
}

void TfrmMain::registraFinestreVendite()
{
    auto anno = []() -> store::TdmAnno* {
        store::TdmAnno* dm = store::dmAnno();
        return dm && dm->isConnected() ? dm : nullptr;
    };
    registraFinestra(QStringLiteral("frmTipiDoc"), [anno]() -> TfrmMDIChild* {
        sales::TipiDocumento* tipi = sales::tipiDocumento();
        return anno() && tipi ? new TfrmTipiDoc(*tipi) : nullptr;
    });
    registraFinestra(QStringLiteral("frmNumeratori"), [anno]() -> TfrmMDIChild* {
        store::TdmAnno* dm = anno();
        return dm ? new TfrmNumeratori(*dm) : nullptr;
    });
    registraFinestra(QStringLiteral("frmArtico"), [anno]() -> TfrmMDIChild* {
        sales::Articoli* a = sales::articoli();
        return anno() && a ? new TfrmArtico(*a) : nullptr;
    });
    registraFinestra(QStringLiteral("frmArticoG"), [anno]() -> TfrmMDIChild* {
        sales::Articoli* a = sales::articoli();
        return anno() && a ? new TfrmArticoG(*a) : nullptr;
    });
    registraFinestra(QStringLiteral("frmSettori"), [anno]() -> TfrmMDIChild* {
        sales::Articoli* a = sales::articoli();
        return anno() && a ? new TfrmSettori(*a) : nullptr;
    });
    // Both article hooks capture this window, which is why the destructor resets them.
    TfrmArticoG::aperturaArticolo() = [this] { apriFinestra(QStringLiteral("frmArtico")); };
    TfrmArtico::aperturaFornitore() = [this](const QString& codice) {
        // The registry opens with mode "F". When a code is given, the window found by name then
        // shows that supplier. An empty code only opens the window.
        apriFinestra(QStringLiteral("frmAnagraf"), {QString(), QString(), QStringLiteral("F")});
        if (auto* registro = qobject_cast<TfrmAnagraf*>(GetMDIForm(QStringLiteral("frmAnagraf"))); registro && !codice.isEmpty())
            registro->MostraParte(parties::Ruolo::Fornitore, codice);
    };
}

// ---------------------------------------------------------------------------
// Task windows

TfrmMDIChild* TfrmMain::GetMDIForm(const QString& nome) const { return finestre_->GetMDIForm(nome); }

QList<TfrmMDIChild*> TfrmMain::finestre() const { return finestre_->finestre(); }

// The null check lets callbacks ask for the active window when the manager does not exist.
TfrmMDIChild* TfrmMain::finestraAttiva() const { return finestre_ ? finestre_->attiva() : nullptr; }

bool TfrmMain::ActivateMDI(const QString& nome) { return finestre_->ActivateMDI(nome); }

void TfrmMain::apriFinestra(const QString& nome, const ParametriComando& p)
{
    finestre_->apri(nome, p, menu_->creatore(nome));
}

void TfrmMain::HideTitlebar(QMdiSubWindow* sub) { GestoreFinestre::HideTitlebar(sub); }

void TfrmMain::mostraFinestra(TfrmMDIChild* finestra) { finestre_->mostra(finestra); }

void TfrmMain::SetActiveMDI() { finestre_->SetActiveMDI(this); }

bool TfrmMain::chiudiFinestra(TfrmMDIChild* finestra) { return finestre_->chiudi(finestra); }

void TfrmMain::riattivaFinestra() { finestre_->riattiva(); }

// A window became active: the toolbar follows it, it re-reads, and the
// insert-from-list mode goes on with it.
void TfrmMain::attivazione(TfrmMDIChild* finestra)
{
    // The activation may destroy the window, so the insert-from-list step runs only if the
    // QPointer still holds it.
    QPointer<TfrmMDIChild> w(finestra);
    barra_->segui(finestra);
    esegui([&] { finestra->attivata(); });
    if (w)
        esegui([&] { inserimento_->attivata(w); });
}

void TfrmMain::finestraDistrutta(TfrmMDIChild* finestra)
{
    if (finestre_)
        finestre_->distrutta(finestra);
    // inserimento_ is nulled in the destructor, so windows destroyed later skip it.
    if (inserimento_)
        inserimento_->distrutta(finestra);
}

void TfrmMain::navigatore(Navigatore pulsante) { barra_->navigatore(pulsante); }

// ---------------------------------------------------------------------------
// Ending, working date, list search

void TfrmMain::termina()
{
    // Set before fineProgramma so that the closeEvent that follows is accepted.
    terminato_ = true;
    if (fineProgramma)
        fineProgramma();
}

void TfrmMain::EsciExecute()
{
    TfrmMDIChild::ConfermaEdit(finestraAttiva());
    // The store policy can veto leaving; in that case nothing else happens.
    if (!store::politica().CanClose())
        return;
    const QList<TfrmMDIChild*> aperte = finestre();
    // While task windows are open, each call closes one (the active window, else the first) and
    // returns. Ending the program therefore takes one call per open window plus one more.
    if (!aperte.isEmpty()) {
        TfrmMDIChild* w = finestraAttiva();
        chiudiFinestra(w ? w : aperte.first());
        SetActiveMDI();
        return;
    }
    if (unitaBackup && unitaBackup()) {
        // No is the default button. Any answer other than Yes or No, such as Cancel, returns
        // without ending.
        switch (store::askYesNoCancel(QStringLiteral("Vuoi effettuare il backup prima di uscire?"), QStringLiteral("Uscita"),
                                      store::DialogIcon::Question, store::DialogButton::No)) {
        case store::DialogButton::Yes:
            if (backupPrimaDiUscire)
                backupPrimaDiUscire();
            termina();
            return;
        case store::DialogButton::No: termina(); return;
        default: return;
        }
    }
    termina();
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (terminato_) {
        event->accept();
        return;
    }
    // the close button is "&Termina programma"
    event->ignore();
    esegui([&] { EsciExecute(); });
}

void TfrmMain::CambioDataLavoroExecute(bool focusAnno)
{
    if (!shell::puoCambiareDataLavoro())
        return;
    TfrmScelta dialog(focusAnno, this);
    dialog.exec();
    riattivaFinestra();
}

bool TfrmMain::ListSearch(store::Field& field)
{
    // The active window re-reads whether or not a row was chosen.
    const bool scelto = cercaInLista(field);
    riattivaFinestra();
    return scelto;
}

// ---------------------------------------------------------------------------
// Start

void TfrmMain::armaAvvio(int msec) { timer1_->start(msec); }

// The client area stays black while nobody has logged in.
void TfrmMain::copriAreaClient(bool covered)
{
    // Uncovering deletes the panel; a later cover builds a new one.
    if (!covered) {
        delete pannelloNero_;
        pannelloNero_ = nullptr;
        return;
    }
    if (!pannelloNero_) {
        pannelloNero_ = new QWidget(this);
        pannelloNero_->setObjectName(QStringLiteral("pannelloNero"));
        pannelloNero_->setStyleSheet(QStringLiteral("background-color: black;"));
        pannelloNero_->setAttribute(Qt::WA_StyledBackground);
    }
    // The geometry is taken again on every call, so the panel follows the current size of the
    // central widget. raise puts it above the MDI area.
    pannelloNero_->setGeometry(centralWidget()->geometry());
    pannelloNero_->show();
    pannelloNero_->raise();
}

void TfrmMain::Timer1Timer()
{
    timer1_->stop();
    store::TdmGenerale* dm = store::dmGenerale();
    shell::Avvio avvio;
    avvio.copriArea = [this](bool coperta) { copriAreaClient(coperta); };
    avvio.primaPasswordAdmin = [this, dm] {
        TfrmPasswordAdmin first(*dm, this);
        return first.exec() == QDialog::Accepted;
    };
    avvio.login = [this, dm] {
        TfrmLogin login(*dm, this);
        login.adjustSize();
        // Centres the login over the main window. For example, a 1024x700 frame at (0,0) and a
        // 300x200 login give (362,250).
        login.move(geometry().left() + (width() - login.width()) / 2, geometry().top() + (height() - login.height()) / 2);
        return login.exec() == QDialog::Accepted;
    };
    avvio.termina = [this] { termina(); };
    avvio.sbloccaMenu = [this] { sbloccaMenu(true); };
    // The hook runs inside esegui only when one is set.
    avvio.avviaAzienda = [this] {
        if (AvviaAzienda)
            esegui(AvviaAzienda);
    };
    avvio.apriDatiAzienda = [this] {
        if (ApriDatiAzienda)
            ApriDatiAzienda();
    };
    avvio.Esegui(dm);
}

}  // namespace ui
