#pragma once

#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QTimer;
class QToolBar;

namespace ui {

// A task window that re-reads what it shows each time it becomes the
// active one.
class FinestraAttivabile {
public:
    virtual ~FinestraAttivabile() = default;
    virtual void attivata() = 0;
};

// The main window: menu, toolbar, status bar and the area of the task
// windows.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;
    QMdiArea* mdiArea() const { return mdi_; }
    // The menus work only once an operator has logged in.
    void abilitaMenu(bool enabled);

    // Arms the one-shot start `msec` from now (once the general database
    // is open): first ADMIN password, login, working date, first company.
    void armaAvvio(int msec = 1000);

    // "Brivanta - Versione 1.9.0", then " - " and the current company.
    void RefreshCaption();
    // Status panels: 0 the company, 1 free, 2 the working date.
    QLabel* pannello(int indice) const;

    // Task windows, one per task, found by name without regard to case.
    QWidget* GetMDIForm(const QString& nome) const;
    // Brings an open task window forward and returns true; false when the
    // caller must create it, after refusing (message, silent abort) while
    // an exclusive window is open.
    bool ActivateMDI(const QString& nome);
    // Shows a new task window at the top-left corner of the task area.
    void mostraFinestra(QWidget* finestra);

    // Steps of the start that belong to the company windows.
    // A new installation without companies: the company data window.
    std::function<void()> ApriDatiAzienda;
    // The operator's last company becomes current with its databases.
    std::function<void()> AvviaAzienda;
    // The working-date dialog (double-click on the working date).
    std::function<void()> CambioDataLavoro;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Timer1Timer();
    void copriAreaClient(bool covered);
    void costruisciMenu();
    void costruisciBarra();
    void costruisciStato();
    void collegaVistaAzienda();
    QAction* comando(QMenu* menu, const char* name, const char* caption, std::function<void()> azione);

    QMdiArea* mdi_;
    QTimer* timer1_;
    QToolBar* barra_ = nullptr;
    QWidget* pannelloNero_ = nullptr;
    QLabel* pannelli_[3] = {};
    QAction* salva_ = nullptr;
    QAction* annulla_ = nullptr;
    // commands that need an open company
    std::vector<QAction*> comandiAzienda_;
};

}  // namespace ui
