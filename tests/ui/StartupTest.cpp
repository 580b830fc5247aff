#include "shell/InstallFolder.h"
#include "shell/PasswordHash.h"
#include "shell/ProgramSettings.h"
#include "store/Dataset.h"
#include "store/ScriptedDialog.h"
#include "store/TdmGenerale.h"
#include "store/WorkingContext.h"
#include "ui/Main.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QLineEdit* field(QWidget* window, const char* name) { return window->findChild<QLineEdit*>(QLatin1String(name)); }

void type(QWidget* window, const char* name, const QString& text)
{
    QLineEdit* e = field(window, name);
    ASSERT_NE(e, nullptr) << name;
    e->clear();
    QTest::keyClicks(e, text);
}

}  // namespace

// A new installation started as the operator would: the first-start dialog
// takes the ADMIN password, a wrong password is refused, "admin" logs in
// and, with no company yet, the program asks for the company's data.
TEST(Startup, FirstStartSetsTheAdminPasswordLogsInAndAsksForTheCompany)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/installazione/";
    const store::WorkingContext saved = store::contesto();
    shell::preparaCartella(folder);
    shell::leggiImpostazioni(store::contesto(), folder, {});
    store::contesto().UtenteCorrente.clear();

    store::ScopedScriptedDialog messages;
    store::TdmGenerale generale;
    generale.OpenDatabase();
    ui::TfrmMain window;
    bool companyWindowAsked = false;
    window.ApriDatiAzienda = [&] { companyWindowAsked = true; };
    window.show();

    // the operator: answers whichever modal window is up
    QStringList seen;
    int loginAttempts = 0;
    QTimer operatore;
    operatore.setInterval(20);
    QObject::connect(&operatore, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        const QString name = modal->objectName();
        if (seen.isEmpty() || seen.last() != name || name == "frmLogin")
            seen << name;
        if (name == "frmPasswordAdmin") {
            type(modal, "edNuova", "Segreta.1");
            type(modal, "edConferma", "Segreta.1");
            modal->findChild<QPushButton*>("btnOK")->click();
        } else if (name == "frmLogin") {
            // the window covers a black client area until the login succeeds
            EXPECT_TRUE(window.findChild<QWidget*>("pannelloNero")->isVisible());
            EXPECT_FALSE(window.menuBar()->actions().first()->isEnabled());
            type(modal, "edUtente", "admin");
            EXPECT_EQ(field(modal, "edUtente")->text(), "ADMIN");
            QTest::keyClick(field(modal, "edUtente"), Qt::Key_Return);  // on to the password
            type(modal, "edPassword", ++loginAttempts == 1 ? "sbagliata" : "Segreta.1");
            QTest::keyClick(field(modal, "edPassword"), Qt::Key_Return);
        }
    });
    operatore.start();
    window.armaAvvio(0);

    const QString noCompany = "Inserire i dati della propria azienda prima di continuare!";
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.saw(noCompany); }, 60000)) << messages.texts().join('\n').toStdString();
    operatore.stop();

    EXPECT_EQ(messages.texts(), (QStringList{"Utente inesistente o password non valida!", noCompany}));
    EXPECT_EQ(seen, (QStringList{"frmPasswordAdmin", "frmLogin", "frmLogin"}));
    EXPECT_EQ(loginAttempts, 2);
    EXPECT_TRUE(companyWindowAsked);
    EXPECT_EQ(store::contesto().UtenteCorrente, "ADMIN");
    EXPECT_EQ(store::contesto().DataLavoro, QDate::currentDate());
    EXPECT_EQ(window.findChild<QWidget*>("pannelloNero"), nullptr);
    for (QAction* a : window.menuBar()->actions())
        EXPECT_TRUE(a->isEnabled());
    ASSERT_TRUE(generale.tabUtenti.locate("UTENTE", store::SqlValue("ADMIN")));
    EXPECT_TRUE(shell::verificaPassword(generale.tabUtenti.field("PASSWORD").asString(), "Segreta.1"));

    generale.CloseDatabase();
    store::contesto() = saved;
}
