#include "shell/Aziende.h"
#include "shell/InstallFolder.h"
#include "shell/ProgramSettings.h"
#include "store/Dataset.h"
#include "store/ScriptedDialog.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TdmGenerale.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"
#include "ui/Azienda.h"
#include "ui/Main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QLineEdit* campo(QWidget* window, const char* name)
{
    auto* e = window->findChild<QLineEdit*>(QLatin1String(name));
    EXPECT_NE(e, nullptr) << name;
    return e;
}

// Types into a field and confirms it with Enter, as the operator would.
void digita(QWidget* window, const char* name, const QString& text)
{
    QLineEdit* e = campo(window, name);
    if (!e)
        return;
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    e->home(false);
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
}

}  // namespace

// A new installation as its first operator meets it: the ADMIN password,
// the login, the request for the company's data, the first company typed
// into "Dati dell'azienda" and its files confirmed; the main window then
// shows the company in its caption and status bar.
TEST(DatiAzienda, TheFirstCompanyOfANewInstallation)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/installazione/";
    const store::WorkingContext saved = store::contesto();
    shell::preparaCartella(folder);
    shell::leggiImpostazioni(store::contesto(), folder, {});
    store::contesto().UtenteCorrente.clear();
    store::contesto().AziendaCorrente.clear();

    store::ScopedScriptedDialog messages;
    store::TdmGenerale generale;
    store::TdmAzienda azienda;
    store::TdmAnno anno;
    generale.OpenDatabase();
    auto window = std::make_unique<ui::TfrmMain>();
    window->show();

    QTimer operatore;  // answers the password and login windows
    operatore.setInterval(20);
    QObject::connect(&operatore, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        const bool primaVolta = modal->objectName() == "frmPasswordAdmin";
        if (primaVolta) {
            campo(modal, "edNuova")->setText("Segreta.1");
            campo(modal, "edConferma")->setText("Segreta.1");
        } else if (modal->objectName() == "frmLogin") {
            campo(modal, "edUtente")->setText("ADMIN");
            campo(modal, "edPassword")->setText("Segreta.1");
        }
        if (auto* ok = modal->findChild<QPushButton*>("btnOK"))
            ok->click();
    });
    operatore.start();
    window->armaAvvio(0);
    const QString nessunaAzienda = "Inserire i dati della propria azienda prima di continuare!";
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.saw(nessunaAzienda); }, 60000))
        << messages.texts().join('\n').toStdString();
    operatore.stop();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    auto* form = qobject_cast<ui::TfrmAzienda*>(window->GetMDIForm("frmAzienda"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Dati dell'azienda");
    EXPECT_TRUE(store::contesto().FinestraEsclusiva);
    QTabWidget* schede = form->schede();

    // PageDown goes round the tabs; the settings tabs need the company
    // posted first, which an empty company is not
    campo(form, "edIDENTIFICATIVO")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(schede->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(schede->currentIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);  // round to the last tab, also refused
    EXPECT_EQ(schede->currentIndex(), 0);
    EXPECT_EQ(messages.texts().mid(1), QStringList(2, "Inserire l'identificativo dell'azienda prima di continuare!"));

    // Tab out of the empty code: it is required, and the focus comes back
    messages.clear();
    QLineEdit* codice = campo(form, "edIDENTIFICATIVO");
    codice->setFocus();
    QTest::keyClick(codice, Qt::Key_Tab);
    EXPECT_EQ(messages.texts(), QStringList{"Attenzione! Questo campo è obbligatorio!"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return codice->hasFocus(); }, 1000));

    digita(form, "edIDENTIFICATIVO", "rossi");
    digita(form, "edRAGIONE", "Officine Rossi S.r.l.");
    auto* persona = form->findChild<QComboBox*>("edPERS_FIS");
    ASSERT_NE(persona, nullptr);
    persona->setFocus();
    QTest::keyClick(persona, Qt::Key_Down);
    QTest::keyClick(persona, Qt::Key_Down);
    EXPECT_EQ(persona->currentText(), "Giuridica");
    digita(form, "edP_IVA", "00488410010");
    EXPECT_EQ(campo(form, "edIDENTIFICATIVO")->text(), "ROSSI");
    EXPECT_EQ(campo(form, "edC_FISC")->text(), "00488410010");  // a legal person's tax code

    messages.clear();
    messages.answer(store::DialogButton::Yes);  // create the company's files
    window->findChild<QAction*>("actConferma")->trigger();  // the navigator's post
    const QString anno0 = QString::number(QDate::currentDate().year());
    ASSERT_FALSE(messages.texts().isEmpty());
    EXPECT_EQ(messages.texts().first(), "Creo gli archivi per l'azienda ROSSI e per l'anno " + anno0 + "?");
    EXPECT_EQ(messages.shown().front().buttons, store::DialogButtons::YesNo);

    EXPECT_EQ(window->windowTitle(), "Brivanta - Versione 1.9.0 - ROSSI");
    EXPECT_EQ(window->pannello(0)->text(), "Azienda: Officine Rossi S.r.l.");
    EXPECT_TRUE(window->pannello(2)->text().startsWith("Data di lavoro: "));
    EXPECT_TRUE(azienda.isConnected());
    EXPECT_TRUE(anno.isConnected());
    EXPECT_FALSE(store::politica().saveEnabled());
    EXPECT_FALSE(form->findChild<QPushButton*>("btnCreaDB")->isEnabled());

    // an account of the settings: completed when typed short, refused with
    // a blank among its first five characters
    schede->setCurrentIndex(3);
    ASSERT_EQ(schede->currentIndex(), 3);
    digita(form, "edC_BIL_APER", "01.02.15");
    store::Field& conto = shell::Aziende::attacca(generale).tabAzDati.field("C_BIL_APER");
    EXPECT_EQ(conto.asString(), "01.02.000015");
    messages.clear();
    digita(form, "edC_BIL_APER", "0 0215");
    EXPECT_EQ(messages.texts(), QStringList{"Inserire un codice valido per continuare!"});
    EXPECT_EQ(conto.asString(), "01.02.000015");
    EXPECT_EQ(campo(form, "edC_BIL_APER")->text(), "01.02.000015");
    digita(form, "edC_BIL_APER", "");
    EXPECT_TRUE(conto.isNull());

    window.reset();
    EXPECT_FALSE(store::contesto().FinestraEsclusiva);
    store::politica() = store::TransactionPolicy();
    anno.CloseDatabase();
    azienda.CloseDatabase();
    generale.CloseDatabase();
    store::contesto() = saved;
}
