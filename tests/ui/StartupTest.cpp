/*
 * Two startup tests run on a fresh installation folder inside a temporary directory, with message
 * boxes collected by store::ScopedScriptedDialog for checking. The first shows the main window and
 * lets a 20 ms timer play the operator: it answers whichever modal window is up, found by object
 * name. It then waits for the message asking for the company data and checks the login and menu
 * state. The second opens the general database under several broken paths and expects one fixed
 * message per cause; it then checks causaErroreApertura directly against sample engine texts. Both
 * tests copy the global working context first and put it back at the end.
 */
#include "shell/InstallFolder.h"
#include "shell/PasswordHash.h"
#include "shell/ProgramSettings.h"
#include "store/Dataset.h"
#include "store/CausaApertura.h"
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
#include <functional>
#include <gtest/gtest.h>

namespace {

// Returns nullptr when the window has no QLineEdit with that object name; type() asserts on this.
QLineEdit* field(QWidget* window, const char* name) { return window->findChild<QLineEdit*>(QLatin1String(name)); }

// The fatal ASSERT_NE inside this void helper only leaves the helper, not the test. clear() first
// makes the typed text replace the old content.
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
    // The test changes the process-wide context (current user, working date), so a copy is kept
    // and put back at the end.
    const store::WorkingContext saved = store::contesto();
    shell::preparaCartella(folder);
    shell::leggiImpostazioni(store::contesto(), folder, {});
    // Starts with no current user; the end expects it to be ADMIN, set only by the login.
    store::contesto().UtenteCorrente.clear();

    // Collects the texts of the message boxes shown while it lives; the checks below read them
    // through saw() and texts().
    store::ScopedScriptedDialog messages;
    store::TdmGenerale generale;
    generale.OpenDatabase();
    ui::TfrmMain window;
    bool companyWindowAsked = false;
    // Replaced by a flag, so the company window is only recorded and never opened.
    window.ApriDatiAzienda = [&] { companyWindowAsked = true; };
    window.show();

    // the operator: answers whichever modal window is up
    QStringList seen;
    int loginAttempts = 0;
    // A polling timer is used because each modal dialog runs its own event loop; the timer keeps
    // firing inside those loops, and each tick acts on the window that is up at that moment.
    QTimer operatore;
    operatore.setInterval(20);
    QObject::connect(&operatore, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        const QString name = modal->objectName();
        // A name is logged when it differs from the previous one, but frmLogin is logged on every
        // tick. Each tick makes one login attempt, so the two frmLogin entries expected below
        // match the two attempts.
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
            // The user field turns what is typed into upper case: "admin" reads "ADMIN".
            EXPECT_EQ(field(modal, "edUtente")->text(), "ADMIN");
            QTest::keyClick(field(modal, "edUtente"), Qt::Key_Return);  // on to the password
            // The pre-increment makes the first attempt use the wrong password and every later
            // attempt the one set in frmPasswordAdmin.
            type(modal, "edPassword", ++loginAttempts == 1 ? "sbagliata" : "Segreta.1");
            QTest::keyClick(field(modal, "edPassword"), Qt::Key_Return);
        }
    });
    operatore.start();
    // Started only after the timer runs, so the first modal window is answered.
    window.armaAvvio(0);

    const QString noCompany = "Inserire i dati della propria azienda prima di continuare!";
    // Waits up to 60 s for the company message; on timeout every text collected is printed to show
    // how far startup got.
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.saw(noCompany); }, 60000)) << messages.texts().join('\n').toStdString();
    operatore.stop();

    // Exactly two messages, in this order: the refusal of the wrong password, then the request for
    // the company.
    EXPECT_EQ(messages.texts(), (QStringList{"Utente inesistente o password non valida!", noCompany}));
    EXPECT_EQ(seen, (QStringList{"frmPasswordAdmin", "frmLogin", "frmLogin"}));
    EXPECT_EQ(loginAttempts, 2);
    EXPECT_TRUE(companyWindowAsked);
    EXPECT_EQ(store::contesto().UtenteCorrente, "ADMIN");
    EXPECT_EQ(store::contesto().DataLavoro, QDate::currentDate());
    // After the login the black panel no longer exists as a child at all, so hiding it alone would
    // not pass.
    EXPECT_EQ(window.findChild<QWidget*>("pannelloNero"), nullptr);
    for (QAction* a : window.menuBar()->actions())
        EXPECT_TRUE(a->isEnabled());
    ASSERT_TRUE(generale.tabUtenti.locate("UTENTE", store::SqlValue("ADMIN")));
    // The stored PASSWORD must pass verificaPassword against the password chosen in the first
    // dialog.
    EXPECT_TRUE(shell::verificaPassword(generale.tabUtenti.field("PASSWORD").asString(), "Segreta.1"));

    generale.CloseDatabase();
    store::contesto() = saved;
}

