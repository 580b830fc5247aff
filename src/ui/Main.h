#pragma once

#include <QMainWindow>
#include <functional>

class QMdiArea;
class QTimer;

namespace ui {

// The main window: menu, toolbar and the area of the task windows.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    QMdiArea* mdiArea() const { return mdi_; }
    // The menus work only once an operator has logged in.
    void abilitaMenu(bool enabled);

    // Arms the one-shot start `msec` from now (once the general database
    // is open): first ADMIN password, login, working date, first company.
    void armaAvvio(int msec = 1000);

    // Steps of the start that belong to the company windows.
    // A new installation without companies: the company data window.
    std::function<void()> ApriDatiAzienda;
    // The operator's last company becomes current with its databases.
    std::function<void()> AvviaAzienda;

private:
    void Timer1Timer();
    void copriAreaClient(bool covered);
    void costruisciMenu();

    QMdiArea* mdi_;
    QTimer* timer1_;
    QWidget* pannelloNero_ = nullptr;
};

}  // namespace ui
