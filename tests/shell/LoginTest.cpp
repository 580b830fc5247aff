/*
 * Tests operator login and passwords, and the operators window, on a general database created
 * fresh for each test. Login, ADMIN's first password and the current operator's password change
 * are checked through their dialog texts and titles. Another check scans every stored column for
 * password texts and verifies the Argon2id hashes with libsodium. The window tests cover
 * ADMIN-only, exclusive use, editing guards, per-company access rows, and deleting an operator
 * together with its access rows.
 */
#include "shell/Login.h"
#include "shell/Operatori.h"
#include "shell/PasswordHash.h"

#include "store/DatabaseCreator.h"
#include "store/Dataset.h"
#include "store/ScriptedDialog.h"
#include "store/Statement.h"
#include "store/TdmGenerale.h"
#include "store/Transaction.h"
#include "store/WorkingContext.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sodium.h>

using namespace store;

namespace {

// A fresh general database with ADMIN ("Segreta.1"), MARIO ("pippo"),
// ANNA (no password) and two companies.
class OperatorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The global working context is saved before this test changes it and restored in
        // TearDown, so later tests see it unchanged.
        saved = contesto();
        WorkingContext& c = contesto();
        c.CartellaProgramma = dir.path() + "/";
        c.DBPath = dir.path() + "/";
        c.UtenteCorrente.clear();
        c.FinestraEsclusiva = false;
        creaDatabase(c.DBPath + "generale.fdb", DatabaseKind::Generale);
        generale.OpenDatabase();
        // ADMIN's password is set through the same call the program uses, so ADMIN has a stored
        // hash like the other operators.
        ASSERT_TRUE(shell::ImpostaPasswordAdmin(generale, "Segreta.1", "Segreta.1"));
        // MARIO's password is stored as hashPassword's output, the form Accedi checks; ANNA gets
        // no password at all (NULL).
        sql("INSERT INTO UTENTI (UTENTE, PASSWORD) VALUES (?, ?)", {"MARIO", shell::hashPassword("pippo")});
        sql("INSERT INTO UTENTI (UTENTE) VALUES (?)", {"ANNA"});
        sql("INSERT INTO AZIENDE (IDENTIFICATIVO, RAGIONE) VALUES ('ACME', 'Acme srl')");
        sql("INSERT INTO AZIENDE (IDENTIFICATIVO, RAGIONE) VALUES ('BETA', 'Beta spa')");
        // The operators table is read again so it holds the rows inserted above.
        generale.tabUtenti.refresh();
    }
    void TearDown() override
    {
        generale.CloseDatabase();
        contesto() = saved;
    }
    void sql(const QString& text, const std::vector<SqlValue>& params = {})
    {
        // Runs on the operators transaction and commits while keeping it open, so a separate
        // connection sees the change at once.
        Statement::exec(generale.operatori(), text, params);
        generale.operatori().commitRetaining();
    }
    // Read through another connection: only what was committed.
    SqlValue committed(const QString& text, const std::vector<SqlValue>& params = {})
    {
        // A second attachment sees only committed rows; the transaction ends with its block,
        // before the attachment is detached.
        auto other = Attachment::connect(contesto().DBPath + "generale.fdb");
        SqlValue v;
        {
            Transaction tr(*other);
            v = Statement::scalar(tr, text, params);
        }
        other->detach();
        return v;
    }
    QString storedPassword(const QString& user)
    {
        return committed("SELECT PASSWORD FROM UTENTI WHERE UTENTE = ?", {user}).toString();
    }
    bool login(const QString& user, const QString& password)
    {
        // Swallows the dialogs of a failed login, so callers check only the returned value.
        ScopedScriptedDialog quiet;
        return shell::Accedi(generale, user, password);
    }

    // Members are destroyed in reverse order, so generale goes before the temporary folder that
    // holds its file.
    QTemporaryDir dir;
    WorkingContext saved;
    TdmGenerale generale;
};

}  // namespace

