/*
 * Builds the main window's command toolbar and keeps it in step with the active task window and
 * the global transaction policy. The constructor creates the actions through azione() in display
 * order, then the navigator, the command connections and the right-button print menu. segui()
 * binds the toolbar to one window's main dataset, and that dataset's signals drive
 * aggiornaNavigatore to recompute which navigator buttons are enabled. Commands look up the active
 * window only when triggered, through attiva_, and run inside esegui, so refusals end quietly and
 * errors are shown. Save and Cancel follow the policy's saveEnabled, first read at construction
 * and then through its enabledChanged signal.
 */
#include "ui/BarraStrumenti.h"
#include "ui/Azione.h"
#include "ui/CampiDati.h"
#include "ui/MDIChild.h"

#include "store/Dataset.h"
#include "store/TransactionPolicy.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QStyle>
#include <QToolBar>

namespace ui {

// With the main window as QObject parent, this object is destroyed together with it.
BarraStrumenti::BarraStrumenti(QMainWindow* main, std::function<TfrmMDIChild*()> attiva, std::function<void()> esci)
    : QObject(main), barra_(main->addToolBar(QStringLiteral("Comandi"))), attiva_(std::move(attiva))
{
    barra_->setObjectName(QStringLiteral("tbComandi"));
    barra_->setMovable(false);
    barra_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QStyle* st = barra_->style();

    // Each azione() call appends to the bar, so the order of the calls below is the order of the
    // buttons.
    export_ = azione("actExport", QStringLiteral("&Esporta"), QStringLiteral("Esporta i dati in un foglio di calcolo"));
    export_->setIcon(st->standardIcon(QStyle::SP_FileDialogDetailedView));
    QAction* uscita = azione("actEsci", QStringLiteral("Esci"), QStringLiteral("Chiude la schermata attiva o termina il programma"));
    uscita->setIcon(st->standardIcon(QStyle::SP_DialogCloseButton));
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
    grid_ = azione("actGrid", QStringLiteral("Griglia [F4]"), QStringLiteral("Passa da tabella a singolo record e viceversa [F4]"));
    grid_->setIcon(st->standardIcon(QStyle::SP_FileDialogListView));
    grid_->setShortcut(QKeySequence(Qt::Key_F4));
    barra_->addSeparator();
    costruisciNavigatore();
    connect(uscita, &QAction::triggered, this, [esci] { esci(); });
    collegaComandi(lista, aggiorna);
    costruisciMenuStampa();

    // This is the initial state only; later changes arrive through the handler connected below.
    const bool pendenti = store::politica().saveEnabled();
    salva_->setEnabled(pendenti);
    annulla_->setEnabled(pendenti);
    // the policy outlives any window
    store::politica().enabledChanged.connect([self = QPointer<BarraStrumenti>(this)](bool enabled) {
        // The connection is not kept, so the QPointer guard makes it do nothing once this toolbar
        // is gone.
        if (!self)
            return;
        self->salva_->setEnabled(enabled);
        self->annulla_->setEnabled(enabled);
    });
    // With no argument this calls segui(nullptr), so export, print, grid and every navigator
    // button start disabled until a window is followed.
    lascia();
}

QAction* BarraStrumenti::azione(const char* name, const QString& text, const QString& hint)
{
    QAction* a = barra_->addAction(text);
    a->setObjectName(QLatin1String(name));
    // Without a hint, Qt shows the action's text as its tooltip.
    if (!hint.isEmpty())
        a->setToolTip(hint);
    return a;
}

void BarraStrumenti::costruisciNavigatore()
{
    // Each entry holds the button, the action's object name, its UTF-8 label and its tooltip.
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
        // The button is copied into a plain local so the lambda captures it by value.
        const Navigatore p = pulsante;
        connect(a, &QAction::triggered, this, [this, p] { navigatore(p); });
    }
}

