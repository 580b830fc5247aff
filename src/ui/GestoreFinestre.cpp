/*
 * Manages the MDI child windows of one area. Each window is shown frameless and fills the area,
 * and ordine_ records activation order so that attiva() is the most recently activated live
 * window. attivaFinestra is the one path that reorders, activates the subwindow and notifies the
 * listeners. The flags inAttivazione_, inChiusura_ and distruggendo_ keep the area's own
 * activation signal, closing and destruction from feeding back into it. apri reuses an open window
 * by name or creates one through a factory, while chiudi and distrutta remove a window and pass
 * activation to the next.
 */
#include "ui/GestoreFinestre.h"
#include "ui/Azione.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QTimer>

namespace ui {

namespace {

QMdiSubWindow* subDi(TfrmMDIChild* finestra)
{
    // A child added through addSubWindow has its QMdiSubWindow as parent; any other parent gives
    // nullptr.
    return finestra ? qobject_cast<QMdiSubWindow*>(finestra->parentWidget()) : nullptr;
}

}  // namespace

GestoreFinestre::GestoreFinestre(QMdiArea* area, Ascoltatori ascoltatori, QObject* parent)
    : QObject(parent), area_(area), ascoltatori_(std::move(ascoltatori))
{
    area_->installEventFilter(this);
    connect(area_, &QMdiArea::subWindowActivated, this, &GestoreFinestre::subWindowAttivata);
}

void GestoreFinestre::distruggiTutte()
{
    // Set before deleting, so the activation and destruction callbacks that run during deletion do
    // nothing.
    distruggendo_ = true;
    qDeleteAll(area_->subWindowList());
}

TfrmMDIChild* GestoreFinestre::GetMDIForm(const QString& nome) const
{
    // Names match without regard to case, in creation order, and the first match wins.
    for (TfrmMDIChild* w : finestre())
        if (w->objectName().compare(nome, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

QList<TfrmMDIChild*> GestoreFinestre::finestre() const
{
    QList<TfrmMDIChild*> out;
    // Only windows present in ordine_ are listed, so a child not shown through mostra, or already
    // removed, is left out.
    for (QMdiSubWindow* sub : area_->subWindowList(QMdiArea::CreationOrder))
        if (auto* w = qobject_cast<TfrmMDIChild*>(sub->widget()); w && std::find(ordine_.begin(), ordine_.end(), w) != ordine_.end())
            out << w;
    return out;
}

TfrmMDIChild* GestoreFinestre::attiva() const
{
    // Goes from newest to oldest and skips entries whose window is gone (null QPointer).
    for (auto it = ordine_.rbegin(); it != ordine_.rend(); ++it)
        if (*it)
            return *it;
    return nullptr;
}

bool GestoreFinestre::ActivateMDI(const QString& nome)
{
    ascoltatori_.verifica();
    TfrmMDIChild* finestra = GetMDIForm(nome);
    if (!finestra)
        return false;
    attivaFinestra(finestra, true);
    // With nullptr, SetActiveMDI puts the keyboard focus inside the window just activated.
    SetActiveMDI(nullptr);
    return true;
}

void GestoreFinestre::apri(const QString& nome, const ParametriComando& p, const std::function<TfrmMDIChild*()>& crea)
{
    ascoltatori_.verifica();
    // An open window gets the new parameters and comes forward, and crea is not called.
    if (TfrmMDIChild* finestra = GetMDIForm(nome)) {
        finestra->impostaParametri(p);
        attivaFinestra(finestra, true);
        SetActiveMDI(nullptr);
        return;
    }
    // A missing factory, or one that returns nullptr, opens nothing.
    TfrmMDIChild* finestra = crea ? crea() : nullptr;
    if (!finestra)
        return;
    finestra->impostaParametri(p);
    mostra(finestra);
}

void GestoreFinestre::HideTitlebar(QMdiSubWindow* sub)
{
    // Without frame or system menu, the subwindow shows only the child.
    sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    sub->setSystemMenu(nullptr);
}

void GestoreFinestre::adatta()
{
    const QRect tutta(QPoint(0, 0), area_->viewport()->size());
    for (QMdiSubWindow* sub : area_->subWindowList())
        sub->setGeometry(tutta);
}

bool GestoreFinestre::eventFilter(QObject* watched, QEvent* event)
{
    // The geometry is applied on the next turn of the event loop, once the viewport has its new
    // size.
    if (watched == area_ && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &GestoreFinestre::adatta);
    // Returning false lets the area still handle the resize itself.
    return false;
}

void GestoreFinestre::mostra(TfrmMDIChild* finestra)
{
    // Closing the child deletes it.
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = area_->addSubWindow(finestra);
    HideTitlebar(sub);
    sub->setGeometry(QRect(QPoint(0, 0), area_->viewport()->size()));
    // The window is the sender, so this connection ends when the window is destroyed.
    connect(finestra, &TfrmMDIChild::datasetPrincipaleCambiato, this,
            [this, finestra] { ascoltatori_.datasetCambiato(finestra); });
    ordine_.emplace_back(finestra);
    sub->show();
    attivaFinestra(finestra, true);
    SetActiveMDI(nullptr);
}

void GestoreFinestre::attivaFinestra(TfrmMDIChild* finestra, bool forza)
{
    if (!finestra || distruggendo_)
        return;
    // Dead entries and the window itself are removed and the window is appended, so ordine_ holds
    // each window once, newest last.
    std::erase_if(ordine_, [finestra](const QPointer<TfrmMDIChild>& p) { return !p || p == finestra; });
    ordine_.emplace_back(finestra);
    // Listeners are told when the window differs from the last one activated, or always when forza
    // is set.
    const bool cambiata = ultimaAttivata_ != finestra;
    ultimaAttivata_ = finestra;
    if (QMdiSubWindow* sub = subDi(finestra)) {
        // The guard keeps subWindowAttivata from acting on the signal that setActiveSubWindow
        // emits.
        const QScopedValueRollback guard(inAttivazione_, true);
        if (area_->activeSubWindow() != sub)
            area_->setActiveSubWindow(sub);
        sub->raise();
    }
    if (cambiata || forza)
        ascoltatori_.attivata(finestra);
}

// The operator (or the task area itself) made another window active.
void GestoreFinestre::subWindowAttivata(QMdiSubWindow* sub)
{
    if (inAttivazione_ || inChiusura_ || distruggendo_ || !sub)
        return;
    auto* finestra = qobject_cast<TfrmMDIChild*>(sub->widget());
    // Activation this manager did not start is taken in without forza, so listeners hear of it
    // only when the window differs from the last one.
    if (finestra && finestra != attiva())
        attivaFinestra(finestra, false);
}

void GestoreFinestre::riattiva()
{
    if (TfrmMDIChild* w = attiva())
        attivaFinestra(w, true);
}

void GestoreFinestre::SetActiveMDI(QWidget* principale)
{
    TfrmMDIChild* w = attiva();
    if (!w && !finestre().isEmpty())
        w = finestre().first();
    if (!w) {
        if (principale)
            principale->setFocus();
        return;
    }
    // The focus goes to the widget that last had it inside the window, else to the next widget in
    // its focus chain, else to the window itself.
    QWidget* dentro = w->focusWidget();
    if (dentro && w->isAncestorOf(dentro))
        dentro->setFocus();
    else if (QWidget* primo = w->nextInFocusChain(); primo && w->isAncestorOf(primo))
        primo->setFocus();
    else
        w->setFocus();
}

bool GestoreFinestre::chiudi(TfrmMDIChild* finestra)
{
    QMdiSubWindow* sub = subDi(finestra);
    bool chiusa = false;
    {
        // Area signals are ignored during close(); if the window refuses to close, nothing else
        // changes.
        const QScopedValueRollback guard(inChiusura_, true);
        chiusa = sub ? sub->close() : finestra->close();
    }
    if (!chiusa)
        return false;
    // The window leaves ordine_ and is reported closed before deletion, so listeners still receive
    // a live pointer.
    std::erase_if(ordine_, [finestra](const QPointer<TfrmMDIChild>& p) { return !p || p == finestra; });
    ascoltatori_.chiusa(finestra);
    {
        const QScopedValueRollback guard(inChiusura_, true);
        // Deleting the subwindow deletes its child as well.
        if (sub)
            delete sub;
        else
            delete finestra;
    }
    // The newest remaining window becomes active, without forza.
    if (TfrmMDIChild* prossima = attiva())
        attivaFinestra(prossima, false);
    return true;
}

void GestoreFinestre::distrutta(TfrmMDIChild* finestra)
{
    // Entries for dead windows are dropped together with this one.
    std::erase_if(ordine_, [finestra](const QPointer<TfrmMDIChild>& p) { return !p || p.data() == finestra; });
    ascoltatori_.chiusa(finestra);
    // During distruggiTutte or chiudi, the caller deals with what comes next.
    if (distruggendo_ || inChiusura_)
        return;
    // Deferred until destruction has finished; the newest remaining window is activated only if it
    // is not the last one activated.
    QTimer::singleShot(0, this, [this] {
        if (TfrmMDIChild* w = attiva(); w && w != ultimaAttivata_)
            attivaFinestra(w, false);
    });
}

}  // namespace ui