TEST_F(OperatorsTest, LoginFindsTheNameInAnyCaseAndNeverSaysWhichPartWasWrong)
{
    struct Case {
        const char* user;
        const char* password;
        const char* operatorSet;  // nullptr: refused
    };
    // The name matches in any case and is stored upper case, while the password matches exactly.
    // An unknown name gets the same message as a wrong password, and an operator with no stored
    // password is let in with any password.
    const Case cases[] = {
        {"admin", "Segreta.1", "ADMIN"},
        {"Mario", "pippo", "MARIO"},
        {"MARIO", "Pippo", nullptr},      // passwords compare exactly
        {"MARIO", "", nullptr},
        {"NESSUNO", "pippo", nullptr},    // same message as a wrong password
        {"anna", "", "ANNA"},             // no stored password: any password
        {"ANNA", "qualsiasi", "ANNA"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.user) + " / " + k.password);
        contesto().UtenteCorrente.clear();
        ScopedScriptedDialog dialog;
        EXPECT_EQ(shell::Accedi(generale, k.user, k.password), k.operatorSet != nullptr);
        if (k.operatorSet) {
            EXPECT_TRUE(dialog.shown().empty());
            EXPECT_EQ(contesto().UtenteCorrente, k.operatorSet);
        } else {
            ASSERT_EQ(dialog.texts(), QStringList{"Utente inesistente o password non valida!"});
            EXPECT_EQ(dialog.shown()[0].title, "Errore");
            EXPECT_EQ(contesto().UtenteCorrente, "");
        }
    }

    // the first login names the operator for the whole run
    contesto().UtenteCorrente.clear();
    // After MARIO logs in, logging in as ADMIN still succeeds but does not change the current
    // operator.
    EXPECT_TRUE(login("mario", "pippo"));
    EXPECT_TRUE(login("admin", "Segreta.1"));
    EXPECT_EQ(contesto().UtenteCorrente, "MARIO");

    // ADMIN without a stored password is never let in, whatever is typed
    sql("UPDATE UTENTI SET PASSWORD = NULL WHERE UTENTE = 'ADMIN'");
    // Both logins fail even though ADMIN's stored password is NULL, unlike ANNA's case above.
    EXPECT_FALSE(login("ADMIN", ""));
    EXPECT_FALSE(login("ADMIN", "x"));
    EXPECT_TRUE(shell::PasswordAdminMancante(generale));
}

TEST_F(OperatorsTest, FirstAdminPasswordMustBeTypedTwiceAndNotEmpty)
{
    sql("UPDATE UTENTI SET PASSWORD = NULL WHERE UTENTE = 'ADMIN'");
    ASSERT_TRUE(shell::PasswordAdminMancante(generale));
    ScopedScriptedDialog dialog;
    // An empty password is refused first, then a confirmation that differs. ADMIN stays without a
    // password until a matching, non-empty pair is given.
    EXPECT_FALSE(shell::ImpostaPasswordAdmin(generale, "", ""));
    EXPECT_FALSE(shell::ImpostaPasswordAdmin(generale, "nuova", "nuovo"));
    EXPECT_EQ(dialog.texts(), (QStringList{"La password dell'utente ADMIN non può essere vuota!",
                                          "Attenzione! Conferma della nuova password errata!"}));
    EXPECT_TRUE(shell::PasswordAdminMancante(generale));
    EXPECT_TRUE(shell::ImpostaPasswordAdmin(generale, "nuova", "nuova"));
    EXPECT_FALSE(shell::PasswordAdminMancante(generale));
    EXPECT_TRUE(login("ADMIN", "nuova"));
}

TEST_F(OperatorsTest, PasswordChangeOfTheLoggedOperator)
{
    ASSERT_TRUE(login("MARIO", "pippo"));
    struct Case {
        const char *vecchia, *nuova, *conferma;
        const char* message;
        const char* title;
    };
    const Case cases[] = {
        {"sbagliata", "nuova1", "nuova1", "Vecchia password errata!", "Errore"},
        {"pippo", "nuova1", "nuova2", "Attenzione! Conferma della nuova password errata!", "Errore"},
        {"pippo", "nuova1", "nuova1", "Password cambiata correttamente!", "Successo"},
    };
    // the operators window may have left another operator current
    ASSERT_TRUE(generale.tabUtenti.locate("UTENTE", SqlValue("ANNA")));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        ScopedScriptedDialog dialog;
        EXPECT_EQ(shell::CambiaPassword(generale, k.vecchia, k.nuova, k.conferma),
                  QString(k.title) == "Successo");
        ASSERT_EQ(dialog.texts(), QStringList{k.message});
        EXPECT_EQ(dialog.shown()[0].title, k.title);
    }
    EXPECT_TRUE(login("MARIO", "nuova1"));
    EXPECT_FALSE(login("MARIO", "pippo"));
    EXPECT_TRUE(committed("SELECT PASSWORD FROM UTENTI WHERE UTENTE = 'ANNA'").isNull());
    // A successful change also stamps DATA_PASSWORD with today's date.
    EXPECT_EQ(committed("SELECT DATA_PASSWORD FROM UTENTI WHERE UTENTE = 'MARIO'"), SqlValue(QDate::currentDate()));

    {
        ScopedScriptedDialog dialog;
        shell::PasswordNonModificata();
        EXPECT_EQ(dialog.texts(), QStringList{"Password non modificata!"});
        EXPECT_EQ(dialog.shown()[0].title, "Annullamento");
    }

    // ADMIN can change the password but never drop it
    contesto().UtenteCorrente = "ADMIN";
    ScopedScriptedDialog dialog;
    // For ADMIN an empty new password is refused with its own message, and the old one still
    // works.
    EXPECT_FALSE(shell::CambiaPassword(generale, "Segreta.1", "", ""));
    EXPECT_EQ(dialog.texts(), QStringList{"La password dell'utente ADMIN non può essere vuota!"});
    EXPECT_TRUE(login("ADMIN", "Segreta.1"));
}

