#include "ui/Main.h"
#include "ui/Azienda.h"
#include "ui/Azione.h"
#include "ui/CampiDati.h"
#include "ui/Domini.h"
#include "ui/ListaAziende.h"
#include "ui/Login.h"
#include "ui/Operatori.h"
#include "ui/Password.h"
#include "ui/Stampanti.h"

#include "shell/Login.h"
#include "shell/SceltaAzienda.h"
#include "store/Dialog.h"
#include "store/NuovoAnno.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TdmGenerale.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace ui {

namespace {

void riattiva(QMdiSubWindow* sub)
{
    if (auto* finestra = sub ? dynamic_cast<FinestraAttivabile*>(sub->widget()) : nullptr)
        esegui([&] { finestra->attivata(); });
}

}  // namespace

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this)), timer1_(new QTimer(this))
{
    setObjectName(QStringLiteral("frmMain"));
    setCentralWidget(mdi_);
    resize(1024, 700);
    costruisciMenu();
    costruisciBarra();
    costruisciStato();
    RefreshCaption();
    abilitaMenu(false);
    timer1_->setSingleShot(true);
    connect(timer1_, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &riattiva);

    ApriDatiAzienda = [this] { apriDatiAzienda(*this); };
    AvviaAzienda = [] {
        shell::AggiornaAzienda();
        shell::AggiornaDataLavoro();
    };
    collegaVistaAzienda();
}

TfrmMain::~TfrmMain() { shell::vistaAzienda() = {}; }

QAction* TfrmMain::comando(QMenu* menu, const char* name, const char* caption, std::function<void()> azione)
{
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, [azione = std::move(azione)] { esegui(azione); });
    return a;
}

// A provisional menu until the command table arrives.
void TfrmMain::costruisciMenu()
{
    QMenu* utilita = menuBar()->addMenu(QStringLiteral("Utilità"));
    comando(utilita, "actCambioPassword", "Cambio &password", [this] {
        if (store::TdmGenerale* dm = store::dmGenerale()) {
            TfrmPassword dialog(*dm, this);
            dialog.exec();
        }
    });
    comando(utilita, "actOperatori", "&Operatori", [this] { apriOperatori(*this); });

    QMenu* archivi = menuBar()->addMenu(QStringLiteral("&Archivi"));
    comando(archivi, "actDatiAzienda", "Dati dell'&azienda", [this] { apriDatiAzienda(*this); });

    QMenu* impostazioni = menuBar()->addMenu(QStringLiteral("&Impostazioni"));
    comando(impostazioni, "actSceltaAzienda", "Scelta &azienda", [] { shell::SceltaAziendaExecute(); });
    QMenu* tabelle = impostazioni->addMenu(QStringLiteral("&Tabelle"));
    comando(tabelle, "actStampanti", "&Stampanti", [this] { apriStampanti(*this); });
    comando(tabelle, "actPreferenze", "&Preferenze", [this] { apriDomini(*this); });
    comando(tabelle, "actVettori", "&Vettori", [this] { apriDomini(*this, QStringLiteral("VETTORE")); });

    QMenu* procedure = menuBar()->addMenu(QStringLiteral("&Procedure"));
    QMenu* fineAnno = procedure->addMenu(QStringLiteral("Procedure di fine &Anno"));
    QAction* nuovoAnno = comando(fineAnno, "actCreaDBNuovoAnno", "&Crea DB nuovo anno", [] {
        if (store::TdmAnno* anno = store::dmAnno())
            store::CreaDBNuovoAnno(*anno);
    });
    // a new year needs an open company
    comandiAzienda_.push_back(nuovoAnno);
    nuovoAnno->setEnabled(false);
}

