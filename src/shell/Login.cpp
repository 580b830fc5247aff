#include "shell/Login.h"
#include "shell/PasswordHash.h"

#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Statement.h"
#include "store/TdmGenerale.h"
#include "store/Transaction.h"
#include "store/WorkingContext.h"

#include <QUuid>
#include <optional>

namespace shell {

using store::DialogIcon;
using store::SqlValue;

namespace {

const QString kAdmin = QStringLiteral("ADMIN");

struct Operatore {
    QString nome;
    QString password;  // hash, empty: no password
};

// The operator of that name: the exact name first, else one that differs
// only in case. Read from the database, so that a change made by another
// workstation counts at once.
std::optional<Operatore> trovaOperatore(store::TdmGenerale& dm, const QString& nome)
{
    store::Statement& s = dm.statement(dm.operatori(), QStringLiteral("SELECT UTENTE, PASSWORD FROM UTENTI"));
    std::optional<Operatore> found;
    s.open();
    while (s.fetch()) {
        Operatore o{s.value(0).toString(), s.value(1).toString()};
        if (o.nome == nome) {
            found = o;
            break;
        }
        if (!found && o.nome.compare(nome, Qt::CaseInsensitive) == 0)
            found = o;
    }
    s.close();
    return found;
}

// A hash no password matches, made once from random text: checked when
// there is no real hash to check, so that an unknown name (or an operator
// without password) takes as long to answer as a wrong password and the
// answer's time does not tell which names exist.
const QString& hashFittizio()
{
    static const QString hash = hashPassword(QUuid::createUuid().toString() + QUuid::createUuid().toString());
    return hash;
}

bool passwordValida(const std::optional<Operatore>& o, const QString& password)
{
    if (!o || o->password.isEmpty()) {
        verificaPassword(hashFittizio(), password);
        return o && o->nome != kAdmin;
    }
    return verificaPassword(o->password, password);
}

void errore(const QString& text) { store::showMessage(text, DialogIcon::Error, QStringLiteral("Errore")); }

// Writes a password into the current UTENTI row and posts it (committed at
// once); on failure nothing stays pending and the row shows what is stored.
bool registraPassword(store::TdmGenerale& dm, const QString& password)
{
    store::Dataset& t = dm.tabUtenti;
    try {
        t.edit();
        ScriviPassword(t, password);
        t.post();
        return true;
    } catch (const std::exception&) {
        try {
            t.cancel();
            dm.operatori().rollbackRetaining();
            t.refresh();
        } catch (...) {
        }
        return false;
    }
}

}  // namespace

void ScriviPassword(store::Dataset& tabUtenti, const QString& password)
{
    tabUtenti.field(QStringLiteral("PASSWORD")).setValue(password.isEmpty() ? SqlValue() : SqlValue(hashPassword(password)));
    tabUtenti.field(QStringLiteral("DATA_PASSWORD")).setValue(QDate::currentDate());
}

bool Accedi(store::TdmGenerale& dm, const QString& utente, const QString& password)
{
    const std::optional<Operatore> o = trovaOperatore(dm, utente);
    if (!passwordValida(o, password)) {
        errore(QStringLiteral("Utente inesistente o password non valida!"));
        return false;
    }
    store::WorkingContext& c = store::contesto();
    if (c.UtenteCorrente.isEmpty())
        c.UtenteCorrente = o->nome;
    return true;
}

bool PasswordAdminMancante(store::TdmGenerale& dm)
{
    const std::optional<Operatore> o = trovaOperatore(dm, kAdmin);
    return o && o->nome == kAdmin && o->password.isEmpty();
}

bool ImpostaPasswordAdmin(store::TdmGenerale& dm, const QString& nuova, const QString& conferma)
{
    if (nuova.isEmpty()) {
        errore(QStringLiteral("La password dell'utente ADMIN non può essere vuota!"));
        return false;
    }
    if (nuova != conferma) {
        errore(QStringLiteral("Attenzione! Conferma della nuova password errata!"));
        return false;
    }
    if (dm.tabUtenti.isEditing() || !dm.tabUtenti.locate(QStringLiteral("UTENTE"), SqlValue(kAdmin))
        || !registraPassword(dm, nuova)) {
        errore(QStringLiteral("Impossibile impostare la password dell'utente ADMIN!"));
        return false;
    }
    return true;
}

bool CambiaPassword(store::TdmGenerale& dm, const QString& vecchia, const QString& nuova, const QString& conferma)
{
    store::Dataset& t = dm.tabUtenti;
    // the operators window may be editing another operator
    if (t.isEditing()) {
        store::showMessage(QStringLiteral("Modifiche in sospeso! Salvare o annullare prima di continuare!"),
                           DialogIcon::Warning);
        return false;
    }
    if (!dm.LocateUtente())
        return false;
    const Operatore o{t.field(QStringLiteral("UTENTE")).asString(), t.field(QStringLiteral("PASSWORD")).asString()};
    const bool vecchiaGiusta = o.password.isEmpty() ? vecchia.isEmpty() : verificaPassword(o.password, vecchia);
    if (!vecchiaGiusta) {
        errore(QStringLiteral("Vecchia password errata!"));
        return false;
    }
    if (nuova != conferma) {
        errore(QStringLiteral("Attenzione! Conferma della nuova password errata!"));
        return false;
    }
    if (nuova.isEmpty() && o.nome == kAdmin) {
        errore(QStringLiteral("La password dell'utente ADMIN non può essere vuota!"));
        return false;
    }
    if (!registraPassword(dm, nuova)) {
        errore(QStringLiteral("Impossibile cambiare la password!"));
        return false;
    }
    store::showMessage(QStringLiteral("Password cambiata correttamente!"), DialogIcon::Information,
                       QStringLiteral("Successo"));
    return true;
}

bool AziendePresenti(store::TdmGenerale& dm)
{
    return store::Statement::scalar(dm.principale(), QStringLiteral("SELECT COUNT(*) FROM AZIENDE")).toInt() > 0;
}

void PasswordNonModificata()
{
    store::showMessage(QStringLiteral("Password non modificata!"), DialogIcon::Information,
                       QStringLiteral("Annullamento"));
}

}  // namespace shell
