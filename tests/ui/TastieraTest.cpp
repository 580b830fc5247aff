#include "ui/Operatore.h"

#include "shell/Aziende.h"
#include "shell/Login.h"
#include "shell/SceltaAzienda.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "store/Transaction.h"
#include "ui/ListaAziende.h"
#include "ui/Login.h"
#include "ui/Password.h"
#include "ui/Scelta.h"

#include <QLineEdit>
#include <QWindow>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace testui;

namespace {

void sql(store::Attachment& db, const char* testo)
{
    store::Transaction t(db);
    store::Statement(t, QString::fromUtf8(testo)).execute();
    t.commit();
}

QString unValore(store::Attachment& db, const QString& testo)
{
    store::Transaction t(db);
    store::Statement q(t, testo);
    return q.fetch() ? q.value(0).toString() : QString();
}

// Key presses go to the window that has the focus, as from a real
// keyboard: shortcuts first, then the focused widget.
void premi(Qt::Key tasto, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QWindow* finestra = focus->window()->windowHandle();
    ASSERT_NE(finestra, nullptr);
    QTest::keyClick(finestra, tasto, mods);
    // a button's shortcut presses it with a short animation
    if (mods & Qt::AltModifier)
        QTest::qWait(250);
}

void scrivi(const QString& testo)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, testo);
}

QString focus() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

class Tastiera : public FinestraPrincipale {
protected:
    Tastiera()
    {
        altro = w.otherConnection(w.generale);
        sql(*altro, "INSERT INTO AZIENDE (IDENTIFICATIVO, RAGIONE) VALUES ('ACME', 'Acme S.p.A.')");
        sql(*altro, "INSERT INTO AZIENDE (IDENTIFICATIVO, RAGIONE) VALUES ('BETA', 'Beta S.r.l.')");
        sql(*altro, "INSERT INTO ACCESSI (UTENTE, AZIENDA, LIVELLO) VALUES ('ADMIN', 'ACME', '3')");
        sql(*altro, "INSERT INTO ACCESSI (UTENTE, AZIENDA, LIVELLO) VALUES ('ADMIN', 'BETA', '3')");
        shell::aziende().tabAziende.refresh();
    }
    std::unique_ptr<store::Attachment> altro;
};

}  // namespace

// The company list by keyboard only: a blank keeps the list whole, typing
// narrows it, Tab goes from the search box into the list, the arrows move,
// Enter presses "OK"; Esc closes the list with nothing chosen.
TEST_F(Tastiera, TheCompanyListByKeyboard)
{
    alModale("frmListaAziende", [](QWidget* m) {
        auto* lista = static_cast<ui::TfrmListaAziende*>(m);
        ASSERT_EQ(lista->griglia()->rowCount(), 2);
        premi(Qt::Key_Space);
        EXPECT_EQ(lista->griglia()->rowCount(), 2);
        lista->casellaRicerca()->setFocus();
        scrivi(" b");
        EXPECT_EQ(lista->griglia()->rowCount(), 1);
        premi(Qt::Key_Backspace);
        premi(Qt::Key_Backspace);
        EXPECT_EQ(lista->griglia()->rowCount(), 2);
        premi(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), lista->griglia());
        premi(Qt::Key_Down);
        premi(Qt::Key_Return);
    });
    const shell::AziendaScelta scelta = ui::TfrmListaAziende::ListaGenerica(main.get(), "ACME");
    EXPECT_EQ(scelta.codice, "BETA");
    EXPECT_EQ(scelta.pulsante, shell::AziendaScelta::OK);

    alModale("frmListaAziende", [](QWidget*) { premi(Qt::Key_Escape); });
    EXPECT_EQ(ui::TfrmListaAziende::ListaGenerica(main.get(), "ACME").pulsante, shell::AziendaScelta::Annulla);
}

