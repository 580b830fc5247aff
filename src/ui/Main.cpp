#include "ui/Main.h"
#include "ui/Azienda.h"
#include "ui/Azione.h"
#include "ui/CampiDati.h"
#include "ui/Domini.h"
#include "ui/Lista.h"
#include "ui/ListaAziende.h"
#include "ui/Login.h"
#include "ui/Modelli.h"
#include "ui/Operatori.h"
#include "ui/Password.h"
#include "ui/Scelta.h"
#include "ui/Stampanti.h"

#include "shell/CommandTable.h"
#include "shell/DataLavoro.h"
#include "shell/Guardia.h"
#include "shell/Login.h"
#include "shell/SceltaAzienda.h"
#include "shell/ShortCut.h"
#include "store/Dataset.h"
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
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace ui {

namespace {

TfrmMain* g_main = nullptr;

QMdiSubWindow* subDi(TfrmMDIChild* finestra)
{
    return finestra ? qobject_cast<QMdiSubWindow*>(finestra->parentWidget()) : nullptr;
}

QString chiave(const QString& nome) { return nome.toLower(); }

}  // namespace

TfrmMain* frmMain() { return g_main; }

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this)), timer1_(new QTimer(this))
{
    g_main = this;
    setObjectName(QStringLiteral("frmMain"));
    setCentralWidget(mdi_);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mdi_->setBackground(QColor(0x5a, 0x6b, 0x7c));
    mdi_->installEventFilter(this);
    resize(1024, 700);
    // centred, or at the top-left corner of a small screen
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        if (area.height() <= 800)
            move(area.topLeft());
        else
            move(area.center() - rect().center());
    }

    costruisciMenu();
    costruisciBarra();
    costruisciStato();
    RefreshCaption();
    abilitaMenu(false);
    caricaShortCut();
    timer1_->setSingleShot(true);
    connect(timer1_, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &TfrmMain::subWindowAttivata);
    qApp->installEventFilter(this);

    ApriDatiAzienda = [this] { esegui([&] { apriFinestra(QStringLiteral("frmAzienda")); }); };
    AvviaAzienda = [] {
        shell::AggiornaAzienda();
        shell::AggiornaDataLavoro();
    };
    // no backup drive until the backup tools exist
    unitaBackup = [] { return false; };
    fineProgramma = [] { QCoreApplication::quit(); };

    lista_ = creaPresentatoreLista();
    store::setListPresenter(lista_.get());
    store::setNewRecordRunner([this](const QString& comando) { nuovoDaLista(comando); });
    store::TransactionPolicy::Hooks& hooks = store::politica().hooks;
    hooks.saveFromList = [this] { salvaDaLista(); };
    hooks.cancelFromList = [this] { annullaDaLista(); };
    hooks.reactivateWindow = [this] { riattivaFinestra(); };

    collegaVistaAzienda();
    registraProcedureShell();
    registraFinestreBase();
}

TfrmMain::~TfrmMain()
{
    distruggendo_ = true;
    qApp->removeEventFilter(this);
    // task windows go first, while the main window they report to still
    // exists
    qDeleteAll(mdi_->subWindowList());
    store::TransactionPolicy::Hooks& hooks = store::politica().hooks;
    hooks.saveFromList = nullptr;
    hooks.cancelFromList = nullptr;
    hooks.reactivateWindow = nullptr;
    store::setNewRecordRunner({});
    store::setListPresenter(nullptr);
    shell::vistaAzienda() = {};
    g_main = nullptr;
}

// ---------------------------------------------------------------------------
// Menu, toolbar and status bar

void TfrmMain::costruisciMenu()
{
    QHash<QString, QMenu*> menu;
    auto nomeSottomenu = [](const QStringList& percorso) {
        for (const shell::Sottomenu& s : shell::sottomenuComandi())
            if (s.percorso == percorso)
                return s.nome;
        return QString();
    };
    for (const shell::VoceComando& v : shell::tabellaComandi()) {
        QMenu* dove = nullptr;
        for (qsizetype n = 1; n <= v.menu.size(); ++n) {
            const QStringList percorso = v.menu.mid(0, n);
            const QString k = percorso.join(QChar(0x1f));
            QMenu*& m = menu[k];
            if (!m) {
                m = dove ? dove->addMenu(percorso.last()) : menuBar()->addMenu(percorso.last());
                m->setObjectName(QStringLiteral("mnu") + nomeSottomenu(percorso));
                m->menuAction()->setObjectName(nomeSottomenu(percorso));
                if (n == 1 && percorso.last() == QLatin1String("&Uscita"))
                    uscita_ = m;
            }
            dove = m;
        }
        QAction* a = dove->addAction(v.caption);
        a->setObjectName(v.nome);
        if (v.tipo != shell::VoceComando::Tipo::Comando) {
            a->setEnabled(false);
            continue;
        }
        const shell::VoceComando* voce = &v;
        connect(a, &QAction::triggered, this, [this, voce] { esegui([&] { eseguiComando(*voce); }); });
        comandi_.emplace_back(a, voce);
    }
    aggiornaComandi();
}