TEST_F(OperatorsTest, NoStoredColumnEverHoldsAPasswordText)
{
    const QString adminPassword = "Segreta.1", marioPassword = "pippo", changed = "Cambiata-2026",
                  lucaPassword = "LucaLuca20caratteri!";
    contesto().UtenteCorrente = "MARIO";
    {
        ScopedScriptedDialog dialog;
        ASSERT_TRUE(shell::CambiaPassword(generale, marioPassword, changed, changed));
    }
    contesto().UtenteCorrente = "ADMIN";
    {
        ScopedScriptedDialog dialog;
        // LUCA is created through the window, so the check covers both the window's saving path
        // and CambiaPassword's.
        shell::Operatori window(generale);
        window.Nuovo();
        generale.tabUtenti.field("UTENTE").setValue(QString("LUCA"));
        window.PasswordDigitata(lucaPassword, lucaPassword);
        window.Salva();
    }

    const QStringList texts{adminPassword, marioPassword, changed, lucaPassword};
    const std::map<QString, QString> current{{"ADMIN", adminPassword}, {"MARIO", changed}, {"LUCA", lucaPassword}};
    Transaction tr(generale.db());
    Statement s(tr, "SELECT * FROM UTENTI");
    int rows = 0;
    while (s.fetch()) {
        ++rows;
        // Every column of every row is searched, in any case, for every password text ever typed
        // in this test, old or current.
        for (int c = 0; c < s.columnCount(); ++c)
            for (const QString& t : texts)
                EXPECT_FALSE(s.value(c).toString().contains(t, Qt::CaseInsensitive))
                    << s.value(0).toString().toStdString() << "." << s.column(c).name.toStdString();
        const QString user = s.value("UTENTE").toString();
        if (auto it = current.find(user); it != current.end()) {
            const QByteArray hash = s.value("PASSWORD").toString().toLatin1();
            const QByteArray password = it->second.toUtf8();
            // Each current password is stored as an Argon2id string, and libsodium's check returns
            // 0 only when the text matches that hash.
            EXPECT_TRUE(hash.startsWith("$argon2id$"));
            EXPECT_EQ(crypto_pwhash_str_verify(hash.constData(), password.constData(), password.size()), 0) << user.toStdString();
        }
    }
    // ADMIN, MARIO, ANNA and LUCA.
    EXPECT_EQ(rows, 4);
}

TEST_F(OperatorsTest, OperatorsWindowIsForAdminAloneAndExclusive)
{
    ScopedScriptedDialog dialog;
    contesto().UtenteCorrente = "MARIO";
    // A non-ADMIN operator cannot open the window: the constructor throws, and the exclusive flag
    // stays off.
    EXPECT_THROW(shell::Operatori window(generale), Abort);
    EXPECT_EQ(dialog.texts(), QStringList{"Funzione riservata all'utente ADMIN!"});
    EXPECT_FALSE(contesto().FinestraEsclusiva);

    contesto().UtenteCorrente = "ADMIN";
    {
        shell::Operatori window(generale);
        EXPECT_TRUE(contesto().FinestraEsclusiva);
        // While one window is open the flag is on and a second is refused; leaving the block
        // destroys the window and clears the flag.
        EXPECT_THROW(shell::Operatori second(generale), Abort);
        EXPECT_EQ(dialog.texts().last(), "Bisogna chiudere la schermata attuale prima di continuare!");
    }
    EXPECT_FALSE(contesto().FinestraEsclusiva);
}

