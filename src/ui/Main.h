#pragma once

#include "ui/MDIChild.h"

#include <QHash>
#include <map>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;

namespace shell {
struct VoceComando;
}
namespace store {
class Dataset;
class Field;
class ListPresenter;
}  // namespace store

namespace ui {

// The main window: the menu built from the command table, the toolbar, the
// status bar and the area of the task windows, one window per task.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    enum class Navigatore { Primo, Precedente, Successivo, Ultimo, Nuovo, Cancella, Conferma, Annulla };

    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;
    QMdiArea* mdiArea() const { return mdi_; }

    // The top-level menus (all but "&Uscita") and the toolbar work only once
    // an operator has logged in.
    void abilitaMenu(bool enabled);
    // Switches the items that need the company's databases off (true) or
    // on again.
    void AbilitaMenu(bool off);

    // Arms the one-shot start `msec` from now (once the general database
    // is open): first ADMIN password, login, working date, first company.
    void armaAvvio(int msec = 1000);

    // "Brivanta - Versione 1.9.0", then " - " and the current company.
    void RefreshCaption();
    // Status panels: 0 the company, 1 free, 2 the working date.
    QLabel* pannello(int indice) const;
    // The status panel under horizontal position `x` of the status bar: the
    // first whose right edge reaches x, else the last.
    int GetPanel(int x) const;

    // Commands. A window or procedure registers under the name the command
    // table gives it; until then its commands stay disabled.
    using CreaFinestra = std::function<TfrmMDIChild*()>;
    void registraFinestra(const QString& nome, CreaFinestra crea);
    void registraProcedura(const QString& nome, std::function<void()> procedura);
    bool registrato(const shell::VoceComando& voce) const;
    // The menu item of a command (by its item name).
    QAction* azioneComando(const QString& nomeVoce) const;
    // Runs a command of the table; a refusal throws after its message.
    // Every command but "&Termina programma" first writes the edit in
    // progress and passes the guard of unfinished work.
    void eseguiComando(const shell::VoceComando& voce);
    // The active window's edit in progress goes into its field; a refused
    // value aborts silently.
    void ConfermaEdit();
    // "&Salva" (F10): the edit in progress, then Save when there is
    // something to save.
    void SalvaExecute();

    // Task windows, one per task, found by name without regard to case.
    TfrmMDIChild* GetMDIForm(const QString& nome) const;
    // Brings an open task window forward (its activation runs again) and
    // returns true; false when the caller must create it. Refuses (message,
    // silent abort) while an exclusive window is open or changes are
    // pending.
    bool ActivateMDI(const QString& nome);
    // Brings the window forward with `p`, or creates it.
    void apriFinestra(const QString& nome, const ParametriComando& p = {});
    // Shows a new task window at the top-left corner of the task area.
    void mostraFinestra(TfrmMDIChild* finestra);
    // The active task window, none when no task window is open.
    TfrmMDIChild* finestraAttiva() const;
    QList<TfrmMDIChild*> finestre() const;
    // Gives the focus to the active task window, else the first, else the
    // main window.
    void SetActiveMDI();
    // Closes a task window when it agrees; the next one becomes active.
    bool chiudiFinestra(TfrmMDIChild* finestra);
    // The active task window's activation runs again (it re-reads).
    void riattivaFinestra();
    void HideTitlebar(QMdiSubWindow* sub);

    // The toolbar navigator on the active window's main dataset, with its
    // guard: moves and new rows only without pending changes.
    void navigatore(Navigatore pulsante);

    // "&Termina programma" and the close button: closes the active task
    // window, or ends the program when none is open.
    void EsciExecute();
    // "&Data di lavoro" (focus on the date) and "&Cambio annualità" (on the
    // year).
    void CambioDataLavoroExecute(bool focusAnno);
    // Finds a row of a window's own dataset through the lookup list and
    // re-activates the active window.
    bool ListSearch(store::Field& field);

    // Steps of the start that belong to the company windows.
    // A new installation without companies: the company data window.
    std::function<void()> ApriDatiAzienda;
    // The operator's last company becomes current with its databases.
    std::function<void()> AvviaAzienda;
    // A backup drive is present, and the backup before leaving.
    std::function<bool()> unitaBackup;
    std::function<void()> backupPrimaDiUscire;
    // Ends the program.
    std::function<void()> fineProgramma;

    // Used by the task windows.
    void finestraDistrutta(TfrmMDIChild* finestra);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Timer1Timer();
    void copriAreaClient(bool covered);
    void costruisciMenu();
    void costruisciBarra();
    void costruisciStato();
    void collegaVistaAzienda();
    void registraProcedureShell();
    void registraFinestreBase();
    void caricaShortCut();
    void aggiornaComandi();
    void verificaApertura();
    void attiva(TfrmMDIChild* finestra, bool forza);
    void attivazione(TfrmMDIChild* finestra);
    void subWindowAttivata(QMdiSubWindow* sub);
    void lega(TfrmMDIChild* finestra);
    void scollega(TfrmMDIChild* finestra);
    void aggiornaNavigatore();
    void adattaFinestre();
    void termina();
    QAction* azione(const char* name, const QString& text, const QString& hint = {});

    // The insert-from-list mode.
    void nuovoDaLista(const QString& comando);
    void inserimentoDaLista(TfrmMDIChild* finestra);
    void salvaDaLista();
    void annullaDaLista();
    void fineInserimentoDaLista();
    bool richiedenteVivo() const;

    QMdiArea* mdi_;
    QTimer* timer1_;
    QToolBar* barra_ = nullptr;
    QWidget* pannelloNero_ = nullptr;
    QLabel* pannelli_[3] = {};
    QAction* export_ = nullptr;
    QAction* salva_ = nullptr;
    QAction* annulla_ = nullptr;
    QAction* stampa_ = nullptr;
    QAction* grid_ = nullptr;
    QMenu* menuStampa_ = nullptr;
    std::map<Navigatore, QAction*> navigatore_;
    QMenu* uscita_ = nullptr;

    std::vector<std::pair<QAction*, const shell::VoceComando*>> comandi_;
    QHash<QString, CreaFinestra> finestreRegistrate_;
    QHash<QString, std::function<void()>> procedure_;
    bool aziendaSpenta_ = false;

    // Task windows, the active one last.
    std::vector<QPointer<TfrmMDIChild>> ordine_;
    QPointer<TfrmMDIChild> ultimaAttivata_;
    QPointer<TfrmMDIChild> legata_;
    std::vector<QMetaObject::Connection> legami_;
    bool inAttivazione_ = false;
    bool inChiusura_ = false;
    bool distruggendo_ = false;
    bool terminato_ = false;

    QPointer<TfrmMDIChild> richiedente_;
    bool conRichiedente_ = false;
    QPointer<TfrmMDIChild> inserente_;
    store::Dataset* datasetInserimento_ = nullptr;
    QString campoChiave_;

    std::unique_ptr<store::ListPresenter> lista_;
};

// The main window of the program, while it exists.
TfrmMain* frmMain();

}  // namespace ui