QAction* TfrmMain::azione(const char* name, const QString& text, const QString& hint)
{
    QAction* a = barra_->addAction(text);
    a->setObjectName(QLatin1String(name));
    if (!hint.isEmpty())
        a->setToolTip(hint);
    return a;
}

void TfrmMain::costruisciBarra()
{
    barra_ = addToolBar(QStringLiteral("Comandi"));
    barra_->setObjectName(QStringLiteral("tbComandi"));
    barra_->setMovable(false);
    barra_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QStyle* st = style();

    export_ = azione("actExport", QStringLiteral("&Export"), QStringLiteral("Esporta i dati in un foglio di calcolo"));
    export_->setIcon(st->standardIcon(QStyle::SP_FileDialogDetailedView));
    QAction* esci = azione("actEsci", QStringLiteral("Esci"), QStringLiteral("Chiude la schermata attiva o termina il programma"));
    esci->setIcon(st->standardIcon(QStyle::SP_DialogCloseButton));
    QAction* lista = azione("actLista", QStringLiteral("Lista (F3)"), QStringLiteral("Lista valori del campo [F3]"));
    lista->setIcon(st->standardIcon(QStyle::SP_FileDialogContentsView));
    barra_->addSeparator();
    salva_ = azione("actSalva", QStringLiteral("&Salva"), QStringLiteral("Memorizza le modifiche nel database [F10]"));
    salva_->setIcon(st->standardIcon(QStyle::SP_DialogSaveButton));
    salva_->setShortcut(QKeySequence(Qt::Key_F10));
    annulla_ = azione("actAnnulla", QStringLiteral("&Annulla"), QStringLiteral("Annulla le modifiche nel database"));
    annulla_->setIcon(st->standardIcon(QStyle::SP_DialogDiscardButton));
    QAction* aggiorna = azione("actAggiorna", QStringLiteral("A&ggiorna"), QStringLiteral("Rilegge i dati dal database"));
    aggiorna->setIcon(st->standardIcon(QStyle::SP_BrowserReload));
    barra_->addSeparator();
    stampa_ = azione("actStampa", QStringLiteral("S&tampa"), QStringLiteral("Stampa (tasto destro: altre stampe)"));
    stampa_->setIcon(st->standardIcon(QStyle::SP_FileIcon));
    grid_ = azione("actGrid", QStringLiteral("Grid [F4]"), QStringLiteral("Passa da tabella a singolo record e viceversa [F4]"));
    grid_->setIcon(st->standardIcon(QStyle::SP_FileDialogListView));
    grid_->setShortcut(QKeySequence(Qt::Key_F4));
    barra_->addSeparator();

    const std::tuple<Navigatore, const char*, const char*, const char*> pulsanti[] = {
        {Navigatore::Primo, "actPrimo", "|\u25C0", "Primo record"},
        {Navigatore::Precedente, "actPrecedente", "\u25C0", "Record precedente"},
        {Navigatore::Successivo, "actSuccessivo", "\u25B6", "Record successivo"},
        {Navigatore::Ultimo, "actUltimo", "\u25B6|", "Ultimo record"},
        {Navigatore::Nuovo, "actNuovo", "+", "Nuovo [Ctrl+Ins]"},
        {Navigatore::Cancella, "actCancella", "\u2212", "Cancella [Ctrl+Canc]"},
        {Navigatore::Conferma, "actConferma", "\u2713", "Conferma il record"},
        {Navigatore::Annulla, "actAnnullaRecord", "\u2717", "Annulla le modifiche al record"},
    };
    for (const auto& [pulsante, name, testo, hint] : pulsanti) {
        QAction* a = azione(name, QString::fromUtf8(testo), QString::fromUtf8(hint));
        navigatore_[pulsante] = a;
        const Navigatore p = pulsante;
        connect(a, &QAction::triggered, this, [this, p] { navigatore(p); });
    }

    connect(export_, &QAction::triggered, this, [this] {
        esegui([&] {
            TfrmMDIChild* w = finestraAttiva();
            if (store::Dataset* ds = w ? w->datasetPrincipale() : nullptr)
                esportaDataset(*ds, w->objectName().mid(3));
        });
    });
    connect(esci, &QAction::triggered, this, [this] { esegui([&] { EsciExecute(); }); });
    connect(lista, &QAction::triggered, this, [this] {
        TfrmMDIChild* w = finestraAttiva();
        QWidget* focus = QApplication::focusWidget();
        if (!w || !focus || !w->isAncestorOf(focus))
            return;
        QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        QApplication::sendEvent(focus, &f3);
    });
    connect(salva_, &QAction::triggered, this, &TfrmMain::SalvaExecute);
    connect(annulla_, &QAction::triggered, this, [this] {
        if (TfrmMDIChild* w = finestraAttiva())
            w->ScartaEditor();
        esegui([] { store::politica().Annulla(); });
    });
    connect(aggiorna, &QAction::triggered, this, [] { esegui([] { store::politica().Aggiorna(); }); });
    connect(stampa_, &QAction::triggered, this, [this] {
        if (TfrmMDIChild* w = finestraAttiva(); w && w->stampa)
            esegui(w->stampa);
    });
    connect(grid_, &QAction::triggered, this, [this] {
        if (TfrmMDIChild* w = finestraAttiva(); w && w->cambiaVista)
            esegui(w->cambiaVista);
    });

    // the other prints, on the right button of "S&tampa": those of the
    // document entry window work only there
    menuStampa_ = new QMenu(this);
    menuStampa_->setObjectName(QStringLiteral("mnuStampa"));
    QAction* corrente = menuStampa_->addAction(QStringLiteral("Stampa solo documento corrente"));
    connect(corrente, &QAction::triggered, stampa_, &QAction::trigger);
    QAction* tutti = menuStampa_->addAction(QStringLiteral("Stampa tutti i documenti da stampare"));
    QAction* anteprima = menuStampa_->addAction(QStringLiteral("Anteprima modificabile"));
    QAction* pdf = menuStampa_->addAction(QStringLiteral("Apri in PDF"));
    QAction* mail = menuStampa_->addAction(QStringLiteral("Invia PDF per E-MAIL"));
    connect(menuStampa_, &QMenu::aboutToShow, this, [this, corrente, tutti, anteprima, pdf, mail] {
        TfrmMDIChild* w = finestraAttiva();
        const bool documento = w && w->objectName().compare(QLatin1String("frmFATgen"), Qt::CaseInsensitive) == 0;
        const QString genere = w ? w->parametri().genere : QString();
        corrente->setEnabled(stampa_->isEnabled());
        for (QAction* a : {tutti, pdf, mail})
            a->setEnabled(documento);
        anteprima->setEnabled(documento && (genere == QLatin1String("B") || genere == QLatin1String("P")));
    });
    if (QWidget* pulsante = barra_->widgetForAction(stampa_)) {
        pulsante->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(pulsante, &QWidget::customContextMenuRequested, this, [this, pulsante](const QPoint& pos) {
            if (stampa_->isEnabled())
                menuStampa_->exec(pulsante->mapToGlobal(pos));
        });
    }

    const bool pendenti = store::politica().saveEnabled();
    salva_->setEnabled(pendenti);
    annulla_->setEnabled(pendenti);
    // the policy outlives any window
    store::politica().enabledChanged.connect([self = QPointer<TfrmMain>(this)](bool enabled) {
        if (!self)
            return;
        self->salva_->setEnabled(enabled);
        self->annulla_->setEnabled(enabled);
    });
    scollega(nullptr);
}