TEST_F(OperatorsTest, NewOperatorsPasswordsAndEditingGuards)
{
    contesto().UtenteCorrente = "ADMIN";
    ScopedScriptedDialog dialog;
    shell::Operatori window(generale);
    Dataset& utenti = window.utenti();
    int cleared = 0;
    // Counts the times the window clears its two password fields.
    window.passwordPulite = [&] { ++cleared; };

    // a new operator needs a name, kept in upper case
    window.Nuovo();
    EXPECT_THROW(window.Salva(), Abort);
    EXPECT_EQ(dialog.texts().last(), "Inserire il nome utente prima di continuare!");
    utenti.field("UTENTE").setValue(QString("luigi"));
    EXPECT_EQ(utenti.field("UTENTE").asString(), "LUIGI");

    // while it is being edited nothing else may happen, not even closing
    EXPECT_THROW(window.VaiA(0), Abort);
    EXPECT_THROW(window.AggiungiAzienda(), Abort);
    EXPECT_EQ(dialog.texts().last(), "Salvare o annullare le modifiche prima di effettuare altre operazioni!");
    EXPECT_FALSE(window.PuoChiudere());
    EXPECT_EQ(dialog.texts().last(), "Modifiche in sospeso! Salvare o annullare prima di continuare!");

    // the two password fields must agree
    bool focused = false;
    // Mismatched fields throw, move the focus to the password field and keep the row in edit; a
    // confirmation alone is refused too.
    window.focusPassword = [&] { focused = true; };
    window.PasswordDigitata("uno", "due");
    EXPECT_THROW(window.Salva(), Abort);
    EXPECT_EQ(dialog.texts().last(), "Errore nella digitazione della password!");
    EXPECT_TRUE(focused);
    EXPECT_TRUE(utenti.isEditing());
    window.PasswordDigitata("", "due");  // a confirmation alone is no password
    EXPECT_THROW(window.Salva(), Abort);
    window.PasswordDigitata("uno", "uno");
    const int before = int(dialog.shown().size());
    // A new operator is saved with no message, the table is re-read onto the same operator, and
    // the password fields are cleared.
    window.Salva();
    EXPECT_EQ(int(dialog.shown().size()), before);  // a new operator gets no message
    EXPECT_FALSE(utenti.isEditing());
    EXPECT_EQ(utenti.field("UTENTE").asString(), "LUIGI");  // re-read, same operator
    EXPECT_GE(cleared, 1);
    EXPECT_TRUE(login("LUIGI", "uno"));

    // an existing operator: empty fields keep the password, typed ones change it
    window.PasswordDigitata("", "");
    // On an existing operator, empty fields keep the stored password; typing into them puts the
    // row in edit, and saving then reports the change.
    utenti.edit();
    window.Salva();
    EXPECT_TRUE(login("LUIGI", "uno"));
    window.PasswordDigitata("tre", "tre");
    EXPECT_TRUE(utenti.isEditing());  // typing edits the operator
    window.Salva();
    EXPECT_EQ(dialog.texts().last(), "Password dell'utente LUIGI modificata!");
    EXPECT_TRUE(login("LUIGI", "tre"));

    // cancelling empties the fields; an existing name cannot be rewritten
    window.PasswordDigitata("x", "x");
    // Cancelling empties the typed password.
    window.Annulla();
    EXPECT_FALSE(window.passwordDigitata());
    utenti.edit();
    // An existing operator's name is read-only, so setting it throws DatasetError rather than
    // Abort.
    EXPECT_THROW(utenti.field("UTENTE").setValue(QString("ALTRO")), DatasetError);
    window.Annulla();
    EXPECT_TRUE(window.PuoChiudere());
}

