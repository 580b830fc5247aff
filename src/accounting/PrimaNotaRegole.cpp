// Posting rules of the journal entries: heads, generated rows, B rows.
#include "accounting/PrimaNota.h"

#include "accounting/CampoDi.h"

#include "accounting/Contabilita.h"
#include "accounting/ListaPConti.h"
#include "accounting/ScritturaProgramma.h"
#include "accounting/VistaPrimaNota.h"

#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/ImpostaValore.h"
#include "store/Lookup.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/Transaction.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"

namespace accounting {

using store::Dataset;
using store::Field;
using store::Money;
using store::SqlValue;

namespace {

const QString kAttenzione = QStringLiteral("Attenzione!");


void inModifica(Dataset& d)
{
    if (!d.isEditing())
        d.edit();
}

bool vuoto(Dataset& d, const char* nome) { return campoDi(d, nome).asString().trimmed().isEmpty(); }

}  // namespace

// Connects the handlers of the main head and of the companion head. Each call adds another handler
// to every signal, so it has to run only once for a given pair of datasets.
void PrimaNota::collegaTesta()
{
    Dataset& g = tabMovgen();
    g.beforeInsert.connect([this](Dataset&) {
        if (vista_)
            vista_->nuovaRegistrazione();
    });
    g.onNewRecord.connect([this](Dataset&) { tabMovgenNewRecord(); });
    g.afterInsert.connect([this](Dataset&) { tabMovgenAfterInsert(); });
    // Any edit of the head marks the entry as changed for the transaction policy, by the same call
    // that the B rows make after insert, edit and delete.
    g.afterEdit.connect([this](Dataset&) { store::politica().RegistrazioneAfterChange(idMovimento()); });
    g.beforePost.connect([this](Dataset&) { tabMovgenBeforePost(); });
    g.beforeDelete.connect([this](Dataset&) { tabMovgenBeforeDelete(); });
    g.afterDelete.connect([this](Dataset&) { store::politica().AfterChange(anno_); });
    g.afterScroll.connect([this](Dataset&) { tabMovgenAfterScroll(); });
    // Cancelling a pending insert clears NuovaRegistrazione only when it points at this entry. The
    // cancelled head then stops counting as the new entry for movimentoNuovo and for the later
    // handlers.
    g.beforeCancel.connect([this](Dataset& d) {
        store::TransactionPolicy& p = store::politica();
        if (d.state() == store::DatasetState::Insert && idMovimento() == p.NuovaRegistrazione)
            p.NuovaRegistrazione = 0;
    });
    // The checks run only while the operator is writing (no program write in progress) and only
    // once the causale is fixed. A valid date on a new entry is remembered in ultimaData_, which
    // tabMovgenAfterInsert offers as the date of the next entry.
    campoDi(g, "DATA_REG").onValidate.connect([this](Field& c) {
        if (scritturaProgramma_ == 0 && campoDi(tabMovgen(), "CAUSALE").readOnly())
            controllaDataRegistrazione(c.asDate());
        if (c.asDate().isValid() && movimentoNuovo())
            ultimaData_ = c.asDate();
    });
    // A document date later than the registration date only warns and is kept. Program writes and
    // entries whose causale is still open are not checked.
    campoDi(g, "DATA_DOC").onValidate.connect([this](Field& c) {
        if (scritturaProgramma_ || !campoDi(tabMovgen(), "CAUSALE").readOnly())
            return;
        const QDate reg = campoDi(tabMovgen(), "DATA_REG").asDate();
        if (c.asDate().isValid() && reg.isValid() && c.asDate() > reg)
            store::showMessage(QStringLiteral("Data del documento successiva alla data di registrazione."),
                               store::DialogIcon::Warning, kAttenzione);
    });
    // The description follows the document date only after the causale is fixed. Before that,
    // tipoMovimento would have nothing to build the text from.
    campoDi(g, "DATA_DOC").onChange.connect([this](Field&) {
        if (campoDi(tabMovgen(), "CAUSALE").readOnly())
            DES_OPERCheck();
    });
    campoDi(g, "NUM_DOC").onChange.connect([this](Field&) { DES_OPERCheck(); });
    // register and protocol belong to the new entry until Save numbers it;
    // the read-only flags keep editors and grids off them, this refuses
    // what reaches them all the same
    for (Dataset* d : {&g, &tabMovgenRC()})
        for (const char* nome : {"REG_IVA", "NUM_PROT"})
            campoDi(*d, nome).onValidate.connect([this](Field&) {
                // This runs even during program writes. Once the entry is no longer the pending
                // new one, any write to REG_IVA or NUM_PROT of either head is refused.
                if (!movimentoNuovo())
                    store::refuse(QStringLiteral("ATTENZIONE! Il registro IVA e il protocollo di una registrazione "
                                                 "salvata non possono essere modificati!"));
            });

    Dataset& rc = tabMovgenRC();
    // The companion head takes its ID from the same MOVGEN key as the main heads. Its FLAG starts
    // at "0", like theirs.
    rc.onNewRecord.connect([this](Dataset& d) {
        azienda_.GetNewKey(d, QStringLiteral("ID"), QStringLiteral("MOVGEN"));
        campoDi(d, "FLAG").setValue(QStringLiteral("0"));
    });
}


// Pending changes are checked first. The causale and protocol are then reopened, and the new ID
// becomes the policy's NuovaRegistrazione, which movimentoNuovo and the cancel handler compare
// against. causaleScelta_ is reset, so the new entry can choose its causale; NUM_REG is assigned
// after that.
void PrimaNota::tabMovgenNewRecord()
{
    store::TransactionPolicy& p = store::politica();
    p.VerificaModificheSospese();
    Dataset& g = tabMovgen();
    campoDi(g, "CAUSALE").setReadOnly(false);
    protocolloModificabile(true);
    azienda_.GetNewKey(g, QStringLiteral("ID"), QStringLiteral("MOVGEN"));
    p.NuovaRegistrazione = idMovimento();
    causaleScelta_ = 0;
    anno_.AssegnaNumero(campoDi(g, "NUM_REG"), false);
    campoDi(g, "FLAG").setValue(QStringLiteral("0"));
}

void PrimaNota::tabMovgenAfterInsert()
{
    Dataset& g = tabMovgen();
    store::TransactionPolicy& p = store::politica();
    // the head is stored at once, so that rows can hang from its id
    g.post();
    // During an automatic procedure, no defaults are written. Otherwise the stored head is
    // reopened and given the last causale chosen, and the last date typed or else the working
    // date.
    if (!p.ProceduraInCorso) {
        g.edit();
        if (!ultimaCausale_.isEmpty())
            scrivi(campoDi(g, "CAUSALE"), ultimaCausale_);
        scrivi(campoDi(g, "DATA_REG"), ultimaData_.isValid() ? ultimaData_ : store::contesto().DataLavoro);
    }
    p.RegistrazioneAfterChange(idMovimento());
    if (vista_)
        vista_->fuoco(QStringLiteral("tabMovgen"), QStringLiteral("CAUSALE"));
}

void PrimaNota::tabMovgenAfterScroll()
{
    // only the pending new entry can still choose its causale, and only
    // until Save numbers it are its register and protocol its own
    const int64_t id = idMovimento();
    // The entry counts as new only when it is the policy's pending one. An ID of 0 (an empty
    // dataset) is never new.
    const bool nuovo = id != 0 && movimentoNuovo();
    // CAUSALE stays writable only on the new entry before ImpostaCausale has run for it. Scrolling
    // back to the new entry after its causale was chosen finds causaleScelta_ equal to its ID, so
    // the field stays read-only.
    campoDi(tabMovgen(), "CAUSALE").setReadOnly(!(nuovo && causaleScelta_ != id));
    protocolloModificabile(nuovo);
    if (!nuovo && vista_)
        vista_->protocolloDefinitivo();
}

void PrimaNota::protocolloModificabile(bool modificabile)
{
    for (Dataset* d : {&tabMovgen(), &tabMovgenRC()})
        for (const char* nome : {"REG_IVA", "NUM_PROT"})
            campoDi(*d, nome).setReadOnly(!modificabile);
}

bool PrimaNota::protocolloForzabile()
{
    // All four conditions must hold: a current head, the pending new entry, a protocol not yet
    // locked, and a causale type that uses a VAT register.
    return !tabMovgen().isEmpty() && movimentoNuovo() && !campoDi(tabMovgen(), "NUM_PROT").readOnly() &&
           tipoMovimento() && conRegistroIva(*tipoMovimento());
}

void PrimaNota::ImpostaCausale(const QString& codice)
{
    Dataset& g = tabMovgen();
    if (g.isEmpty())
        return;
    // A read-only causale means the entry is saved or its causale was already chosen. An empty
    // code is refused there, and any other code is ignored, so the causale cannot change.
    if (campoDi(g, "CAUSALE").readOnly()) {
        if (codice.trimmed().isEmpty())
            store::refuse(QStringLiteral("Inserire la causale prima di continuare!"));
        return;
    }
    if (codice.trimmed().isEmpty())
        return;
    if (!contabilita_.LocateCausale(codice))
        store::abortSilently();
    const Causale c = contabilita_.causaleCorrente();
    causale_ = c;
    inModifica(g);
    scrivi(campoDi(g, "CAUSALE"), c.codice);
    ultimaCausale_ = c.codice;
    // A cash-receipts causale takes the registration date as its document date.
    if (c.tipo == TipoCausale::Corrispettivi)
        scrivi(campoDi(g, "DATA_DOC"), campoDi(g, "DATA_REG").value());
    if (c.tipo && conRegistroIva(*c.tipo)) {
        scrivi(campoDi(g, "REG_IVA"), c.registro);
        regolaRegistro();
        if (c.tipo == TipoCausale::Corrispettivi) {
            // For cash receipts, the party row is created and takes the causale's debit account;
            // it is posted at once.
            ApriRigaA();
            store::ImpostaValore(campoDi(tabMovrigA(), "NUM_CONTO"), c.contoDare);
            tabMovrigA().post();
        }
    }
    // A reverse-charge causale with a linked causale also builds the companion head and its D row.
    if (reverseCharge(c.extra) && !c.causaleCollegata.isEmpty())
        creaCompagna(c.causaleCollegata);
    // This is marked only after every step above has gone through. If a lookup aborts earlier, the
    // causale stays writable and can be chosen again.
    causaleScelta_ = idMovimento();
    campoDi(g, "CAUSALE").setReadOnly(true);
}

void PrimaNota::regolaRegistro()
{
    Dataset& g = tabMovgen();
    const QString registro = campoDi(g, "REG_IVA").asString();
    // A register not found in the register table aborts the choice silently.
    if (!LocateRegiva(registro))
        store::abortSilently();
    const QString conto = campoDi(anno_.tabRegiva(), "CONTO").asString();
    proponiProtocollo(g);
    // Only one C row is kept: it is created when missing, and otherwise its account is rewritten.
    if (tabMovrigC().isEmpty())
        tabMovrigC().append();
    store::ImpostaValore(campoDi(tabMovrigC(), "NUM_CONTO"), conto);
    if (tabMovrigC().isEditing())
        tabMovrigC().post();
    avvisoDataRegistro(campoDi(g, "DATA_REG").asDate());
}

void PrimaNota::creaCompagna(const QString& codice)
{
    if (!contabilita_.LocateCausale(codice))
        store::abortSilently();
    const Causale c = contabilita_.causaleCorrente();
    Dataset& rc = tabMovgenRC();
    // An existing companion is reused and rewritten, so choosing again does not add a second
    // companion head.
    if (rc.isEmpty())
        rc.append();
    else
        inModifica(rc);
    scrivi(campoDi(rc, "CAUSALE"), c.codice);
    scrivi(campoDi(rc, "REG_IVA"), c.registro);
    if (!LocateRegiva(c.registro))
        store::abortSilently();
    const QString conto = campoDi(anno_.tabRegiva(), "CONTO").asString();
    proponiProtocollo(rc);
    if (rc.isEditing())
        rc.post();
    Dataset& d = tabMovrigD();
    if (d.isEmpty())
        d.append();
    // The D row takes the side that a C row would have under the linked causale's type, and the
    // account of that causale's register.
    store::ImpostaValore(campoDi(d, "D_A"), latoRiga(QStringLiteral("C"), c.tipo));
    store::ImpostaValore(campoDi(d, "NUM_CONTO"), conto);
    if (d.isEditing())
        d.post();
}

void PrimaNota::ApriRigaA()
{
    if (tabMovrigA().isEmpty())
        tabMovrigA().append();
}

void PrimaNota::controllaDataRegistrazione(QDate data)
{
    if (!data.isValid())
        return;
    // The year is compared as text with the working year. A date in any other year is refused; a
    // date after the working date only warns.
    if (QString::number(data.year()) != store::contesto().AnnoLavoro)
        store::refuse(QStringLiteral("L'anno della data di registrazione è sbagliato."), store::DialogIcon::Error,
                      QStringLiteral("Errore!"));
    avvisoDataRegistro(data);
    if (data > store::contesto().DataLavoro)
        store::showMessage(QStringLiteral("Data di registrazione successiva alla data di lavoro."),
                           store::DialogIcon::Warning, kAttenzione);
    if (tipoMovimento() == TipoCausale::Corrispettivi)
        scrivi(campoDi(tabMovgen(), "DATA_DOC"), data);
}

// Entries of the same register with a later date and an earlier number:
// the protocols of the register printout would be out of order.
void PrimaNota::avvisoDataRegistro(QDate data)
{
    Dataset& g = tabMovgen();
    const QString registro = campoDi(g, "REG_IVA").asString();
    if (registro.isEmpty() || !data.isValid())
        return;
    QString sql = QStringLiteral("SELECT MAX(DATA_REG) FROM MOVGEN WHERE REG_IVA = ? AND DATA_REG > ?");
    std::vector<SqlValue> params{registro, data};
    const int64_t numero = campoDi(g, "NUM_REG").asInteger();
    // A head without a number (0) is compared with every later-dated entry of the register; a
    // numbered head only with lower numbers. For example, head 15 dated the 10th of a month and
    // head 12 of the same register dated the 20th gives the 20th as MAX, and the warning shows it.
    if (numero > 0) {
        sql += QStringLiteral(" AND NUM_REG < ?");
        params.push_back(numero);
    }
    const SqlValue trovata = store::Statement::scalar(anno_.principale(), sql, params);
    if (!trovata.isNull())
        store::showMessage(QStringLiteral("Per il registro IVA %1 ci sono registrazioni in data %2! I numeri di "
                                          "protocollo nella stampa registro IVA saranno sfalsati!")
                               .arg(registro, trovata.toDate().toString(QStringLiteral("dd/MM/yyyy"))),
                           store::DialogIcon::Warning, kAttenzione);
}

void PrimaNota::DES_OPERCheck()
{
    // Nothing is rebuilt while a search list is on screen, on an empty head, or for a simple
    // entry.
    if (store::listaMostrata() || tabMovgen().isEmpty())
        return;
    const auto tipo = tipoMovimento();
    if (!tipo || *tipo == TipoCausale::Semplice)
        return;
    Dataset& g = tabMovgen();
    const QString numDoc = campoDi(g, "NUM_DOC").asString();
    const QString descA = tabMovrigA().isEmpty() ? QString() : campoDi(tabMovrigA(), "NUM_CONTO_DESC").asString();
    QString testo;
    if (*tipo == TipoCausale::Corrispettivi) {
        const QDate data = campoDi(g, "DATA_DOC").asDate();
        if (data.isValid())
            testo = QStringLiteral("Corrispettivi del ") + data.toString(QStringLiteral("dd/MM/yyyy"));
    } else if (!numDoc.isEmpty() && !descA.isEmpty()) {
        // The text is cut to 30 characters. For example, document "125" gives "Nr. 125 " followed
        // by the start of the party account's description. With no number or no party description,
        // the text stays empty and DES_OPER is cleared.
        testo = (QStringLiteral("Nr. ") + numDoc + QLatin1Char(' ') + descA).left(30);
    }
    store::ImpostaValore(campoDi(g, "DES_OPER"), testo);
    // The reverse-charge text is always built, even with an empty number or description. It goes
    // to the companion head and the D row only when they exist.
    const QString rc = (QStringLiteral("R.Charge Ft. ") + numDoc + QLatin1Char(' ') + descA).left(30);
    for (Dataset* d : {&tabMovgenRC(), &tabMovrigD()}) {
        if (d->isEmpty())
            continue;
        store::ImpostaValore(campoDi(*d, "DES_OPER"), rc);
        if (d->isEditing())
            d->post();
    }
}

void PrimaNota::tabMovgenBeforePost()
{
    Dataset& g = tabMovgen();
    // the proposed causale (the last one chosen) taken as it stands: its
    // rule runs as if it had been chosen
    if (!causaleProposta_ && movimentoNuovo() && causaleScelta_ != idMovimento() &&
        !campoDi(g, "CAUSALE").readOnly() && !vuoto(g, "CAUSALE")) {
        ScritturaProgramma guardia(causaleProposta_);
        ImpostaCausale(campoDi(g, "CAUSALE").asString());
    }
    // An empty causale is treated as having no type, so none of the checks below apply to it.
    const auto tipo = vuoto(g, "CAUSALE") ? std::nullopt : tipoMovimento();
    if (!tipo || *tipo == TipoCausale::Semplice)
        return;
    auto rifiuta = [this](const char* campo, const QString& testo, const char* dataset = "tabMovgen") {
        if (vista_)
            vista_->fuoco(QLatin1String(dataset), QLatin1String(campo));
        store::refuse(testo);
    };
    // The checks go in order: register, protocol, document date, document number (not needed for
    // cash receipts), party account, counterpart. Each one moves focus to its field before
    // refusing.
    if (vuoto(g, "REG_IVA"))
        rifiuta("REG_IVA", QStringLiteral("Inserire il registro IVA prima di continuare!"));
    if (campoDi(g, "NUM_PROT").isNull())
        rifiuta("NUM_PROT", QStringLiteral("Inserire il numero di protocollo prima di continuare!"));
    if (campoDi(g, "DATA_DOC").isNull())
        rifiuta("DATA_DOC", QStringLiteral("Inserire la data del documento prima di continuare!"));
    if (*tipo != TipoCausale::Corrispettivi && vuoto(g, "NUM_DOC"))
        rifiuta("NUM_DOC", QStringLiteral("Inserire il numero del documento prima di continuare!"));
    if (tabMovrigA().isEmpty() || vuoto(tabMovrigA(), "NUM_CONTO"))
        rifiuta("NUM_CONTO", QStringLiteral("Inserire il cliente/fornitore prima di continuare!"), "tabMovrigA");
    // postDaRiga_ is set while tabMovrigBeforeInsert posts the head to make room for the first B
    // row. At that point the missing counterpart is the row being added, so it is not refused.
    if (!postDaRiga_ && tabMovrig().isEmpty())
        rifiuta("NUM_CONTO", QStringLiteral("Inserire la contropartita prima di continuare!"), "tabMovrig");
}

void PrimaNota::tabMovgenBeforeDelete()
{
    const int64_t id = idMovimento();
    // what the entry is, as saved: a register or a protocol on it or on its
    // companion (the fields of the pending transaction do not count, and
    // the pending new entry has drawn nothing)
    {
        // A separate transaction reads what is saved. The count covers the head and its companion
        // (MGEN_ID = id); any register or any non-zero protocol forbids the delete.
        store::Transaction salvato(anno_.db());
        const int64_t iva = store::Statement::scalar(salvato,
                                                     QStringLiteral("SELECT COUNT(*) FROM MOVGEN WHERE (ID = ? OR "
                                                                    "MGEN_ID = ?) AND (COALESCE(REG_IVA, '') <> '' "
                                                                    "OR COALESCE(NUM_PROT, 0) <> 0)"),
                                                     {id, id})
                                .toInt();
        if (iva > 0)
            store::refuse(QStringLiteral("ATTENZIONE! Movimento relativi a registrazione IVA: non è consentita la "
                                         "cancellazione, ma la sola modifica!"));
    }
    // The policy learns of the deletion only after the check has passed.
    store::politica().RegistrazioneEliminata(id);
}

}  // namespace accounting
