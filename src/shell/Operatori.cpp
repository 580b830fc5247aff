/*
 * Backs the operators window: the operators of the general data module (utenti()), the companies
 * each may open (accessi()) and the installation's company list, which this object owns. The
 * constructor claims the exclusive-window flag of the working context, and the destructor gives it
 * back after cancelling whatever is left unsaved. Password texts typed in the window are held
 * here, not in the row, until Salva hashes them into the row just before posting. The window
 * learns through the two callbacks when those texts are emptied or need the focus. Most actions
 * are refused while an operator is being edited.
 */
#include "shell/Operatori.h"
#include "shell/Guardia.h"
#include "shell/Login.h"

#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/TdmGenerale.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"

#include <algorithm>

namespace shell {

using store::SqlValue;

void Operatori::VerificaAccesso()
{
    if (store::contesto().UtenteCorrente != QLatin1String("ADMIN"))
        store::refuse(QStringLiteral("Funzione riservata all'utente ADMIN!"));
}

Operatori::Operatori(store::TdmGenerale& dm)
    : dm_(dm),
      aziende_(std::make_unique<store::Dataset>(QStringLiteral("qAziende"), dm.operatori(),
                                                QStringLiteral("SELECT IDENTIFICATIVO FROM AZIENDE ORDER BY IDENTIFICATIVO")))
{
    // Every check runs before the flag is set. A refusal throws out of the constructor, so the
    // destructor never runs, and a flag owned by another window stays as it was.
    VerificaAccesso();
    if (store::contesto().FinestraEsclusiva)
        store::refuse(shell::Guardia::MessaggioSchermataAperta());
    if (!store::politica().CanClose())
        store::abortSilently();
    aziende_->field(QStringLiteral("IDENTIFICATIVO")).setDisplayLabel(QStringLiteral("Azienda"));
    aziende_->open();
    // A row left in edit is not refreshed, so its pending changes survive.
    if (!utenti().isEditing())
        utenti().refresh();
    store::contesto().FinestraEsclusiva = true;
}

Operatori::~Operatori()
{
    store::contesto().FinestraEsclusiva = false;
    // A destructor must not throw, so a failed cancel is swallowed.
    try {
        accessi().cancel();
        utenti().cancel();
    } catch (...) {
    }
}

store::Dataset& Operatori::utenti() const { return dm_.tabUtenti; }
store::Dataset& Operatori::accessi() const { return dm_.tabAccessi; }

void Operatori::nessunaModificaInCorso() const
{
    if (utenti().isEditing())
        store::refuse(QStringLiteral("Salvare o annullare le modifiche prima di effettuare altre operazioni!"));
}

void Operatori::pulisciPassword()
{
    password_.clear();
    ripeti_.clear();
    if (passwordPulite)
        passwordPulite();
}

void Operatori::Nuovo()
{
    nessunaModificaInCorso();
    pulisciPassword();
    utenti().append();
}

void Operatori::PasswordDigitata(const QString& password, const QString& ripeti)
{
    password_ = password;
    ripeti_ = ripeti;
    // Edit starts only when something was typed and there is a row to edit; an empty table, or a
    // row already in edit or insert, is left as it is.
    if (passwordDigitata() && !utenti().isEditing() && !utenti().isEmpty())
        utenti().edit();
}

bool Operatori::CheckAndSetPassword()
{
    // Two empty texts agree: the result is true and the row keeps its password.
    if (password_ != ripeti_)
        return false;
    if (!password_.isEmpty())
        ScriviPassword(utenti(), password_);
    return true;
}

void Operatori::Salva()
{
    store::Dataset& t = utenti();
    if (!t.isEditing())
        return;
    // Read before the post: Edit means an existing operator and Insert a new one, and only an
    // existing operator gets the message.
    const bool esistente = t.state() == store::DatasetState::Edit;
    const bool nuovaPassword = passwordDigitata();
    if (!CheckAndSetPassword()) {
        if (focusPassword)
            focusPassword();
        store::refuse(QStringLiteral("Errore nella digitazione della password!"));
    }
    const QString nome = t.field(QStringLiteral("UTENTE")).asString();
    t.post();
    if (nuovaPassword) {
        pulisciPassword();
        if (esistente)
            store::showMessage(QStringLiteral("Password dell'utente ") + nome + QStringLiteral(" modificata!"));
    }
}

void Operatori::Annulla()
{
    accessi().cancel();
    utenti().cancel();
    pulisciPassword();
}

void Operatori::Cancella()
{
    accessi().cancel();
    // An operator not yet saved is simply discarded.
    if (utenti().state() == store::DatasetState::Insert) {
        Annulla();
        return;
    }
    if (utenti().isEmpty())
        return;
    try {
        utenti().remove();
    } catch (...) {
        // nothing of a refused delete may wait for the next commit
        dm_.operatori().rollbackRetaining();
        throw;
    }
    pulisciPassword();
}

void Operatori::VaiA(int row)
{
    // Choosing the row that is already current is not refused, even during editing.
    if (row == utenti().recNo())
        return;
    nessunaModificaInCorso();
    utenti().moveTo(row);
}

void Operatori::AggiungiAzienda()
{
    nessunaModificaInCorso();
    store::Dataset& a = accessi();
    if (utenti().isEmpty() || aziende_->isEmpty())
        return;
    const SqlValue azienda = aziende_->field(QStringLiteral("IDENTIFICATIVO")).value();
    // A pending access row is posted first, so locate searches the saved rows.
    if (a.isEditing())
        a.post();
    // The company is already assigned: a second click adds nothing.
    if (a.locate(QStringLiteral("AZIENDA"), azienda))
        return;
    a.append();
    try {
        a.field(QStringLiteral("AZIENDA")).setValue(azienda);
        // A new assignment starts at level 3, the top of the range ImpostaLivello allows.
        a.field(QStringLiteral("LIVELLO")).setValue(QStringLiteral("3"));
        a.post();
    } catch (...) {
        // The appended row is dropped, so no half-filled assignment waits for a later post.
        a.cancel();
        throw;
    }
}

void Operatori::TogliAzienda()
{
    nessunaModificaInCorso();
    if (!accessi().isEmpty())
        accessi().remove();
}

void Operatori::ImpostaLivello(int row, int livello)
{
    store::Dataset& a = accessi();
    if (a.isEmpty())
        return;
    a.moveTo(row);
    a.edit();
    try {
        // The level is clamped into 1..3: 5 is stored as "3" and 0 as "1".
        a.field(QStringLiteral("LIVELLO")).setValue(QString::number(std::clamp(livello, 1, 3)));
        a.post();
    } catch (...) {
        a.cancel();
        throw;
    }
}

bool Operatori::PuoChiudere()
{
    // A pending access row is saved without asking; only the operator's own edit stops the close.
    if (accessi().isEditing())
        accessi().post();
    if (utenti().isEditing()) {
        store::showMessage(QStringLiteral("Modifiche in sospeso! Salvare o annullare prima di continuare!"),
                           store::DialogIcon::Warning);
        return false;
    }
    return true;
}

}  // namespace shell