void BarraStrumenti::collegaComandi(QAction* lista, QAction* aggiorna)
{
    connect(export_, &QAction::triggered, this, [this] {
        // Capturing by reference is enough because esegui runs the action before returning.
        esegui([&] {
            TfrmMDIChild* w = attiva_();
            if (store::Dataset* ds = w ? w->datasetPrincipale() : nullptr)
                esportaDataset(*ds, w->objectName().mid(3));
        });
    });
    connect(lista, &QAction::triggered, this, [this] {
        TfrmMDIChild* w = attiva_();
        QWidget* focus = QApplication::focusWidget();
        // F3 goes only to a field inside the active window; with the focus elsewhere the button
        // does nothing.
        if (!w || !focus || !w->isAncestorOf(focus))
            return;
        // The synthetic F3 press lets the focused field run its own list handler, such as the
        // account list of campoConto.
        QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        QApplication::sendEvent(focus, &f3);
    });
    connect(salva_, &QAction::triggered, this, &BarraStrumenti::salva);
    connect(annulla_, &QAction::triggered, this, [this] {
        // The active window's editor is discarded first, and the policy's Annulla runs even when
        // no window is active.
        if (TfrmMDIChild* w = attiva_())
            w->ScartaEditor();
        esegui([] { store::politica().Annulla(); });
    });
    connect(aggiorna, &QAction::triggered, this, [] { esegui([] { store::politica().Aggiorna(); }); });
    connect(stampa_, &QAction::triggered, this, [this] {
        // Print and grid run only when the window has a handler; segui also disables the buttons
        // when the handler is empty.
        if (TfrmMDIChild* w = attiva_(); w && w->stampa)
            esegui(w->stampa);
    });
    connect(grid_, &QAction::triggered, this, [this] {
        if (TfrmMDIChild* w = attiva_(); w && w->cambiaVista)
            esegui(w->cambiaVista);
    });
}

// The other prints, on the right button of "S&tampa": those of the document
// entry window work only there.
void BarraStrumenti::costruisciMenuStampa()
{
    menuStampa_ = new QMenu(barra_);
    menuStampa_->setObjectName(QStringLiteral("mnuStampa"));
    QAction* corrente = menuStampa_->addAction(QStringLiteral("Stampa solo documento corrente"));
    connect(corrente, &QAction::triggered, stampa_, &QAction::trigger);
    QAction* tutti = menuStampa_->addAction(QStringLiteral("Stampa tutti i documenti da stampare"));
    QAction* anteprima = menuStampa_->addAction(QStringLiteral("Anteprima modificabile"));
    QAction* pdf = menuStampa_->addAction(QStringLiteral("Apri in PDF"));
    QAction* mail = menuStampa_->addAction(QStringLiteral("Invia PDF per E-MAIL"));
    connect(menuStampa_, &QMenu::aboutToShow, this, [this, corrente, tutti, anteprima, pdf, mail] {
        TfrmMDIChild* w = attiva_();
        // The document entry window is recognised by its object name, compared without regard to
        // case.
        const bool documento = w && w->objectName().compare(QLatin1String("frmFATgen"), Qt::CaseInsensitive) == 0;
        const QString genere = w ? w->parametri().genere : QString();
        corrente->setEnabled(stampa_->isEnabled());
        for (QAction* a : {tutti, pdf, mail})
            a->setEnabled(documento);
        // The editable preview additionally needs the window's genere to be "B" or "P".
        anteprima->setEnabled(documento && (genere == QLatin1String("B") || genere == QLatin1String("P")));
    });
    // The menu is attached only when the toolbar has a button widget for the print action.
    if (QWidget* pulsante = barra_->widgetForAction(stampa_)) {
        pulsante->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(pulsante, &QWidget::customContextMenuRequested, this, [this, pulsante](const QPoint& pos) {
            // A right click opens the menu only while printing is enabled.
            if (stampa_->isEnabled())
                menuStampa_->exec(pulsante->mapToGlobal(pos));
        });
    }
}

void BarraStrumenti::salva()
{
    esegui([this] {
        // what the focused field still holds is part of what is saved
        TfrmMDIChild::ConfermaEdit(attiva_());
        // Save is called only when the policy reports pending work, so F10 with nothing pending
        // just confirms the field.
        if (store::politica().saveEnabled())
            store::politica().Salva();
    });
}

void BarraStrumenti::segui(TfrmMDIChild* finestra)
{
    // Connections to the previously followed dataset are dropped, so only the followed window can
    // refresh the navigator.
    for (const QMetaObject::Connection& c : legami_)
        disconnect(c);
    legami_.clear();
    legata_ = finestra;
    store::Dataset* ds = finestra ? finestra->datasetPrincipale() : nullptr;
    if (ds) {
        // There are two loops because a braced list needs member pointers of one type, and the two
        // groups of signals have different parameter lists.
        for (auto signal : {&store::Dataset::rowsReset, &store::Dataset::stateChanged})
            legami_.push_back(connect(ds, signal, this, &BarraStrumenti::aggiornaNavigatore));
        for (auto signal : {&store::Dataset::currentRowChanged, &store::Dataset::rowInserted, &store::Dataset::rowRemoved})
            legami_.push_back(connect(ds, signal, this, &BarraStrumenti::aggiornaNavigatore));
    }
    // The window-specific commands are enabled from what the window offers: a main dataset, a
    // print handler, a grid handler.
    export_->setEnabled(ds != nullptr);
    stampa_->setEnabled(finestra && finestra->stampa);
    grid_->setEnabled(finestra && finestra->cambiaVista);
    aggiornaNavigatore();
}

