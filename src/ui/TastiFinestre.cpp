/*
 * Gives the active task window's tasto() first chance at every key press inside the main window,
 * ahead of the focused control. The filter is application-wide, installed for this object's
 * lifetime and removed again by the destructor.
 */
#include "ui/TastiFinestre.h"
#include "ui/Azione.h"
#include "ui/MDIChild.h"

#include <QApplication>
#include <QKeyEvent>

namespace ui {

TastiFinestre::TastiFinestre(QWidget* main, std::function<TfrmMDIChild*()> attiva)
    : QObject(main), main_(main), attiva_(std::move(attiva))
{
    qApp->installEventFilter(this);
}

TastiFinestre::~TastiFinestre() { qApp->removeEventFilter(this); }

bool TastiFinestre::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* ricevente = qobject_cast<QWidget*>(watched);
    TfrmMDIChild* w = attiva_();
    // Presses outside the main window, with no active child, or aimed at a widget outside that
    // child pass on untouched.
    if (!ricevente || !w || ricevente->window() != main_ || !w->isAncestorOf(ricevente))
        return false;
    bool usato = false;
    esegui([&] { usato = w->tasto(static_cast<QKeyEvent*>(event), ricevente); });
    return usato;
}

}  // namespace ui
