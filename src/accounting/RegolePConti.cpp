/*
 * Validation rules for the chart-of-accounts dataset, attached by collegaRegolePConti to its
 * record, field and post events. A typed code is first completed to full form, then refused if the
 * chart already holds it; a lower-level code copies GRUPPO and TIPO from its parent. Client and
 * supplier sottoconti cannot be edited or deleted here. A code in use cannot be changed or
 * deleted: a sottoconto is in use when journal rows post to it, a higher-level code when other
 * codes hang under it. Every successful post or delete reloads the chart in the open accounting
 * window.
 */
#include "accounting/RegolePConti.h"
#include "accounting/CodiceConto.h"
#include "accounting/Contabilita.h"
#include "accounting/RegoleCampo.h"

#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/ImpostaValore.h"
#include "store/Statement.h"

namespace accounting {

namespace {

const QString kCodice = QStringLiteral("CODICE");
const QString kGruppo = QStringLiteral("GRUPPO");

bool diClientiOFornitori(const QString& gruppo)
{
    return gruppo == QLatin1String("C") || gruppo == QLatin1String("F");
}

int64_t conta(store::Dataset& ds, const QString& sql, const std::vector<store::SqlValue>& params)
{
    return store::Statement::scalar(ds.transaction(), sql, params).toInt();
}

int64_t movimenti(store::Dataset& ds, const QString& codice)
{
    return conta(ds, QStringLiteral("SELECT COUNT(*) FROM MOVRIG WHERE NUM_CONTO = ?"), {codice});
}

// Uses prefissoFigli to match every code under this one, and excludes the code itself from the
// count.
int64_t figli(store::Dataset& ds, const QString& codice)
{
    return conta(ds, QStringLiteral("SELECT COUNT(*) FROM PCONTI WHERE CODICE STARTING WITH ? AND CODICE <> ?"),
                 {prefissoFigli(codice), codice});
}

// Only amount columns that exist, are stored and are writable get an empty Money; GRUPPO starts as
// P.
void defaultNuovoConto(store::Dataset& ds)
{
    for (const char* colonna : {"DARE", "AVERE", "P_DARE", "P_AVERE"})
        if (store::Field* f = ds.findField(QLatin1String(colonna)); f && f->stored() && !f->readOnly())
            f->setValue(store::Money());
    ds.field(kGruppo).setValue(QStringLiteral("P"));
}

// The code of an account already saved changes: only while nothing hangs
// from it, or its rows and children would lose their account.
void controllaCambioCodice(store::Dataset& ds, const QString& vecchio)
{
    // A sottoconto counts the journal rows posting to it; a mastro or conto counts the codes
    // beneath it.
    const int64_t n = eSottoconto(vecchio) ? movimenti(ds, vecchio) : figli(ds, vecchio);
    if (n > 0)
        store::refuse(QStringLiteral("ATTENZIONE! Il conto %1 è già utilizzato: impossibile modificarne il codice!")
                          .arg(vecchio));
}

void codiceValidate(store::Field& f)
{
    store::Dataset& ds = f.dataset();
    if (f.isNull())
        return;
    const CodiceConto letto = completaCodiceConto(f.asString());
    if (letto.esito == CodiceConto::NonValido)
        store::refuse(QString::fromUtf8(kCodiceContoNonValido));
    // Vuoto clears the field to null instead of writing an empty code.
    if (letto.esito == CodiceConto::Vuoto || letto.codice != f.asString()) {
        // the completed form goes through this rule once more
        f.setValue(letto.esito == CodiceConto::Vuoto ? store::SqlValue() : store::SqlValue(letto.codice));
        return;
    }
    const QString codice = letto.codice;
    const QString vecchio = f.oldValue().toString();
    // In Edit an unchanged code passes at once; a new record has no saved code to protect.
    if (ds.state() == store::DatasetState::Edit) {
        if (codice == vecchio)
            return;
        controllaCambioCodice(ds, vecchio);
    }
    // The duplicate check runs on every new or changed code, after the completed form has been
    // written back.
    if (conta(ds, QStringLiteral("SELECT COUNT(*) FROM PCONTI WHERE CODICE = ?"), {codice}) > 0)
        store::refuse(QStringLiteral("ERRORE! Il codice inserito esiste già nel Piano dei Conti!"), store::DialogIcon::Error);
    // A mastro has no parent to copy from, so it takes group P.
    if (eMastro(codice)) {
        store::ImpostaValore(ds.field(kGruppo), QStringLiteral("P"));
        return;
    }
    const QString padre = codicePadre(codice);
    store::Statement q(ds.transaction(), QStringLiteral("SELECT GRUPPO, TIPO FROM PCONTI WHERE CODICE = ?"));
    q.bind(0, padre);
    // A conto or sottoconto whose parent is missing from the chart is refused.
    if (!q.fetch())
        store::refuse(QStringLiteral("ERRORE! Non trovo il codice mastro %1 nel piano dei conti!").arg(padre),
                      store::DialogIcon::Error);
    const QString gruppo = q.value(0).toString(), tipo = q.value(1).toString();
    q.close();
    // Only a sottoconto under a C or F parent is refused; a conto under such a mastro is allowed.
    if (diClientiOFornitori(gruppo) && eSottoconto(codice))
        store::refuse(QStringLiteral("ATTENZIONE! Non è possibile inserire Clienti o Fornitori dal Piano dei Conti!"));
    store::ImpostaValore(ds.field(kGruppo), gruppo);
    store::ImpostaValore(ds.field(QStringLiteral("TIPO")), tipo);
}

// A client or supplier account is a sottoconto whose group is C or F.
bool contoDiParte(const store::Dataset& ds)
{
    return eSottoconto(ds.findField(kCodice)->asString()) && diClientiOFornitori(ds.findField(kGruppo)->asString());
}

void primaDiModificare(store::Dataset& ds)
{
    if (contoDiParte(ds))
        store::refuse(QStringLiteral("ATTENZIONE! Non è possibile modificare Clienti e Fornitori dal Piano dei Conti!"));
}

void primaDiCancellare(store::Dataset& ds)
{
    if (contoDiParte(ds))
        store::refuse(QStringLiteral("ATTENZIONE! Non è possibile cancellare Clienti e Fornitori dal Piano dei Conti!"));
    const QString codice = ds.field(kCodice).asString();
    if (eSottoconto(codice)) {
        // The count is both the refusal test (non-zero) and the number shown in the message.
        if (const int64_t n = movimenti(ds, codice))
            store::refuse(QStringLiteral("ATTENZIONE! Per il conto %1 esistono %2 movimenti contabili! Impossibile cancellarlo!")
                              .arg(codice)
                              .arg(n));
        return;
    }
    // Reached only for a mastro or conto, which counts the codes below it rather than journal
    // rows.
    if (const int64_t n = figli(ds, codice))
        store::refuse(QStringLiteral("ATTENZIONE! Per il codice inserito esistono %1 sotto-mastri o mastrini nel Piano dei "
                                     "Conti! Impossibile cancellarlo!")
                          .arg(n));
}

void rileggiPiano(store::Dataset&)
{
    // The reload happens only while contabilita() returns a window.
    if (Contabilita* c = contabilita())
        c->tabPcontiAfterPost();
}

}  // namespace

void collegaRegolePConti(store::Dataset& conti)
{
    conti.onNewRecord.connect(defaultNuovoConto);
    conti.field(kCodice).onValidate.connect(codiceValidate);
    // the class decides LIVELLO by its first two letters
    conti.field(QStringLiteral("TIPO")).onValidate.connect(maiuscolo);
    conti.beforeEdit.connect(primaDiModificare);
    conti.beforeDelete.connect(primaDiCancellare);
    conti.afterPost.connect(rileggiPiano);
    conti.afterDelete.connect(rileggiPiano);
}

}  // namespace accounting
