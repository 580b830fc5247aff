/*
 * Keeps the register of parties, customers and suppliers in one table, together with the rules for
 * their codes. The constructor opens the register on the year database, wires row and field events
 * to the handlers below, and records the instance that anagrafica() returns; Visualizza refilters
 * the register. A party code has the form ledger.type.number, as in "CL.IT.000001". New codes come
 * from NuovoCodice under a prefix built from mastro. Field validation completes typed codes, keeps
 * them unique, and refuses changes to codes already used by movements or documents. After every
 * post or delete, the three party lists are reopened and the chart of accounts is re-read later.
 */
#include "parties/Anagrafica.h"

#include "accounting/CodiceConto.h"
#include "accounting/Contabilita.h"
#include "accounting/ListaPConti.h"
#include "parties/CodiceParte.h"
#include "parties/Fiscale.h"
#include "parties/NuovoCodice.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/ImpostaValore.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TransactionPolicy.h"

#include <QTimer>

namespace parties {

namespace {

// Set by each constructor, so the last one built wins; the destructor clears it only if it still
// points to that instance.
Anagrafica* g_anagrafica = nullptr;

// %1 takes the filter from condizione with alias "A.". The left joins keep parties with no
// counter-account, whose descriptions then come back null. Sorting by ID after RAGIONE keeps equal
// names in a fixed order.
const QString kRegistro = QStringLiteral(
    "SELECT A.*, V.\"DESC\" AS C_PAR_VEN_DESC, Q.\"DESC\" AS C_PAR_ACQ_DESC FROM ANAGRAFICA A "
    "LEFT JOIN PCONTI V ON V.CODICE = A.C_PAR_VEN LEFT JOIN PCONTI Q ON Q.CODICE = A.C_PAR_ACQ%1 "
    "ORDER BY A.RAGIONE, A.ID");
const QString kLista = QStringLiteral("SELECT * FROM LISTA_CLIFOR%1 ORDER BY RAGIONE, CODICE");

// Vista::Clienti with alias "A." gives " WHERE A.CLIENTE = 'S'", while ClientiFornitori gives no
// filter. Totale passes an empty alias because its count query names the table without one.
QString condizione(Anagrafica::Vista v, const QString& alias)
{
    switch (v) {
    case Anagrafica::Vista::Clienti: return QStringLiteral(" WHERE %1CLIENTE = 'S'").arg(alias);
    case Anagrafica::Vista::Fornitori: return QStringLiteral(" WHERE %1FORNITORE = 'S'").arg(alias);
    case Anagrafica::Vista::ClientiFornitori: break;
    }
    return {};
}

QString nomeRuolo(Ruolo r) { return r == Ruolo::Cliente ? QStringLiteral("cliente") : QStringLiteral("fornitore"); }

// Appended to the warnings about open schedules in tabAnagrafCOD_CLI_FORChange.
const char* const kChiusuraScadenze =
    ". Per ripristinare la modifica o cancellazione del codice premere il pulsante annulla!";

}  // namespace

Anagrafica* anagrafica() { return g_anagrafica; }

// mastro starts out mapping Cliente to "CL" and Fornitore to "FO". The register starts unfiltered,
// and every handler is connected before it opens, so any event raised by the opening already finds
// its handler.
Anagrafica::Anagrafica(store::TdmAzienda& azienda, store::TdmAnno& anno)
    : mastro([](Ruolo r) { return r == Ruolo::Cliente ? QStringLiteral("CL") : QStringLiteral("FO"); }),
      azienda_(azienda),
      anno_(anno),
      contesto_(std::make_unique<QObject>()),
      tabAnagraf_(anno, anno.principale(), QStringLiteral("tabAnagraf"), kRegistro.arg(QString()),
                  QStringLiteral("ANAGRAFICA")),
      qClienti_(anno, anno.principale(), QStringLiteral("qClienti"),
                kLista.arg(QStringLiteral(" WHERE CLIENTE = 'S'")), {}, true),
      qFornitori_(anno, anno.principale(), QStringLiteral("qFornitori"),
                  kLista.arg(QStringLiteral(" WHERE FORNITORE = 'S'")), {}, true),
      qCliFor_(anno, anno.principale(), QStringLiteral("qCliFor"), kLista.arg(QString()), {}, true)
{
    g_anagrafica = this;
    store::Dataset& t = tabAnagraf();
    t.onNewRecord.connect([this](store::Dataset&) { tabAnagrafNewRecord(); });
    t.beforePost.connect([this](store::Dataset&) { tabAnagrafBeforePost(); });
    t.afterPost.connect([this](store::Dataset&) { tabAnagrafAfterPost(); });
    t.beforeDelete.connect([this](store::Dataset&) { tabAnagrafBeforeDelete(); });
    t.afterDelete.connect([this](store::Dataset&) { tabAnagrafAfterDelete(); });
    t.afterScroll.connect([this](store::Dataset&) { tabAnagrafAfterScroll(); });
    t.field(QStringLiteral("NOTE")).setMultiriga(true);
    t.field(QStringLiteral("P_IVA")).onValidate.connect([this](store::Field& f) { tabAnagrafP_IVAValidate(f); });
    t.field(QStringLiteral("C_FISC")).onValidate.connect([this](store::Field& f) { tabAnagrafC_FISCValidate(f); });
    t.field(QStringLiteral("COD_CLI")).onValidate.connect([this](store::Field& f) { tabAnagrafCOD_CLIValidate(f); });
    t.field(QStringLiteral("COD_FOR")).onValidate.connect([this](store::Field& f) { tabAnagrafCOD_FORValidate(f); });
    t.field(QStringLiteral("C_PAR_VEN")).onValidate.connect([this](store::Field& f) { tabAnagrafC_PAR_VENChange(f); });
    t.field(QStringLiteral("C_PAR_ACQ")).onValidate.connect([this](store::Field& f) { tabAnagrafC_PAR_ACQChange(f); });
    // the counter-accounts' descriptions are written by their lookups
    for (const char* codice : {"C_PAR_VEN", "C_PAR_ACQ"})
        t.field(QLatin1String(codice) + QStringLiteral("_DESC"))
            .setLookup({QStringLiteral("PCONTI"), QStringLiteral("CODICE"), QStringLiteral("DESC"), nullptr,
                        QLatin1String(codice), {}});
    // the agents of the company are offered as a list, read-only
    t.field(QStringLiteral("AGENTE"))
        .setLookup({QStringLiteral("AGENTI"), QStringLiteral("CODICE"), QStringLiteral("NOMINATIVO"),
                    &azienda.principale(), {}, {}});
    tabAnagraf_.apri();
}

QString Anagrafica::NomeAgente() const
{
    // Empty when the register is closed or has no rows, when the row has no agent, or when the
    // company database is not connected; otherwise the name is read from AGENTI.
    const QString codice = tabAnagraf().isOpen() && !tabAnagraf().isEmpty()
                               ? tabAnagraf().field(QStringLiteral("AGENTE")).asString()
                               : QString();
    if (codice.isEmpty() || !azienda_.isConnected())
        return {};
    return store::Statement::scalar(azienda_.principale(),
                                    QStringLiteral("SELECT NOMINATIVO FROM AGENTI WHERE CODICE = ?"), {codice})
        .toString();
}

Anagrafica::~Anagrafica()
{
    if (g_anagrafica == this)
        g_anagrafica = nullptr;
}

// ---------------------------------------------------------------------------
// Selection and count

void Anagrafica::Visualizza(Vista vista)
{
    vista_ = vista;
    store::Dataset& t = tabAnagraf();
    // A register that was closed stays closed under the new query; vista_ is kept for Totale and
    // MostraParte.
    const bool aperto = t.isOpen();
    t.close();
    t.setSql(kRegistro.arg(condizione(vista, QStringLiteral("A."))));
    if (aperto)
        t.open();
}

int64_t Anagrafica::Totale() const
{
    // Counts the table's rows under the current view's filter, not the rows loaded in the dataset.
    return store::Statement::scalar(anno_.principale(), QStringLiteral("SELECT COUNT(*) FROM ANAGRAFICA") +
                                                            condizione(vista_, QString()))
        .toInt();
}

// ---------------------------------------------------------------------------
// Roles and types

QString Anagrafica::codice(Ruolo ruolo) const { return tabAnagraf().field(colonnaCodice(ruolo)).asString(); }

void Anagrafica::inModifica()
{
    if (!tabAnagraf().isEditing())
        tabAnagraf().edit();
}

bool Anagrafica::InserisciNuovo(Ruolo ruolo, const QString& tipo)
{
    // Returns false and leaves the register as it is when CanClose refuses. Otherwise the new row
    // gets its defaults from tabAnagrafNewRecord, then the role's flag, then a fresh code under
    // the prefix mastro.type., e.g. "CL.IT." for a customer of type "IT".
    if (!store::politica().CanClose())
        return false;
    store::Dataset& t = tabAnagraf();
    t.append();
    t.field(colonnaFlag(ruolo)).setValue(QStringLiteral("S"));
    t.field(colonnaCodice(ruolo))
        .setValue(NuovoCodice(t.transaction(), ruolo, mastro(ruolo) + QLatin1Char('.') + tipo + QLatin1Char('.')));
    return true;
}

bool Anagrafica::AggiungiRuolo(Ruolo ruolo)
{
    inModifica();
    // A role that already has a code is not added again: the operator is warned and nothing
    // changes.
    if (!codice(ruolo).isEmpty()) {
        store::showMessage(QStringLiteral("ATTENZIONE! Codice %1 già esistente!").arg(nomeRuolo(ruolo)),
                           store::DialogIcon::Warning);
        return false;
    }
    const QString altro = codice(altroRuolo(ruolo));
    // The type follows the other role's code: a supplier "FO.DE.000012" gives ".DE.", so the new
    // customer code starts "CL.DE.". With no other code the type is ".IT.".
    const QString tipo = altro.isEmpty() ? QStringLiteral(".IT.") : altro.mid(2, 4);
    store::Dataset& t = tabAnagraf();
    store::ImpostaValore(t.field(colonnaFlag(ruolo)), QStringLiteral("S"));
    t.field(colonnaCodice(ruolo)).setValue(NuovoCodice(t.transaction(), ruolo, mastro(ruolo) + tipo));
    return true;
}

bool Anagrafica::MostraParte(Ruolo ruolo, const QString& codice)
{
    // A view that hides the role is widened to both roles, so that the party's row can be among
    // those the register holds.
    const Vista esclusa = ruolo == Ruolo::Cliente ? Vista::Fornitori : Vista::Clienti;
    if (vista_ == esclusa)
        Visualizza(Vista::ClientiFornitori);
    return tabAnagraf().locate(colonnaCodice(ruolo), codice);
}

void Anagrafica::NuovaDaLista(Ruolo ruolo)
{
    // On the fresh row the role has no code yet, so AggiungiRuolo gives it one; its result is not
    // used.
    tabAnagraf().append();
    AggiungiRuolo(ruolo);
}

int64_t Anagrafica::conta(store::Transaction& tr, const QString& sql, const QString& codice) const
{
    return store::Statement::scalar(tr, sql, {codice}).toInt();
}

bool Anagrafica::senzaDocumenti(const QString& codice) const
{
    // Only documents in TABGEN block here, and a blank code counts as free.
    if (codice.isEmpty() ||
        conta(anno_.principale(), QStringLiteral("SELECT COUNT(*) FROM TABGEN WHERE CODICE = ?"), codice) == 0)
        return true;
    store::showMessage(
        QStringLiteral("Per l'anagrafica numero %1 esistono dei documenti! Impossibile continuare!").arg(codice),
        store::DialogIcon::Warning);
    return false;
}

bool Anagrafica::TogliRuolo(Ruolo ruolo)
{
    const QString c = codice(ruolo);
    if (!senzaDocumenti(c))
        return false;
    inModifica();
    store::Dataset& t = tabAnagraf();
    // With no code, only the flag goes back to "N"; with a code, only the code is cleared here.
    if (c.isEmpty())
        store::ImpostaValore(t.field(colonnaFlag(ruolo)), QStringLiteral("N"));
    else
        t.field(colonnaCodice(ruolo)).setValue(store::SqlValue());
    return true;
}

bool Anagrafica::CambiaTipo(Ruolo ruolo, const QString& tipo)
{
    const QString c = codice(ruolo);
    // Codes are read as "CL.IT.000001", with the type at positions 3 and 4. No code, or the same
    // type, needs no change.
    if (c.isEmpty() || c.mid(3, 2) == tipo)
        return true;
    if (!senzaDocumenti(c))
        return false;
    inModifica();
    store::Dataset& t = tabAnagraf();
    // On an inserted row a fresh number is drawn under the new prefix. On a stored row the number
    // stays and only the type changes: "CL.IT.000001" becomes "CL.DE.000001" for "DE".
    const QString nuovo = t.state() == store::DatasetState::Insert
                              ? NuovoCodice(t.transaction(), ruolo, c.left(3) + tipo + QLatin1Char('.'))
                              : c.left(3) + tipo + c.mid(5);
    t.field(colonnaCodice(ruolo)).setValue(nuovo);
    return true;
}

// ---------------------------------------------------------------------------
// Row handlers

void Anagrafica::tabAnagrafNewRecord()
{
    store::Dataset& t = tabAnagraf();
    // Defaults every new row gets before any role or code is set.
    const std::pair<const char*, store::SqlValue> valori[] = {
        {"CLIENTE", QStringLiteral("N")}, {"FORNITORE", QStringLiteral("N")}, {"ALL_IVA", QStringLiteral("S")},
        {"LISTINO", QStringLiteral("1")}, {"SCONTO1", 0},                     {"SCONTO2", 0},
        {"B_PREZ", 0},                    {"TIPOBOLLA", QStringLiteral("C")}, {"FATT_PDF", QStringLiteral("N")},
        {"ORD_PDF", QStringLiteral("N")},
    };
    for (const auto& [nome, valore] : valori)
        t.field(QLatin1String(nome)).setValue(valore);
}

void Anagrafica::controllaMastri(Ruolo ruolo)
{
    const QString c = codice(ruolo);
    if (c.isEmpty())
        return;
    // For "CL.IT.000001", both the ledger "CL.00.000000" and the type account "CL.IT.000000" must
    // exist in the chart with the role's group. A blank code is not checked.
    for (const QString& conto : {c.left(2) + QStringLiteral(".00.000000"), c.left(5) + QStringLiteral(".000000")}) {
        // anno_.statement hands back a reference that is used again on the next pass, so it is
        // closed after each read.
        store::Statement& q = anno_.statement(
            anno_.principale(), QStringLiteral("SELECT COUNT(*) FROM PCONTI WHERE CODICE = ? AND GRUPPO = ?"));
        q.bindAll({conto, gruppoRuolo(ruolo)});
        q.fetch();
        const int64_t n = q.value(0).toInt();
        q.close();
        if (n == 0)
            store::refuse(QStringLiteral("ERRORE! Non trovo il codice mastro %1 nel piano dei conti!").arg(conto),
                          store::DialogIcon::Error);
    }
}

void Anagrafica::tabAnagrafBeforePost()
{
    // A row needs a name and at least one code; after that, the ledger accounts of both codes are
    // checked.
    if (tabAnagraf().field(QStringLiteral("RAGIONE")).asString().trimmed().isEmpty())
        store::refuse(QStringLiteral("Inserire la ragione sociale prima di continuare!"));
    if (codice(Ruolo::Cliente).isEmpty() && codice(Ruolo::Fornitore).isEmpty())
        store::refuse(QStringLiteral("Inserire il codice cliente o fornitore prima di continuare!"));
    controllaMastri(Ruolo::Cliente);
    controllaMastri(Ruolo::Fornitore);
}

// The posted row keeps its place: the database's key comes back with the
// INSERT, so the register needs no re-reading to find it again. What reads
// the register does; the chart is re-read once control returns to the
// event loop (or when asked), however many parties were posted meanwhile.
void Anagrafica::rileggi()
{
    // The lists are reopened at once. pianoDaRileggere_ lets only the first post since the last
    // re-read queue a call. The timer's context is contesto_, so a pending call is dropped if this
    // object is destroyed first.
    for (store::Dataset* d : {&qClienti(), &qFornitori(), &qCliFor()})
        store::TransactionPolicy::RiapriDataset(*d);
    if (!pianoDaRileggere_) {
        pianoDaRileggere_ = true;
        QTimer::singleShot(0, contesto_.get(), [this] { RileggiPianoConti(); });
    }
    if (registroCambiato)
        registroCambiato();
}

void Anagrafica::RileggiPianoConti()
{
    // The flag makes the direct call and the queued one run the re-read only once: whichever comes
    // second finds the flag false. With no Contabilita there is nothing to re-read.
    if (!pianoDaRileggere_)
        return;
    pianoDaRileggere_ = false;
    if (accounting::Contabilita* c = accounting::contabilita())
        c->tabPcontiAfterPost();
}

void Anagrafica::tabAnagrafAfterPost() { rileggi(); }

void Anagrafica::tabAnagrafBeforeDelete()
{
    // In delete mode the code check compares each current code with itself, so it skips the
    // uniqueness test and blocks only on use; blank codes pass.
    for (Ruolo r : {Ruolo::Cliente, Ruolo::Fornitore})
        tabAnagrafCOD_CLI_FORChange(tabAnagraf().field(colonnaCodice(r)), true);
}

void Anagrafica::tabAnagrafAfterDelete() { rileggi(); }

void Anagrafica::tabAnagrafAfterScroll()
{
    if (rigaCambiata)
        rigaCambiata();
}

// ---------------------------------------------------------------------------
// Field handlers

void Anagrafica::controllaPartitaIva(const QString& valore)
{
    // A wrong VAT number is kept when the operator confirms; answering no aborts the edit with
    // store::Abort.
    if (!VerificaPartitaIVA(valore) &&
        !store::askYesNo(QStringLiteral("ATTENZIONE! Partita IVA errata, vuoi inserirla lo stesso?")))
        throw store::Abort();
}

// Another party with the same value in `campo` (P_IVA or C_FISC): the
// operator decides. The row itself does not count.
void Anagrafica::controllaDuplicato(store::Field& campo, const QString& frase)
{
    // The column name comes from a fixed pair, so only P_IVA or C_FISC enters the SQL text. IS
    // DISTINCT FROM also holds against a null ID, so a new row is compared with every stored
    // party.
    store::Statement& q = anno_.statement(
        anno_.principale(),
        QStringLiteral("SELECT FIRST 1 COD_CLI, COD_FOR, RAGIONE FROM ANAGRAFICA WHERE %1 = ? AND ID IS DISTINCT FROM ?")
            .arg(campo.name() == QLatin1String("P_IVA") ? QStringLiteral("P_IVA") : QStringLiteral("C_FISC")));
    q.bindAll({campo.asString(), tabAnagraf().field(QStringLiteral("ID")).value()});
    if (!q.fetch()) {
        q.close();
        return;
    }
    const QString cli = q.value(0).toString();
    // The other party is named by its customer code, or by its supplier code when it has no
    // customer code.
    const QString parte = cli.isEmpty() ? QStringLiteral("fornitore ") + q.value(1).toString()
                                        : QStringLiteral("cliente ") + cli;
    const QString ragione = q.value(2).toString();
    q.close();
    if (!store::askYesNo(QStringLiteral("ATTENZIONE! Esiste già l'anagrafica del %1 - %2 %3").arg(parte, ragione, frase)))
        throw store::Abort();
}

void Anagrafica::tabAnagrafP_IVAValidate(store::Field& campo)
{
    // A blank VAT number is neither checked nor compared.
    if (campo.asString().isEmpty())
        return;
    controllaPartitaIva(campo.asString());
    controllaDuplicato(campo, QStringLiteral("con la stessa partita IVA, vuoi inserirla lo stesso?"));
}

void Anagrafica::tabAnagrafC_FISCValidate(store::Field& campo)
{
    const QString valore = campo.asString();
    if (valore.isEmpty())
        return;
    // Up to 13 characters, the value is taken as a VAT number: for PERSONA "F" the operator must
    // first confirm it, and then it is checked as a VAT number. Longer values are checked as a
    // fiscal code. Both kinds then go through the duplicate check.
    if (valore.size() <= 13) {
        if (tabAnagraf().field(QStringLiteral("PERSONA")).asString() == QLatin1String("F") &&
            !store::askYesNo(QStringLiteral("ATTENZIONE! Persona fisica con codice fiscale \"tipo\" partita IVA, "
                                            "vuoi inserirlo lo stesso?")))
            throw store::Abort();
        controllaPartitaIva(valore);
    } else if (!VerificaCodiceFiscale(valore) &&
               !store::askYesNo(QStringLiteral("ATTENZIONE! Codice fiscale errato, vuoi inserirlo lo stesso?"))) {
        throw store::Abort();
    }
    controllaDuplicato(campo, QStringLiteral("con lo stesso codice fiscale, vuoi inserirlo lo stesso?"));
}

// Completes the typed code in place (see completaCodiceParte); true when
// it was rewritten, in which case the rewrite has run every check already.
bool Anagrafica::completaCodice(store::Field& campo)
{
    const CodiceParte c = completaCodiceParte(campo.asString());
    if (c.esito == CodiceParte::NonValido)
        store::refuse(QString::fromUtf8(accounting::kCodiceContoNonValido));
    // A Vuoto result stores null. The field is rewritten only when null-ness or text differ, e.g.
    // when a typed code completes to a longer one.
    const store::SqlValue valore = c.esito == CodiceParte::Vuoto ? store::SqlValue() : store::SqlValue(c.codice);
    if (valore.isNull() == campo.isNull() && valore.toString() == campo.asString())
        return false;
    campo.setValue(valore);
    return true;
}

void Anagrafica::codiceValidate(store::Field& campo, Ruolo ruolo)
{
    if (completaCodice(campo))
        return;
    tabAnagrafCOD_CLI_FORChange(campo, false);
    // Once the code has passed the checks, the role's flag follows it: "N" when the code is blank,
    // "S" otherwise.
    store::ImpostaValore(tabAnagraf().field(colonnaFlag(ruolo)),
                         campo.asString().isEmpty() ? QStringLiteral("N") : QStringLiteral("S"));
}

void Anagrafica::tabAnagrafCOD_CLIValidate(store::Field& campo) { codiceValidate(campo, Ruolo::Cliente); }
void Anagrafica::tabAnagrafCOD_FORValidate(store::Field& campo) { codiceValidate(campo, Ruolo::Fornitore); }

void Anagrafica::tabAnagrafCOD_CLI_FORChange(store::Field& campo, bool cancellazione)
{
    store::Dataset& t = tabAnagraf();
    const bool nuova = t.state() == store::DatasetState::Insert;
    const QString nuovo = campo.asString();
    // On a delete, `vecchio` is the current code; otherwise it is the stored one. An unchanged
    // code on a stored row needs nothing.
    const QString vecchio = cancellazione ? nuovo : campo.oldValue().toString();
    if (!cancellazione && !nuova && nuovo == vecchio)
        return;
    // A new code is checked against both code columns of every other row; any match refuses the
    // value.
    if (!cancellazione && !nuovo.isEmpty()) {
        for (Ruolo r : {Ruolo::Cliente, Ruolo::Fornitore}) {
            store::Statement& q = anno_.statement(
                t.transaction(),
                QStringLiteral("SELECT FIRST 1 RAGIONE FROM ANAGRAFICA WHERE %1 = ? AND ID IS DISTINCT FROM ?")
                    .arg(colonnaCodice(r)));
            q.bindAll({nuovo, t.field(QStringLiteral("ID")).value()});
            const store::SqlValue ragione = q.fetch() ? q.value(0) : store::SqlValue();
            q.close();
            if (!ragione.isNull())
                store::refuse(QStringLiteral("ATTENZIONE! Esiste già il %1 \"%2\" con questo codice. Impossibile salvare!")
                                  .arg(nomeRuolo(r), ragione.toString()));
        }
    }
    // A new row, or a role that had no code, cannot be referenced yet, so the use checks end here.
    if (nuova || vecchio.isEmpty())
        return;
    const std::pair<QString, QString> usi[] = {
        {QStringLiteral("SELECT COUNT(*) FROM MOVRIG WHERE NUM_CONTO = ?"), QStringLiteral("movimenti contabili")},
        {QStringLiteral("SELECT COUNT(*) FROM TABGEN WHERE CODICE = ?"), QStringLiteral("documenti")},
    };
    // Any movement or document on the old code cancels the pending change through Annulla and
    // aborts. For example, three MOVRIG rows on "CL.IT.000001" stop its rename or deletion.
    for (const auto& [sql, cosa] : usi) {
        const int64_t n = conta(t.transaction(), sql, vecchio);
        if (n > 0) {
            store::showMessage(QStringLiteral("ATTENZIONE! Esistono nr. %1 %2 per il codice %3. Modifica e "
                                              "cancellazione non sono consentiti!")
                                   .arg(n)
                                   .arg(cosa, vecchio),
                               store::DialogIcon::Warning);
            store::politica().Annulla();
            throw store::Abort();
        }
    }
    // Schedules live in the company database and only warn; the change goes on unless the operator
    // cancels it.
    store::Transaction& az = azienda_.principale();
    const int64_t passive = conta(az, QStringLiteral("SELECT COUNT(*) FROM PASSCADE WHERE CODICE = ?"), vecchio);
    if (passive > 0)
        store::showMessage(QStringLiteral("ATTENZIONE! Esistono nr. %1 scadenze passive per il codice %2")
                                   .arg(passive)
                                   .arg(vecchio) +
                               QLatin1String(kChiusuraScadenze),
                           store::DialogIcon::Warning);
    const int64_t attive = conta(az, QStringLiteral("SELECT COUNT(*) FROM ATTSCADE WHERE CODICE = ?"), vecchio);
    if (attive > 0)
        store::showMessage(QStringLiteral("ATTENZIONE! Esistono %1 scadenze attive per il codice %2")
                                   .arg(attive)
                                   .arg(vecchio) +
                               QLatin1String(kChiusuraScadenze),
                           store::DialogIcon::Warning);
}

void Anagrafica::tabAnagrafC_PAR_VENChange(store::Field& campo)
{
    if (completaCodice(campo))
        return;
    // After completion, the sales counter-account must pass CheckLookUp as a revenue account of
    // the chart of accounts.
    if (!accounting::CheckLookUp(campo, true, accounting::TipoConto::Ricavi, {accounting::Gruppo::PianoConti}))
        store::refuse(QString::fromUtf8(accounting::kCodiceContoNonValido));
}

void Anagrafica::tabAnagrafC_PAR_ACQChange(store::Field& campo)
{
    if (completaCodice(campo))
        return;
    // Same as the sales counter-account, but with a cost account.
    if (!accounting::CheckLookUp(campo, true, accounting::TipoConto::Costi, {accounting::Gruppo::PianoConti}))
        store::refuse(QString::fromUtf8(accounting::kCodiceContoNonValido));
}

}  // namespace parties
