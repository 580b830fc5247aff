/*
 * Two password dialogs over the general data module: one changes the logged operator's password
 * from old, new and confirmation fields, the other sets the ADMIN password on a first start from
 * new and confirmation. Each passes the typed texts to a shell function inside esegui and closes
 * with accept only when that function reports success. Otherwise the focus returns to the first
 * field so the operator can try again.
 */
#include "ui/Password.h"
#include "ui/Azione.h"
#include "ui/Campi.h"

#include "shell/Login.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// Builds the right-aligned confirm/Annulla row and hands both buttons back through the
// out-pointers so the caller can connect them. The confirm button is the default and Annulla is
// never auto-default, so Enter in any field presses the confirm button.
QHBoxLayout* pulsanti(QDialog* d, const QString& conferma, QPushButton** ok, QPushButton** annulla)
{
    *ok = new QPushButton(conferma, d);
    (*ok)->setObjectName(QStringLiteral("btnOK"));
    (*ok)->setDefault(true);
    *annulla = new QPushButton(QStringLiteral("Annulla"), d);
    (*annulla)->setObjectName(QStringLiteral("btnAnnulla"));
    (*annulla)->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(*ok);
    row->addWidget(*annulla);
    return row;
}

}  // namespace

TfrmPassword::TfrmPassword(store::TdmGenerale& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral("Modifica password"));
    vecchia_ = campoPassword(this, "edVecchia");
    nuova_ = campoPassword(this, "edNuova");
    conferma_ = campoPassword(this, "edConferma");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Vecchia Password"), vecchia_);
    form->addRow(QStringLiteral("Nuova Password"), nuova_);
    form->addRow(QStringLiteral("Nuova password (conferma)"), conferma_);
    QPushButton *cambia, *annulla;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(pulsanti(this, QStringLiteral("Cambia"), &cambia, &annulla));
    connect(cambia, &QPushButton::clicked, this, &TfrmPassword::cambia);
    connect(annulla, &QPushButton::clicked, this, &TfrmPassword::reject);
    vecchia_->setFocus();
}

void TfrmPassword::pulisci()
{
    for (QLineEdit* e : {vecchia_, nuova_, conferma_})
        e->clear();
}

void TfrmPassword::cambia()
{
    bool cambiata = false;
    // cambiata stays false unless the lambda runs to its end and the shell call returns true, so a
    // failed or interrupted call keeps the dialog open.
    esegui([&] { cambiata = shell::CambiaPassword(dm_, vecchia_->text(), nuova_->text(), conferma_->text()); });
    if (!cambiata) {
        // the operator corrects what was refused and tries again
        vecchia_->setFocus();
        vecchia_->selectAll();
        return;
    }
    // The fields are emptied before closing so no typed password is left in the widgets.
    pulisci();
    accept();
}

// Overridden so that both Escape and Annulla clear the fields and report that the password did not
// change before the dialog closes.
void TfrmPassword::reject()
{
    pulisci();
    shell::PasswordNonModificata();
    QDialog::reject();
}

TfrmPasswordAdmin::TfrmPasswordAdmin(store::TdmGenerale& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("frmPasswordAdmin"));
    setWindowTitle(QStringLiteral("Impostare la password dell'utente ADMIN"));
    // wide enough for the window manager to show the whole title
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 160);
    auto* intro = new QLabel(QStringLiteral("Primo avvio del programma: scegliere la password dell'utente ADMIN, "
                                            "l'amministratore che gestisce gli operatori."),
                             this);
    intro->setWordWrap(true);
    nuova_ = campoPassword(this, "edNuova");
    conferma_ = campoPassword(this, "edConferma");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nuova password"), nuova_);
    form->addRow(QStringLiteral("Conferma password"), conferma_);
    QPushButton *ok, *annulla;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addLayout(pulsanti(this, QStringLiteral("OK"), &ok, &annulla));
    connect(ok, &QPushButton::clicked, this, &TfrmPasswordAdmin::conferma);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    nuova_->setFocus();
}

void TfrmPasswordAdmin::conferma()
{
    bool stored = false;
    esegui([&] { stored = shell::ImpostaPasswordAdmin(dm_, nuova_->text(), conferma_->text()); });
    // Both fields are cleared whatever the outcome, so a refused attempt must be typed again in
    // full.
    nuova_->clear();
    conferma_->clear();
    if (stored)
        accept();
    else
        nuova_->setFocus();
}

}  // namespace ui
