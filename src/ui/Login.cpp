/*
 * Implements the login dialog. The frameless window draws its own raised panel around the form.
 * Confirming, whether by Enter in the password or by OK, passes the name and password to
 * shell::Accedi with the shared data module. A refused login beeps and stays open; an accepted one
 * clears the password and closes with Accepted.
 */
#include "ui/Login.h"
#include "ui/Azione.h"
#include "ui/Campi.h"

#include "shell/Login.h"

#include <QApplication>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TfrmLogin::TfrmLogin(store::TdmGenerale& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), dm_(dm)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Password"));
    setModal(true);

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    utente_ = new QLineEdit(frame);
    utente_->setObjectName(QStringLiteral("edUtente"));
    // Names are limited to 20 characters.
    utente_->setMaxLength(20);
    utente_->setValidator(new MaiuscoleValidator(utente_));
    password_ = campoPassword(frame, "edPassword");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Utente"), utente_);
    form->addRow(QStringLiteral("Password"), password_);

    auto* ok = new QPushButton(QStringLiteral("OK"), frame);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), frame);
    annulla->setObjectName(QStringLiteral("btnAnnulla"));
    // Enter is handled by the fields themselves, never by a default button
    for (QPushButton* b : {ok, annulla}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(annulla);

    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Enter in the name only moves the focus; it never tries the login.
    connect(utente_, &QLineEdit::returnPressed, password_, [this] { password_->setFocus(); });
    connect(password_, &QLineEdit::returnPressed, this, &TfrmLogin::conferma);
    connect(ok, &QPushButton::clicked, this, &TfrmLogin::conferma);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    utente_->setFocus();
}

void TfrmLogin::fissaUtente(const QString& name)
{
    utente_->setText(name);
    // The read-only name still shows, but it can no longer be changed.
    utente_->setReadOnly(true);
    password_->setFocus();
}

void TfrmLogin::conferma()
{
    bool accepted = false;
    // If the call inside esegui does not return true, accepted stays false and the login counts as
    // refused.
    esegui([&] { accepted = shell::Accedi(dm_, utente_->text(), password_->text()); });
    if (!accepted) {
        QApplication::beep();
        // the password is typed again over the refused one
        password_->setFocus();
        password_->selectAll();
        return;
    }
    // The password is cleared before closing, so it does not stay in the widget once the dialog is
    // gone.
    password_->clear();
    accept();
}

}  // namespace ui