void BarraStrumenti::lascia(TfrmMDIChild* finestra)
{
    // Releasing a window that is not the followed one leaves the binding alone, so closing a
    // background window keeps the active one bound.
    if (finestra && legata_.data() != finestra)
        return;
    segui(nullptr);
}

void BarraStrumenti::aggiornaNavigatore()
{
    // legata_ is a QPointer, so a destroyed window reads as null and every button turns off.
    const store::Dataset* ds = legata_ ? legata_->datasetPrincipale() : nullptr;
    const bool aperto = ds && ds->isOpen();
    // With row 0 of 5, Primo and Precedente are off while Successivo and Ultimo are on (0 < 4); on
    // row 4 it is the reverse. With no rows, all four are off.
    const int riga = aperto ? ds->recNo() : -1;
    const int righe = aperto ? ds->recordCount() : 0;
    const bool modificabile = aperto && !ds->isReadOnly();
    const bool inModifica = aperto && ds->isEditing();
    navigatore_[Navigatore::Primo]->setEnabled(aperto && riga > 0);
    navigatore_[Navigatore::Precedente]->setEnabled(aperto && riga > 0);
    navigatore_[Navigatore::Successivo]->setEnabled(aperto && riga >= 0 && riga < righe - 1);
    navigatore_[Navigatore::Ultimo]->setEnabled(aperto && riga >= 0 && riga < righe - 1);
    navigatore_[Navigatore::Nuovo]->setEnabled(modificabile);
    // Delete also needs at least one row.
    navigatore_[Navigatore::Cancella]->setEnabled(modificabile && righe > 0);
    navigatore_[Navigatore::Conferma]->setEnabled(modificabile && inModifica);
    navigatore_[Navigatore::Annulla]->setEnabled(modificabile && inModifica);
}

void BarraStrumenti::navigatore(Navigatore pulsante)
{
    // The command acts on the window active at press time, through attiva_, not on legata_.
    TfrmMDIChild* w = attiva_();
    store::Dataset* ds = w ? w->datasetPrincipale() : nullptr;
    if (!ds)
        return;
    esegui([&] {
        // what the focused field still holds belongs to the row, unless the
        // row's changes are being dropped
        if (pulsante == Navigatore::Annulla)
            w->ScartaEditor();
        else
            TfrmMDIChild::ConfermaEdit(w);
        switch (pulsante) {
        case Navigatore::Cancella:
        case Navigatore::Conferma:
        case Navigatore::Annulla:
            break;
        default:
            // moving and inserting leave no pending changes behind
            if (!store::politica().CanClose())
                store::abortSilently();
            // Pressing Nuovo again on an untouched inserted row does nothing, so blank rows do not
            // pile up.
            if (pulsante == Navigatore::Nuovo && ds->state() == store::DatasetState::Insert && !ds->modified())
                return;
        }
        const ComandiRecord c = w->comandiRecord();
        // A window lacking a handler for a button simply ignores the press.
        auto run = [](const std::function<void()>& f) {
            if (f)
                f();
        };
        switch (pulsante) {
        case Navigatore::Primo: w->vaiA(0); break;
        // The neighbour index is computed from the current row; at the edges the buttons are
        // already disabled by aggiornaNavigatore.
        case Navigatore::Precedente: w->vaiA(ds->recNo() - 1); break;
        case Navigatore::Successivo: w->vaiA(ds->recNo() + 1); break;
        case Navigatore::Ultimo: w->vaiA(ds->recordCount() - 1); break;
        case Navigatore::Nuovo: run(c.nuovo); break;
        case Navigatore::Cancella: run(c.cancella); break;
        case Navigatore::Conferma: run(c.salva); break;
        case Navigatore::Annulla: run(c.annulla); break;
        }
    });
    // This refresh runs whatever esegui returned, so it also follows a refused or failed command.
    aggiornaNavigatore();
}

}  // namespace ui