// Panel 0: the company (double-click: company choice); panel 1 free;
// panel 2: the working date (double-click: working-date dialog), reaching
// to the right edge.
void TfrmMain::costruisciStato()
{
    const char* const nomi[] = {"pannelloAzienda", "pannello1", "pannelloDataLavoro"};
    for (int i = 0; i < 3; ++i) {
        auto* p = new QLabel(this);
        p->setObjectName(QLatin1String(nomi[i]));
        pannelli_[i] = p;
    }
    pannelli_[0]->setFixedWidth(400);
    pannelli_[0]->setAlignment(Qt::AlignCenter);
    pannelli_[1]->setFixedWidth(230);
    pannelli_[1]->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pannelli_[2]->setMinimumWidth(50);
    pannelli_[2]->setAlignment(Qt::AlignCenter);
    statusBar()->addWidget(pannelli_[0]);
    statusBar()->addWidget(pannelli_[1]);
    statusBar()->addWidget(pannelli_[2], 1);
    for (QLabel* p : pannelli_)
        p->installEventFilter(this);
    statusBar()->installEventFilter(this);
}

int TfrmMain::GetPanel(int x) const
{
    for (int i = 0; i < 3; ++i)
        if (x <= pannelli_[i]->geometry().right())
            return i;
    return 2;
}

