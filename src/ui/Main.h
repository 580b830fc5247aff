#pragma once

#include "ui/BarraStrumenti.h"
#include "ui/MDIChild.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTimer;

namespace shell {
struct VoceComando;
}
namespace store {
class Field;
class ListPresenter;
}  // namespace store

namespace ui {

class BarraStato;
class GestoreFinestre;
class InserimentoDaLista;
class MenuComandi;
class TastiFinestre;

// The main window: the frame that puts its parts together. The menu and
// the register of its commands (MenuComandi), the toolbar bound to the
// active window (BarraStrumenti), the status bar (BarraStato), the task
// windows (GestoreFinestre), the keys of the active window (TastiFinestre),
// the insert-from-list mode (InserimentoDaLista); the start after the login
// runs through shell::Avvio. The frame itself runs the commands through
// the guard of unfinished work and ends the program.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    using Navigatore = ui::Navigatore;

    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;
    QMdiArea* mdiArea() const { return mdi_; }

    // The top-level menus (all but "&Uscita") and the toolbar work only once
    // an operator has logged in.
    void sbloccaMenu(bool loggato);
    // The items that need the company's databases go off (true) while the
    // company changes, and on again.
    void spegniComandiAzienda(bool spenti);

    // Arms the one-shot start `msec` from now (once the general database
    // is open): first ADMIN password, login, working date, first company.
    void armaAvvio(int msec = 1000);

    // "Brivanta - Versione 1.9.0", then " - " and the current company.
    void RefreshCaption();
    // Status panels: 0 the company, 1 the operator, 2 the working date.
    QLabel* pannello(int indice) const;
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
    // "&Salva" (F10): the edit in progress, then Save when there is
    // something to save.
    void SalvaExecute();

    // Task windows, one per task, found by name without regard to case.
    TfrmMDIChild* GetMDIForm(const QString& nome) const;
    // Brings an open task window forward (its activation runs again) and
    // returns true; false when the caller must create it. Refuses (message,
    // silent abort) while work is unfinished.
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

    // The toolbar navigator on the active window's main dataset.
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
    void closeEvent(QCloseEvent* event) override;

private:
    void Timer1Timer();
    void copriAreaClient(bool covered);
    void collegaVistaAzienda();
    void registraProcedureShell();
    void registraFinestreBase();
    void registraFinestreVendite();
    void attivazione(TfrmMDIChild* finestra);
    void doppioClicStato(const QString& procedura);
    void termina();

    QMdiArea* mdi_;
    QTimer* timer1_;
    QWidget* pannelloNero_ = nullptr;
    MenuComandi* menu_ = nullptr;
    BarraStrumenti* barra_ = nullptr;
    BarraStato* stato_ = nullptr;
    GestoreFinestre* finestre_ = nullptr;
    InserimentoDaLista* inserimento_ = nullptr;
    TastiFinestre* tasti_ = nullptr;
    bool terminato_ = false;

    std::unique_ptr<store::ListPresenter> lista_;
};

// The main window of the program, while it exists.
TfrmMain* frmMain();

}  // namespace ui
