#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace ui {

class TfrmMDIChild;

// The buttons of the record navigator.
enum class Navigatore { Primo, Precedente, Successivo, Ultimo, Nuovo, Cancella, Conferma, Annulla };

// The toolbar of the main window and its binding to the active task
// window: "&Esporta", "Esci", "Lista (F3)", "&Salva", "&Annulla",
// "A&ggiorna", "S&tampa" (with the other prints on its right button),
// "Griglia [F4]" and the record navigator on the window's main dataset.
class BarraStrumenti : public QObject {
    Q_OBJECT
public:
    // `attiva` gives the active task window; `esci` runs "Esci".
    BarraStrumenti(QMainWindow* main, std::function<TfrmMDIChild*()> attiva, std::function<void()> esci);

    QToolBar* barra() const { return barra_; }
    // The toolbar follows `finestra` (its main dataset, print and grid
    // handlers); lascia() lets it go when it is the one followed, or any.
    void segui(TfrmMDIChild* finestra);
    void lascia(TfrmMDIChild* finestra = nullptr);
    bool segue(const TfrmMDIChild* finestra) const { return finestra && legata_ == finestra; }

    // "&Salva" (F10): the edit in progress, then Save when there is
    // something to save.
    void salva();
    // A navigator button on the active window, with its guard: moves and
    // new rows only without pending changes.
    void navigatore(Navigatore pulsante);

private:
    QAction* azione(const char* name, const QString& text, const QString& hint = {});
    void costruisciNavigatore();
    void costruisciMenuStampa();
    void collegaComandi(QAction* lista, QAction* aggiorna);
    void aggiornaNavigatore();

    QToolBar* barra_;
    std::function<TfrmMDIChild*()> attiva_;
    QAction* export_ = nullptr;
    QAction* salva_ = nullptr;
    QAction* annulla_ = nullptr;
    QAction* stampa_ = nullptr;
    QAction* grid_ = nullptr;
    QMenu* menuStampa_ = nullptr;
    std::map<Navigatore, QAction*> navigatore_;
    QPointer<TfrmMDIChild> legata_;
    std::vector<QMetaObject::Connection> legami_;
};

}  // namespace ui