// The operators window by keyboard only: Ctrl+Ins, the name, both
// passwords, Tab to the confirm button, Space; then Tab to the companies
// and Alt+Right gives the chosen one, Alt+X takes it away.
TEST_F(Tastiera, TheOperatorsWindowByKeyboard)
{
    esegui("&Operatori");
    QWidget* operatori = main->GetMDIForm("frmOperatori");
    ASSERT_NE(operatori, nullptr);
    operatori->findChild<QWidget*>("lvUtenti")->setFocus();
    premi(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(focus(), "edNome");
    scrivi("rossi");
    premi(Qt::Key_Tab);
    scrivi("Segreta.7");
    premi(Qt::Key_Tab);
    scrivi("Segreta.7");
    premi(Qt::Key_Tab);
    EXPECT_EQ(focus(), "btnConferma");
    premi(Qt::Key_Space);
    EXPECT_EQ(w.generale.tabUtenti.state(), store::DatasetState::Browse) << w.dialog.texts().join('\n').toStdString();
    EXPECT_EQ(unValore(*altro, "SELECT COUNT(*) FROM UTENTI WHERE UTENTE = 'ROSSI' AND PASSWORD IS NOT NULL"), "1");

    premi(Qt::Key_Tab);
    EXPECT_EQ(focus(), "lvAziende");
    premi(Qt::Key_Down);
    premi(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(unValore(*altro, "SELECT LIST(AZIENDA) FROM ACCESSI WHERE UTENTE = 'ROSSI'"), "BETA");
    premi(Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(unValore(*altro, "SELECT COUNT(*) FROM ACCESSI WHERE UTENTE = 'ROSSI'"), "0");

    // ">>" on an operator still being typed confirms it first
    premi(Qt::Key_Insert, Qt::ControlModifier);
    scrivi("verdi");
    operatori->findChild<QWidget*>("lvAziende")->setFocus();
    premi(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(unValore(*altro, "SELECT LIST(AZIENDA) FROM ACCESSI WHERE UTENTE = 'VERDI'"), "BETA");
    EXPECT_TRUE(w.dialog.texts().isEmpty()) << w.dialog.texts().join('\n').toStdString();
}

// The value lists: Tab goes from the lists to the values, Ctrl+Ins adds to
// the grid that has the focus, Esc drops the new row.
TEST_F(Tastiera, ValueListsByKeyboard)
{
    esegui("&Preferenze");
    QWidget* domini = main->GetMDIForm("frmDomini");
    ASSERT_NE(domini, nullptr);
    auto* tipi = domini->findChild<QTableView*>("grTipiDominio");
    auto* valori = domini->findChild<QTableView*>("grDomini");
    tipi->setFocus();
    premi(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), valori);
    const int prima = shell::aziende().tabDomini.recordCount();
    const int tipiPrima = shell::aziende().tabTipiDominio.recordCount();
    premi(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(shell::aziende().tabDomini.state(), store::DatasetState::Insert);
    EXPECT_EQ(shell::aziende().tabTipiDominio.recordCount(), tipiPrima);
    premi(Qt::Key_Escape);  // the cell's editor
    premi(Qt::Key_Escape);  // the row
    EXPECT_EQ(shell::aziende().tabDomini.state(), store::DatasetState::Browse);
    EXPECT_EQ(shell::aziende().tabDomini.recordCount(), prima);
}

// Esc closes the dialogs; a refused login selects the password for
// retyping; a wrong old password keeps the password dialog open.
TEST_F(Tastiera, DialogsLoginAndPasswordChange)
{
    {
        ui::TfrmScelta scelta(false, main.get());
        alModale("frmScelta", [](QWidget*) { premi(Qt::Key_Escape); });
        EXPECT_EQ(scelta.exec(), QDialog::Rejected);
    }
    ASSERT_TRUE(shell::ImpostaPasswordAdmin(w.generale, "Segreta.1", "Segreta.1"));
    {
        ui::TfrmLogin login(w.generale, main.get());
        alModale("frmLogin", [&](QWidget*) {
            scrivi("admin");
            premi(Qt::Key_Return);
            scrivi("sbagliata");
            premi(Qt::Key_Return);
            EXPECT_TRUE(login.isVisible());
            auto* password = login.findChild<QLineEdit*>("edPassword");
            EXPECT_EQ(QApplication::focusWidget(), password);
            EXPECT_EQ(password->selectedText().size(), password->text().size());
            EXPECT_FALSE(password->text().isEmpty());
            scrivi("Segreta.1");
            premi(Qt::Key_Return);
        });
        EXPECT_EQ(login.exec(), QDialog::Accepted);
    }
    w.dialog.clear();
    ui::TfrmPassword cambio(w.generale, main.get());
    alModale("frmPassword", [&](QWidget*) {
        scrivi("sbagliata");
        cambio.findChild<QPushButton*>("btnOK")->click();
        EXPECT_EQ(w.dialog.texts(), QStringList{"Vecchia password errata!"});
        EXPECT_TRUE(cambio.isVisible());
        EXPECT_EQ(focus(), "edVecchia");
        premi(Qt::Key_Escape);
    });
    EXPECT_EQ(cambio.exec(), QDialog::Rejected);
}
