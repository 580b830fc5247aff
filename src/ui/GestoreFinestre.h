#pragma once

#include "ui/MDIChild.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QMdiArea;
class QMdiSubWindow;

namespace ui {

// The task windows inside the main window: one per task, found by name
// without regard to case, shown captionless over the whole task area, the
// active one last in their order. Every activation (also again) runs the
// window's activation handler and tells `attivata`.
class GestoreFinestre : public QObject {
    Q_OBJECT
public:
    struct Ascoltatori {
        // The window became the active one (the toolbar follows it).
        std::function<void(TfrmMDIChild*)> attivata;
        // The window is going away (the toolbar lets it go).
        std::function<void(TfrmMDIChild*)> chiusa;
        // The window has another main dataset.
        std::function<void(TfrmMDIChild*)> datasetCambiato;
        // Refuses (message, silent abort) while work is unfinished.
        std::function<void()> verifica;
    };

    GestoreFinestre(QMdiArea* area, Ascoltatori ascoltatori, QObject* parent);
    // Destroys every task window (the main window is ending).
    void distruggiTutte();

    TfrmMDIChild* GetMDIForm(const QString& nome) const;
    // Brings an open task window forward (its activation runs again) and
    // returns true; false when the caller must create it. Refuses while
    // work is unfinished.
    bool ActivateMDI(const QString& nome);
    // Brings the window forward with `p`, or creates it with `crea`.
    void apri(const QString& nome, const ParametriComando& p, const std::function<TfrmMDIChild*()>& crea);
    // Shows a new task window at the top-left corner of the task area.
    void mostra(TfrmMDIChild* finestra);
    // The active task window, none when no task window is open.
    TfrmMDIChild* attiva() const;
    QList<TfrmMDIChild*> finestre() const;
    // Gives the focus to the active task window, else the first, else
    // `principale`.
    void SetActiveMDI(QWidget* principale);
    // Closes a task window when it agrees; the next one becomes active.
    bool chiudi(TfrmMDIChild* finestra);
    // The active task window's activation runs again (it re-reads).
    void riattiva();
    // A task window is being destroyed.
    void distrutta(TfrmMDIChild* finestra);

    static void HideTitlebar(QMdiSubWindow* sub);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attivaFinestra(TfrmMDIChild* finestra, bool forza);
    void subWindowAttivata(QMdiSubWindow* sub);
    void adatta();

    QMdiArea* area_;
    Ascoltatori ascoltatori_;
    std::vector<QPointer<TfrmMDIChild>> ordine_;
    QPointer<TfrmMDIChild> ultimaAttivata_;
    bool inAttivazione_ = false;
    bool inChiusura_ = false;
    bool distruggendo_ = false;
};

}  // namespace ui
