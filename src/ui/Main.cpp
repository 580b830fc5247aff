#include "ui/Main.h"
#include "ui/Login.h"
#include "ui/Operatori.h"
#include "ui/Password.h"

#include "shell/Login.h"
#include "store/Dialog.h"
#include "store/TdmGenerale.h"
#include "store/WorkingContext.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QMdiArea>
#include <QStatusBar>
#include <QTimer>

namespace ui {

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this)), timer1_(new QTimer(this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Brivanta - Versione 1.9.0"));
    setCentralWidget(mdi_);
    statusBar();
    resize(1024, 700);
    costruisciMenu();
    abilitaMenu(false);
    timer1_->setSingleShot(true);
    connect(timer1_, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
}

// A provisional menu until the command table arrives.
void TfrmMain::costruisciMenu()
{
    QMenu* utilita = menuBar()->addMenu(QStringLiteral("Utilità"));
    QAction* password = utilita->addAction(QStringLiteral("Cambio &password"));
    password->setObjectName(QStringLiteral("actCambioPassword"));
    connect(password, &QAction::triggered, this, [this] {
        if (store::TdmGenerale* dm = store::dmGenerale()) {
            TfrmPassword dialog(*dm, this);
            dialog.exec();
        }
    });
    QAction* operatori = utilita->addAction(QStringLiteral("&Operatori"));
    operatori->setObjectName(QStringLiteral("actOperatori"));
    connect(operatori, &QAction::triggered, this, [this] { apriOperatori(*this); });
}

void TfrmMain::abilitaMenu(bool enabled)
{
    for (QAction* a : menuBar()->actions())
        a->setEnabled(enabled);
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