TEST_F(OperatorsTest, CompaniesAreAssignedOnceAndDeletingAnOperatorTakesThemAlong)
{
    contesto().UtenteCorrente = "ADMIN";
    ScopedScriptedDialog dialog;
    shell::Operatori window(generale);
    ASSERT_TRUE(window.utenti().locate("UTENTE", SqlValue("MARIO")));
    ASSERT_TRUE(window.aziende().locate("IDENTIFICATIVO", SqlValue("BETA")));
    // The second add for BETA does nothing, so MARIO ends with two access rows. Each add is
    // committed at once, with level "3" for a new assignment.
    window.AggiungiAzienda();
    window.AggiungiAzienda();
    ASSERT_TRUE(window.aziende().locate("IDENTIFICATIVO", SqlValue("ACME")));
    window.AggiungiAzienda();
    // committed at once, levels as assigned
    EXPECT_EQ(committed("SELECT COUNT(*) FROM ACCESSI WHERE UTENTE = 'MARIO'"), SqlValue(2));
    EXPECT_EQ(committed("SELECT LIVELLO FROM ACCESSI WHERE UTENTE = 'MARIO' AND AZIENDA = 'BETA'"), SqlValue("3"));
    EXPECT_EQ(window.accessi().recordCount(), 2);

    ASSERT_TRUE(window.accessi().locate("AZIENDA", SqlValue("BETA")));
    // The level is set on a row given by its record number and committed at once; TogliAzienda
    // then removes the current access row.
    window.ImpostaLivello(window.accessi().recNo(), 1);
    EXPECT_EQ(committed("SELECT LIVELLO FROM ACCESSI WHERE UTENTE = 'MARIO' AND AZIENDA = 'BETA'"), SqlValue("1"));
    window.TogliAzienda();
    EXPECT_EQ(committed("SELECT COUNT(*) FROM ACCESSI WHERE UTENTE = 'MARIO'"), SqlValue(1));

    sql("INSERT INTO ACCESSI (UTENTE, AZIENDA, LIVELLO) VALUES ('ADMIN', 'ACME', '0')");
    ASSERT_TRUE(window.utenti().locate("UTENTE", SqlValue("ADMIN")));
    // ADMIN can never be deleted, even with an access row of its own.
    EXPECT_THROW(window.Cancella(), Abort);
    EXPECT_EQ(dialog.texts().last(), "Non è possibile cancellare l'utente ADMIN!");
    EXPECT_EQ(committed("SELECT COUNT(*) FROM UTENTI WHERE UTENTE = 'ADMIN'"), SqlValue(1));

    ASSERT_TRUE(window.utenti().locate("UTENTE", SqlValue("MARIO")));
    // Deleting MARIO also deletes MARIO's access rows. ADMIN's ACME row stays, so one access row
    // is left, and the operators table holds two operators.
    window.Cancella();
    EXPECT_EQ(committed("SELECT COUNT(*) FROM UTENTI WHERE UTENTE = 'MARIO'"), SqlValue(0));
    EXPECT_EQ(committed("SELECT COUNT(*) FROM ACCESSI WHERE UTENTE = 'MARIO'"), SqlValue(0));
    EXPECT_EQ(committed("SELECT COUNT(*) FROM ACCESSI"), SqlValue(1));
    EXPECT_EQ(window.utenti().recordCount(), 2);
}

// The delete is refused (a printer row of the operator is pending on the
// main transaction): none of the operator's access rows goes, not even with
// the next commit of the operators transaction.
TEST_F(OperatorsTest, ARefusedOperatorDeleteLeavesItsCompanies)
{
    contesto().UtenteCorrente = "ADMIN";
    ScopedScriptedDialog dialog;
    sql("INSERT INTO ACCESSI (UTENTE, AZIENDA, LIVELLO) VALUES ('MARIO', 'ACME', '3')");
    shell::Operatori window(generale);
    ASSERT_TRUE(window.utenti().locate("UTENTE", SqlValue("MARIO")));
    // An uncommitted printer row of MARIO on the main transaction makes the delete fail.
    Statement::exec(generale.principale(), "INSERT INTO STAMPANTI (UTENTE, STAMPA) VALUES ('MARIO', 'PDF')");
    EXPECT_ANY_THROW(window.Cancella());
    generale.principale().rollback();
    // An unrelated commit on the operators transaction must not carry any part of the failed
    // delete, so MARIO and MARIO's access row are both still there.
    sql("UPDATE UTENTI SET DATA_PASSWORD = CURRENT_DATE WHERE UTENTE = 'ANNA'");
    EXPECT_EQ(committed("SELECT COUNT(*) FROM UTENTI WHERE UTENTE = 'MARIO'"), SqlValue(1));
    EXPECT_EQ(committed("SELECT COUNT(*) FROM ACCESSI WHERE UTENTE = 'MARIO'"), SqlValue(1));
}

TEST_F(OperatorsTest, LocateUtenteFindsTheLoggedOperatorOrSaysSo)
{
    ScopedScriptedDialog dialog;
    contesto().UtenteCorrente = "MARIO";
    EXPECT_TRUE(generale.LocateUtente());
    EXPECT_EQ(generale.tabUtenti.field("UTENTE").asString(), "MARIO");
    // The logged operator is compared exactly, so lower case finds nothing and the message names
    // the value as it is stored in the context.
    contesto().UtenteCorrente = "mario";  // an exact comparison
    EXPECT_FALSE(generale.LocateUtente());
    EXPECT_EQ(dialog.texts(), QStringList{"Non trovo l'utente = mario! Impossibile continuare!!!"});
}