void TfrmMain::collegaVistaAzienda()
{
    shell::VistaAzienda& v = shell::vistaAzienda();
    QPointer<TfrmMain> self(this);
    v.abilitaMenuAzienda = [self](bool enabled) {
        if (self)
            self->AbilitaMenu(!enabled);
    };
    v.mostraAzienda = [self](const QString& ragione) {
        if (self)
            self->pannelli_[0]->setText(QStringLiteral("Azienda: ") + ragione);
    };
    v.mostraDataLavoro = [self](QDate data) {
        if (self)
            self->pannelli_[2]->setText(QStringLiteral("Data di lavoro: ")
                                        + QLocale(QLocale::Italian).toString(data, QStringLiteral("dddd, dd MMMM yyyy")));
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

void TfrmMain::caricaShortCut()
{
    const auto tasti = shell::leggiShortCut(store::contesto().CartellaProgramma + QStringLiteral("ShortCut.ini"));
    if (tasti.isEmpty())
        return;
    for (QAction* a : menuBar()->findChildren<QAction*>()) {
        const auto it = tasti.find(a->objectName().toLower());
        if (!a->objectName().isEmpty() && it != tasti.end())
            a->setShortcut(QKeySequence(it.value()));
    }
}

void TfrmMain::RefreshCaption() { setWindowTitle(shell::titoloFinestra()); }

QLabel* TfrmMain::pannello(int indice) const { return pannelli_[indice]; }

void TfrmMain::abilitaMenu(bool enabled)
{
    for (QAction* a : menuBar()->actions())
        a->setEnabled(enabled || (uscita_ && a == uscita_->menuAction()));
    barra_->setEnabled(enabled);
}

void TfrmMain::AbilitaMenu(bool off)
{
    aziendaSpenta_ = off;
    aggiornaComandi();
}

// ---------------------------------------------------------------------------
// Commands

void TfrmMain::registraFinestra(const QString& nome, CreaFinestra crea)
{
    finestreRegistrate_.insert(chiave(nome), std::move(crea));
    aggiornaComandi();
}

void TfrmMain::registraProcedura(const QString& nome, std::function<void()> procedura)
{
    procedure_.insert(chiave(nome), std::move(procedura));
    aggiornaComandi();
}

bool TfrmMain::registrato(const shell::VoceComando& voce) const
{
    if (voce.tipo != shell::VoceComando::Tipo::Comando)
        return false;
    return voce.finestra.isEmpty() ? procedure_.contains(chiave(voce.procedura))
                                   : finestreRegistrate_.contains(chiave(voce.finestra));
}

void TfrmMain::aggiornaComandi()
{
    for (const auto& [a, voce] : comandi_)
        a->setEnabled(registrato(*voce) && !(voce->aziendale && aziendaSpenta_));
}

QAction* TfrmMain::azioneComando(const QString& nomeVoce) const
{
    for (QAction* a : menuBar()->findChildren<QAction*>())
        if (a->objectName().compare(nomeVoce, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

void TfrmMain::ConfermaEdit()
{
    TfrmMDIChild* w = finestraAttiva();
    if (w ? !w->ConfermaEditor() : !confermaCampoAttivo())
        store::abortSilently();
}

void TfrmMain::SalvaExecute()
{
    esegui([this] {
        // what the focused field still holds is part of what is saved
        ConfermaEdit();
        if (store::politica().saveEnabled())
            store::politica().Salva();
    });
}

void TfrmMain::eseguiComando(const shell::VoceComando& voce)
{
    if (!registrato(voce))
        return;
    // "&Termina programma" closes the window that holds the unfinished work;
    // every other command first wants it finished
    if (voce.procedura != QLatin1String("Esci")) {
        ConfermaEdit();
        shell::Guardia::Verifica();
    }
    if (!voce.finestra.isEmpty()) {
        apriFinestra(voce.finestra, {voce.genere, voce.tipoDoc, voce.modo});
        return;
    }
    const auto procedura = procedure_.value(chiave(voce.procedura));
    if (procedura)
        procedura();
}

void TfrmMain::registraProcedureShell()
{
    registraProcedura(QStringLiteral("CambioDataLavoro"), [this] { CambioDataLavoroExecute(false); });
    registraProcedura(QStringLiteral("CambioAnnualita"), [this] { CambioDataLavoroExecute(true); });
    registraProcedura(QStringLiteral("SceltaAzienda"), [] { shell::SceltaAziendaExecute(); });
    registraProcedura(QStringLiteral("CambioPassword"), [this] {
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
    registraFinestra(QStringLiteral("frmModelli"), []() -> TfrmMDIChild* {
        store::TdmAzienda* dm = store::dmAzienda();
        return dm && dm->isConnected() ? new TfrmModelli(*dm) : nullptr;
    });
}

// ---------------------------------------------------------------------------
// Task windows

TfrmMDIChild* TfrmMain::GetMDIForm(const QString& nome) const
{
    for (TfrmMDIChild* w : finestre())
        if (w->objectName().compare(nome, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

QList<TfrmMDIChild*> TfrmMain::finestre() const
{
    QList<TfrmMDIChild*> out;
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (auto* w = qobject_cast<TfrmMDIChild*>(sub->widget()); w && std::find(ordine_.begin(), ordine_.end(), w) != ordine_.end())
            out << w;
    return out;
}

TfrmMDIChild* TfrmMain::finestraAttiva() const
{
    for (auto it = ordine_.rbegin(); it != ordine_.rend(); ++it)
        if (*it)
            return *it;
    return nullptr;
}

void TfrmMain::verificaApertura()
{
    ConfermaEdit();
    shell::Guardia::Verifica();
}

bool TfrmMain::ActivateMDI(const QString& nome)
{
    verificaApertura();
    TfrmMDIChild* finestra = GetMDIForm(nome);
    if (!finestra)
        return false;
    attiva(finestra, true);
    SetActiveMDI();
    return true;
}

void TfrmMain::apriFinestra(const QString& nome, const ParametriComando& p)
{
    verificaApertura();
    if (TfrmMDIChild* finestra = GetMDIForm(nome)) {
        finestra->impostaParametri(p);
        attiva(finestra, true);
        SetActiveMDI();
        return;
    }
    const CreaFinestra crea = finestreRegistrate_.value(chiave(nome));
    TfrmMDIChild* finestra = crea ? crea() : nullptr;
    if (!finestra)
        return;
    finestra->impostaParametri(p);
    mostraFinestra(finestra);
}

void TfrmMain::HideTitlebar(QMdiSubWindow* sub)
{
    sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    sub->setSystemMenu(nullptr);
}

void TfrmMain::adattaFinestre()
{
    const QRect area(QPoint(0, 0), mdi_->viewport()->size());
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        sub->setGeometry(area);
}

void TfrmMain::mostraFinestra(TfrmMDIChild* finestra)
{
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = mdi_->addSubWindow(finestra);
    HideTitlebar(sub);
    sub->setGeometry(QRect(QPoint(0, 0), mdi_->viewport()->size()));
    connect(finestra, &TfrmMDIChild::datasetPrincipaleCambiato, this, [this, finestra] {
        if (legata_ == finestra)
            lega(finestra);
    });
    ordine_.emplace_back(finestra);
    sub->show();
    attiva(finestra, true);
    SetActiveMDI();
}

void TfrmMain::attiva(TfrmMDIChild* finestra, bool forza)
{
    if (!finestra || distruggendo_)
        return;
    std::erase_if(ordine_, [finestra](const QPointer<TfrmMDIChild>& p) { return !p || p == finestra; });
    ordine_.emplace_back(finestra);
    const bool cambiata = ultimaAttivata_ != finestra;
    ultimaAttivata_ = finestra;
    if (QMdiSubWindow* sub = subDi(finestra)) {
        const QScopedValueRollback guard(inAttivazione_, true);
        if (mdi_->activeSubWindow() != sub)
            mdi_->setActiveSubWindow(sub);
        sub->raise();
    }
    if (cambiata || forza)
        attivazione(finestra);
}

// The operator (or the task area itself) made another window active.
void TfrmMain::subWindowAttivata(QMdiSubWindow* sub)
{
    if (inAttivazione_ || inChiusura_ || distruggendo_ || !sub)
        return;
    auto* finestra = qobject_cast<TfrmMDIChild*>(sub->widget());
    if (finestra && finestra != finestraAttiva())
        attiva(finestra, false);
}

void TfrmMain::attivazione(TfrmMDIChild* finestra)
{
    QPointer<TfrmMDIChild> w(finestra);
    lega(finestra);
    esegui([&] { finestra->attivata(); });
    if (w)
        esegui([&] { inserimentoDaLista(w); });
}

void TfrmMain::riattivaFinestra()
{
    if (TfrmMDIChild* w = finestraAttiva())
        attiva(w, true);
}

void TfrmMain::SetActiveMDI()
{
    TfrmMDIChild* w = finestraAttiva();
    if (!w && !finestre().isEmpty())
        w = finestre().first();
    if (!w) {
        setFocus();
        return;
    }
    QWidget* dentro = w->focusWidget();
    if (dentro && w->isAncestorOf(dentro))
        dentro->setFocus();
    else if (QWidget* primo = w->nextInFocusChain(); primo && w->isAncestorOf(primo))
        primo->setFocus();
    else
        w->setFocus();
}

bool TfrmMain::chiudiFinestra(TfrmMDIChild* finestra)
{
    QMdiSubWindow* sub = subDi(finestra);
    bool chiusa = false;
    {
        const QScopedValueRollback guard(inChiusura_, true);
        chiusa = sub ? sub->close() : finestra->close();
    }
    if (!chiusa)
        return false;
    std::erase_if(ordine_, [finestra](const QPointer<TfrmMDIChild>& p) { return !p || p == finestra; });
    scollega(finestra);
    {
        const QScopedValueRollback guard(inChiusura_, true);
        if (sub)
            delete sub;
        else
            delete finestra;
    }
    if (TfrmMDIChild* prossima = finestraAttiva())
        attiva(prossima, false);
    return true;
}

void TfrmMain::finestraDistrutta(TfrmMDIChild* finestra)
{
    std::erase_if(ordine_, [finestra](const QPointer<TfrmMDIChild>& p) { return !p || p.data() == finestra; });
    scollega(finestra);
    if (inserente_.data() == finestra) {
        // the window of the new record went without saving or cancelling it
        if (datasetInserimento_ && datasetInserimento_->state() == store::DatasetState::Insert)
            esegui([&] { datasetInserimento_->cancel(); });
        inserente_ = nullptr;
        datasetInserimento_ = nullptr;
    }
    if (distruggendo_ || inChiusura_)
        return;
    QTimer::singleShot(0, this, [this] {
        if (TfrmMDIChild* w = finestraAttiva(); w && w != ultimaAttivata_)
            attiva(w, false);
    });
}

// ---------------------------------------------------------------------------
// Toolbar binding and navigator

void TfrmMain::lega(TfrmMDIChild* finestra)
{
    for (const QMetaObject::Connection& c : legami_)
        disconnect(c);
    legami_.clear();
    legata_ = finestra;
    store::Dataset* ds = finestra ? finestra->datasetPrincipale() : nullptr;
    if (ds) {
        for (auto signal : {&store::Dataset::rowsReset, &store::Dataset::stateChanged})
            legami_.push_back(connect(ds, signal, this, &TfrmMain::aggiornaNavigatore));
        for (auto signal : {&store::Dataset::currentRowChanged, &store::Dataset::rowInserted, &store::Dataset::rowRemoved})
            legami_.push_back(connect(ds, signal, this, &TfrmMain::aggiornaNavigatore));
    }
    export_->setEnabled(ds != nullptr);
    stampa_->setEnabled(finestra && finestra->stampa);
    grid_->setEnabled(finestra && finestra->cambiaVista);
    aggiornaNavigatore();
}

void TfrmMain::scollega(TfrmMDIChild* finestra)
{
    if (finestra && legata_.data() != finestra)
        return;
    for (const QMetaObject::Connection& c : legami_)
        disconnect(c);
    legami_.clear();
    legata_ = nullptr;
    export_->setEnabled(false);
    stampa_->setEnabled(false);
    grid_->setEnabled(false);
    aggiornaNavigatore();
}

void TfrmMain::aggiornaNavigatore()
{
    const store::Dataset* ds = legata_ ? legata_->datasetPrincipale() : nullptr;
    const bool aperto = ds && ds->isOpen();
    const int riga = aperto ? ds->recNo() : -1;
    const int righe = aperto ? ds->recordCount() : 0;
    const bool modificabile = aperto && !ds->isReadOnly();
    const bool inModifica = aperto && ds->isEditing();
    navigatore_[Navigatore::Primo]->setEnabled(aperto && riga > 0);
    navigatore_[Navigatore::Precedente]->setEnabled(aperto && riga > 0);
    navigatore_[Navigatore::Successivo]->setEnabled(aperto && riga >= 0 && riga < righe - 1);
    navigatore_[Navigatore::Ultimo]->setEnabled(aperto && riga >= 0 && riga < righe - 1);
    navigatore_[Navigatore::Nuovo]->setEnabled(modificabile);
    navigatore_[Navigatore::Cancella]->setEnabled(modificabile && righe > 0);
    navigatore_[Navigatore::Conferma]->setEnabled(modificabile && inModifica);
    navigatore_[Navigatore::Annulla]->setEnabled(modificabile && inModifica);
}

void TfrmMain::navigatore(Navigatore pulsante)
{
    TfrmMDIChild* w = finestraAttiva();
    store::Dataset* ds = w ? w->datasetPrincipale() : nullptr;
    if (!ds)
        return;
    esegui([&] {
        // what the focused field still holds belongs to the row, unless the
        // row's changes are being dropped
        if (pulsante != Navigatore::Annulla && !confermaCampoAttivo())
            store::abortSilently();
        switch (pulsante) {
        case Navigatore::Cancella:
        case Navigatore::Conferma:
        case Navigatore::Annulla:
            break;
        default:
            // moving and inserting leave no pending changes behind
            if (!store::politica().CanClose())
                store::abortSilently();
            if (pulsante == Navigatore::Nuovo && ds->state() == store::DatasetState::Insert && !ds->modified())
                return;
        }
        const ComandiRecord c = w->comandiRecord();
        auto run = [](const std::function<void()>& f) {
            if (f)
                f();
        };
        switch (pulsante) {
        case Navigatore::Primo: w->vaiA(0); break;
        case Navigatore::Precedente: w->vaiA(ds->recNo() - 1); break;
        case Navigatore::Successivo: w->vaiA(ds->recNo() + 1); break;
        case Navigatore::Ultimo: w->vaiA(ds->recordCount() - 1); break;
        case Navigatore::Nuovo: run(c.nuovo); break;
        case Navigatore::Cancella: run(c.cancella); break;
        case Navigatore::Conferma: run(c.salva); break;
        case Navigatore::Annulla: run(c.annulla); break;
        }
    });
    aggiornaNavigatore();
}

// ---------------------------------------------------------------------------
// Ending, working date, list search

void TfrmMain::termina()
{
    terminato_ = true;
    if (fineProgramma)
        fineProgramma();
}

void TfrmMain::EsciExecute()
{
    ConfermaEdit();
    if (!store::politica().CanClose())
        return;
    const QList<TfrmMDIChild*> aperte = finestre();
    if (!aperte.isEmpty()) {
        TfrmMDIChild* w = finestraAttiva();
        chiudiFinestra(w ? w : aperte.first());
        SetActiveMDI();
        return;
    }
    if (unitaBackup && unitaBackup()) {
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
    const bool scelto = cercaInLista(field);
    riattivaFinestra();
    return scelto;
}

// ---------------------------------------------------------------------------
// The insert-from-list mode: "Nuovo" in a lookup list opens the window of
// the new record, which starts it; saving it there brings its key back to
// the field that asked.

void TfrmMain::nuovoDaLista(const QString& comando)
{
    richiedente_ = finestraAttiva();
    conRichiedente_ = richiedente_ != nullptr;
    inserente_ = nullptr;
    datasetInserimento_ = nullptr;
    const shell::VoceComando* voce = shell::voceComando(comando);
    if (voce && registrato(*voce))
        esegui([&] { eseguiComando(*voce); });
    // no window took the new row: the mode ends here
    store::InsertDaListParams& m = store::insertDaLista();
    if (m.active && !m.inserted) {
        m = {};
        richiedente_ = nullptr;
        conRichiedente_ = false;
    }
}

void TfrmMain::inserimentoDaLista(TfrmMDIChild* finestra)
{
    store::InsertDaListParams& m = store::insertDaLista();
    if (!m.active)
        return;
    if (finestra == richiedente_.data()) {
        fineInserimentoDaLista();
        return;
    }
    if (m.inserted)
        return;
    store::Dataset* ds = finestra->datasetInserimento();
    if (!ds)
        return;
    const store::LookupInfo* info = m.target ? m.target->lookup() : nullptr;
    campoChiave_ = info ? info->keyColumn : QString();
    inserente_ = finestra;
    datasetInserimento_ = ds;
    m.rememberedKey = {};
    m.inserted = true;
    const ComandiRecord c = finestra->comandiRecord();
    if (c.nuovo)
        c.nuovo();
    else
        ds->append();
}

void TfrmMain::salvaDaLista()
{
    store::InsertDaListParams& m = store::insertDaLista();
    TfrmMDIChild* w = inserente_;
    store::Dataset* ds = datasetInserimento_;
    if (!w || !ds) {
        fineInserimentoDaLista();
        return;
    }
    if (!confermaCampoAttivo())
        store::abortSilently();
    // the new row stays pending in the transaction until the next Save
    ds->post();
    if (store::Field* chiaveCampo = campoChiave_.isEmpty() ? nullptr : ds->findField(campoChiave_))
        m.rememberedKey = chiaveCampo->value();
    inserente_ = nullptr;
    datasetInserimento_ = nullptr;
    chiudiFinestra(w);
    if (!richiedente_)
        fineInserimentoDaLista();
}

// Whether the field that asked can still take a value: its window (when a
// task window asked) has not been closed meanwhile.
bool TfrmMain::richiedenteVivo() const { return !conRichiedente_ || richiedente_; }

void TfrmMain::annullaDaLista()
{
    store::InsertDaListParams& m = store::insertDaLista();
    TfrmMDIChild* w = inserente_;
    store::Dataset* ds = datasetInserimento_;
    if (ds && ds->isEditing())
        ds->cancel();
    m.rememberedKey = {};
    inserente_ = nullptr;
    datasetInserimento_ = nullptr;
    if (w)
        chiudiFinestra(w);
    if (!richiedente_ || !w)
        fineInserimentoDaLista();
}

// The asking window is active again: the remembered key goes into the field
// that asked (its code field, for a description), and the mode ends.
void TfrmMain::fineInserimentoDaLista()
{
    store::InsertDaListParams& m = store::insertDaLista();
    store::Field* target = richiedenteVivo() ? m.target : nullptr;
    const store::SqlValue valore = m.rememberedKey;
    m = {};
    conRichiedente_ = false;
    richiedente_ = nullptr;
    inserente_ = nullptr;
    datasetInserimento_ = nullptr;
    if (!target || valore.isNull())
        return;
    store::Field* codice = target;
    if (const store::LookupInfo* info = target->lookup(); info && !info->keyField.isEmpty())
        if (store::Field* f = target->dataset().findField(info->keyField))
            codice = f;
    store::Dataset& ds = codice->dataset();
    if (!ds.isOpen())
        return;
    if (!ds.isEditing()) {
        if (ds.isEmpty())
            ds.append();
        else
            ds.edit();
    }
    if (codice->value() != valore)
        codice->setValue(valore);
}

// ---------------------------------------------------------------------------
// Events

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // the keys of the active task window come before its controls
        auto* ricevente = qobject_cast<QWidget*>(watched);
        TfrmMDIChild* w = finestraAttiva();
        if (!ricevente || !w || ricevente->window() != this || !w->isAncestorOf(ricevente))
            return false;
        bool usato = false;
        esegui([&] { usato = w->tasto(static_cast<QKeyEvent*>(event), ricevente); });
        return usato;
    }
    case QEvent::MouseButtonDblClick: {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || (w != statusBar() && w->parentWidget() != statusBar()))
            return false;
        const QPoint pos = w->mapTo(statusBar(), static_cast<QMouseEvent*>(event)->position().toPoint());
        const int panel = GetPanel(pos.x());
        const QString procedura = panel == 0   ? QStringLiteral("SceltaAzienda")
                                  : panel == 2 ? QStringLiteral("CambioDataLavoro")
                                               : QString();
        // the panels run their commands, through the same guard
        for (const shell::VoceComando& v : shell::tabellaComandi())
            if (!procedura.isEmpty() && v.procedura == procedura && barra_->isEnabled()) {
                esegui([&] { eseguiComando(v); });
                break;
            }
        return true;
    }
    case QEvent::Resize:
        if (watched == mdi_)
            QTimer::singleShot(0, this, &TfrmMain::adattaFinestre);
        return false;
    default:
        return false;
    }
}

void TfrmMain::armaAvvio(int msec) { timer1_->start(msec); }

// The client area stays black while nobody has logged in.
void TfrmMain::copriAreaClient(bool covered)
{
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
    pannelloNero_->setGeometry(centralWidget()->geometry());
    pannelloNero_->show();
    pannelloNero_->raise();
}

void TfrmMain::Timer1Timer()
{
    timer1_->stop();
    store::TdmGenerale* dm = store::dmGenerale();
    if (!dm || !dm->isConnected())
        return;
    copriAreaClient(true);

    bool confirmed = true;
    if (shell::PasswordAdminMancante(*dm)) {
        TfrmPasswordAdmin first(*dm, this);
        confirmed = first.exec() == QDialog::Accepted;
    }
    if (confirmed) {
        TfrmLogin login(*dm, this);
        login.adjustSize();
        login.move(geometry().left() + (width() - login.width()) / 2, geometry().top() + (height() - login.height()) / 2);
        confirmed = login.exec() == QDialog::Accepted;
    }
    if (!confirmed) {
        termina();
        return;
    }

    copriAreaClient(false);
    abilitaMenu(true);
    store::contesto().setDataLavoro(QDate::currentDate());
    if (shell::AziendePresenti(*dm)) {
        if (AvviaAzienda)
            esegui(AvviaAzienda);
    } else {
        store::showMessage(QStringLiteral("Inserire i dati della propria azienda prima di continuare!"));
        if (ApriDatiAzienda)
            ApriDatiAzienda();
    }
}

}  // namespace ui