// Every cause of a failed start shows the same first line and one Italian
// line of cause; the engine's own text goes to Brivanta.log.
TEST(Startup, GeneralDatabaseFailuresNameTheirCause)
{
    QTemporaryDir dir;
    const store::WorkingContext saved = store::contesto();
    const QString folder = dir.path() + "/installazione/";
    shell::preparaCartella(folder);
    shell::leggiImpostazioni(store::contesto(), folder, {});
    const QString first = "ATTENZIONE! Errore nell'apertura del database principale!\n";
    // One failing start: a label for the failure output, the DBPath to try, a step that builds the
    // situation, and the expected cause line.
    struct Case {
        const char* name;
        QString dbPath;
        std::function<void()> prepare;
        QString cause;
    };
    const Case cases[] = {
        {"missing folder", folder + "manca/", [] {}, "La cartella dei database " + folder + "manca/ non esiste."},
        {"damaged file", folder + "rotto/",
         [&] {
             // 16384 bytes of 'x' give an existing generale.fdb that is not a database.
             QDir().mkpath(folder + "rotto");
             QFile f(folder + "rotto/generale.fdb");
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(16384, 'x'));
         },
         "Il file del database principale è danneggiato o non è un database."},
        {"control character", folder + "a\nb/", [] {},
         "Il percorso dei database (DBPath di firebird.ini) contiene caratteri non ammessi."},
    };
    for (const Case& c : cases) {
        // A new collector for each case, so texts() holds only that case's message.
        store::ScopedScriptedDialog messages;
        c.prepare();
        store::contesto().DBPath = c.dbPath;
        store::TdmGenerale generale;
        // Every case must throw store::Abort and show exactly one message: the fixed first line
        // followed by the cause.
        EXPECT_THROW(generale.OpenDatabase(), store::Abort) << c.name;
        EXPECT_EQ(messages.texts(), QStringList{first + c.cause}) << c.name;
    }
    // The engine's own text for the damaged file goes to the log in the installation folder, not
    // into the message.
    QFile log(folder + "Brivanta.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("not a valid database"));

    // the engine's texts of the other causes, for an existing folder or a server
    const struct {
        const char* engine;
        QString cause;
    } texts[] = {
        {"I/O error during \"open\" operation for file \"/x/generale.fdb\"\n-Database already opened with engine "
         "instance, incompatible with current",
         "Il database è già aperto da un altro programma."},
        {"I/O error during \"open O_CREAT\" operation for file \"/x/generale.fdb\"\n-Error while trying to create "
         "file\n-Permission denied",
         "Non è permesso scrivere o leggere nella cartella dei database " + folder + "."},
        {"Unable to complete network request to host \"server1\".\n-Failed to establish a connection.",
         "Il server dei database non risponde (server1)."},
        {"connection rejected by remote interface", "Il server dei database non risponde (server1)."},
        {"Your user name and password are not defined.", "Utente o password dei database non accettati dal server."},
        {"something new", "Il motore dei database ha rifiutato l'apertura; i dettagli sono nel file Brivanta.log."},
    };
    // a server connection with its user and password set
    store::contesto().DBUser = "contabile";
    store::contesto().DBPassword = "segreta";
    for (const auto& t : texts) {
        // Texts that name server1 or a remote interface get a server-style path whose host,
        // server1, appears in the expected cause; the rest use the local folder. The "something
        // new" row falls back to the generic cause that points to the log.
        const QString dbPath = QString(t.engine).contains("server1") || QString(t.engine).contains("remote")
                                   ? "server1/3050:/srv/brivanta/"
                                   : folder;
        EXPECT_EQ(store::causaErroreApertura(dbPath, dbPath + "generale.fdb", "principale", t.engine), t.cause) << t.engine;
    }
    store::contesto() = saved;
}