// Save, Cancel and Refresh of every pending change.
void TfrmMain::costruisciBarra()
{
    barra_ = addToolBar(QStringLiteral("Comandi"));
    barra_->setObjectName(QStringLiteral("tbComandi"));
    barra_->setMovable(false);
    salva_ = barra_->addAction(QStringLiteral("&Salva"));
    salva_->setObjectName(QStringLiteral("actSalva"));
    salva_->setToolTip(QStringLiteral("Memorizza le modifiche nel database [F10]"));
    salva_->setShortcut(QKeySequence(Qt::Key_F10));
    annulla_ = barra_->addAction(QStringLiteral("&Annulla"));
    annulla_->setObjectName(QStringLiteral("actAnnulla"));
    annulla_->setToolTip(QStringLiteral("Annulla le modifiche nel database"));
    QAction* aggiorna = barra_->addAction(QStringLiteral("A&ggiorna"));
    aggiorna->setObjectName(QStringLiteral("actAggiorna"));

    connect(salva_, &QAction::triggered, this, [] {
        esegui([] {
            // what the focused field still holds is part of what is saved
            if (!confermaCampoAttivo())
                store::abortSilently();
            store::politica().Salva();
        });
    });
    connect(annulla_, &QAction::triggered, this, [] { esegui([] { store::politica().Annulla(); }); });
    connect(aggiorna, &QAction::triggered, this, [] { esegui([] { store::politica().Aggiorna(); }); });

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
    pannelli_[0]->installEventFilter(this);
    pannelli_[2]->installEventFilter(this);
}

void TfrmMain::collegaVistaAzienda()
{
    shell::VistaAzienda& v = shell::vistaAzienda();
    QPointer<TfrmMain> self(this);
    v.abilitaMenuAzienda = [self](bool enabled) {
        if (self)
            for (QAction* a : self->comandiAzienda_)
                a->setEnabled(enabled);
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
        if (self)
            apriDatiAzienda(*self);
    };
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == pannelli_[0]) {
            esegui([] { shell::SceltaAziendaExecute(); });
            return true;
        }
        if (watched == pannelli_[2]) {
            if (CambioDataLavoro)
                esegui(CambioDataLavoro);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::RefreshCaption() { setWindowTitle(shell::titoloFinestra()); }

QLabel* TfrmMain::pannello(int indice) const { return pannelli_[indice]; }

void TfrmMain::abilitaMenu(bool enabled)
{
    for (QAction* a : menuBar()->actions())
        a->setEnabled(enabled);
    barra_->setEnabled(enabled);
}

QWidget* TfrmMain::GetMDIForm(const QString& nome) const
{
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->widget() && sub->widget()->objectName().compare(nome, Qt::CaseInsensitive) == 0)
            return sub->widget();
    return nullptr;
}

bool TfrmMain::ActivateMDI(const QString& nome)
{
    if (store::contesto().FinestraEsclusiva)
        store::refuse(QStringLiteral("Bisogna chiudere la schermata attuale prima di continuare!"));
    if (!store::politica().CanClose())
        store::abortSilently();
    QWidget* finestra = GetMDIForm(nome);
    if (!finestra)
        return false;
    auto* sub = qobject_cast<QMdiSubWindow*>(finestra->parentWidget());
    if (sub && mdi_->activeSubWindow() == sub) {
        riattiva(sub);
    } else if (sub) {
        sub->show();
        mdi_->setActiveSubWindow(sub);
    }
    finestra->setFocus();
    return true;
}

void TfrmMain::mostraFinestra(QWidget* finestra)
{
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = mdi_->addSubWindow(finestra);
    sub->move(0, 0);
    sub->show();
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
        QCoreApplication::exit(0);
        return;
    }

    copriAreaClient(false);
    abilitaMenu(true);
    store::contesto().setDataLavoro(QDate::currentDate());
    if (shell::AziendePresenti(*dm)) {
        if (AvviaAzienda)
            AvviaAzienda();
    } else {
        store::showMessage(QStringLiteral("Inserire i dati della propria azienda prima di continuare!"));
        if (ApriDatiAzienda)
            ApriDatiAzienda();
    }
}

}  // namespace ui
