/*
 * Keeps the company's document types open and wires them into the program. It registers itself as
 * the global instance, supplies the company's DaiNumeratore, checks FORMATO before a type is
 * posted, and numbers document heads through the year's counters. Lookups go either through the
 * positioned TIPIDOC dataset (LocateTipoDoc, driven by the shared working context) or through a
 * one-row query (colonna). numera and CambiaTipo write the head's genre and type into the working
 * context, so that context changes as a side effect of numbering and type changes.
 */
#include "sales/TipiDocumento.h"

#include "sales/FormatoNumero.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/WorkingContext.h"

namespace sales {

namespace {

// The destructor clears this only while it still points at the dying instance, so destroying an
// older instance does not unregister a newer one.
TipiDocumento* g_tipi = nullptr;

const QString kBloccoModifica = QStringLiteral("Blocco modifica");

QString testo(const store::Dataset* ds, const char* colonna)
{
    // Gives an empty string for a null, closed or empty dataset.
    return ds && ds->isOpen() && !ds->isEmpty() ? ds->findField(QLatin1String(colonna))->asString() : QString();
}

void svuotaNumero(store::Field& numero)
{
    // An already empty number is left alone. A row in edit is only cleared, and its post is left
    // to whoever is editing it. Any other row is edited, cleared and posted at once.
    if (numero.isNull())
        return;
    store::Dataset& ds = numero.dataset();
    if (ds.isEditing()) {
        numero.clear();
        return;
    }
    ds.edit();
    numero.clear();
    ds.post();
}

}  // namespace

TipiDocumento* tipiDocumento() { return g_tipi; }

TipiDocumento::TipiDocumento(store::TdmAzienda& azienda, store::TdmAnno& anno)
    : azienda_(azienda),
      anno_(anno),
      tabTipiDoc_(azienda, azienda.principale(), QStringLiteral("tabTipiDoc"),
                  QStringLiteral("SELECT GENERE, TIPO, DESC_IT, DESC_TE, NUMERATORE, FORMATO, LISTA, CANCELLA, DOC_DESC_IT, "
                                 "DOC_DESC_TE, RIF_R_INI, RIF_R_TRA, RIFERIMENTO FROM TIPIDOC ORDER BY GENERE, TIPO"), QStringLiteral("TIPIDOC"))
{
    g_tipi = this;
    tabTipiDoc().onNewRecord.connect([](store::Dataset& t) { t.field(QStringLiteral("CANCELLA")).setValue(int64_t(0)); });
    tabTipiDoc().beforePost.connect([this](store::Dataset&) { tabTipiDocBeforePost(); });
    // The destructor puts back a lambda that returns empty, so later calls from the company never
    // reach a destroyed object.
    azienda.DaiNumeratore = [this] { return DaiNumeratore(); };
    tabTipiDoc_.apri();
}

TipiDocumento::~TipiDocumento()
{
    azienda_.DaiNumeratore = [] { return QString(); };
    if (g_tipi == this)
        g_tipi = nullptr;
}

void TipiDocumento::tabTipiDocBeforePost()
{
    if (!formatoNumeroValido(tabTipiDoc().field(QStringLiteral("FORMATO")).asString()))
        store::refuse(QStringLiteral("Formato numero non valido: deve contenere le \"N\" del numero tutte di seguito "
                                     "(per esempio NNN/A)!"));
}

bool TipiDocumento::LocateTipoDoc()
{
    const store::WorkingContext& c = store::contesto();
    store::Dataset& t = tabTipiDoc();
    if (!t.isOpen())
        t.open();
    // When the current row already matches the context, no locate is done. A row in edit is never
    // moved, so a row in edit leads to the message below.
    if (!t.isEmpty() && !t.isEditing() && testo(&t, "GENERE") == c.GenereDoc && testo(&t, "TIPO") == c.TipoDoc)
        return true;
    if (!t.isEditing() && t.locate(QStringList{QStringLiteral("GENERE"), QStringLiteral("TIPO")}, {c.GenereDoc, c.TipoDoc}))
        return true;
    store::showMessage(QStringLiteral("Non trovo il tipo documento: %1 - %2! Impossibile continuare!!!")
                           .arg(c.GenereDoc, c.TipoDoc),
                       store::DialogIcon::Error);
    return false;
}

QString TipiDocumento::DaiNumeratore()
{
    return LocateTipoDoc() ? tabTipiDoc().field(QStringLiteral("NUMERATORE")).asString() : QString();
}

QString TipiDocumento::colonna(const QString& genere, const QString& tipo, const QString& colonna)
{
    // The column name is pasted into the SQL text, while genre and type are bound values. A
    // missing type row gives an empty string.
    store::Statement& q = azienda_.statement(
        azienda_.principale(), QStringLiteral("SELECT %1 FROM TIPIDOC WHERE GENERE = ? AND TIPO = ?").arg(colonna));
    q.bindAll({genere, tipo});
    const QString valore = q.fetch() ? q.value(0).toString() : QString();
    q.close();
    return valore;
}

QString TipiDocumento::DaiListaCliFor(const QString& genere, const QString& tipo, const store::Dataset* documento)
{
    const store::WorkingContext& c = store::contesto();
    // Genre and type each fall back on their own: the argument first, then the document's row,
    // then the context.
    QString g = genere, t = tipo;
    if (g.isEmpty())
        g = testo(documento, "GENERE");
    if (g.isEmpty())
        g = c.GenereDoc;
    if (t.isEmpty())
        t = testo(documento, "TIPO");
    if (t.isEmpty())
        t = c.TipoDoc;
    return colonna(g, t, QStringLiteral("LISTA")).trimmed();
}

QString TipiDocumento::filtroCliFor(const QString& lista)
{
    // Anything other than exactly "F", the empty string included, means customers.
    return lista == QLatin1String("F") ? QStringLiteral("fornitore = 'S'") : QStringLiteral("cliente = 'S'");
}

QString TipiDocumento::DaiNumDoc(int64_t numero, const QString& tipo, const QString& genere, QDate data)
{
    // The format is read by genre and type. An unknown type gives an empty format, and so the bare
    // number.
    return formattaNumero(numero, tipo, colonna(genere, tipo, QStringLiteral("FORMATO")), data);
}

// ---------------------------------------------------------------------------
// The number of a document head

void TipiDocumento::AnteprimaNumero(store::Dataset& testa) { numera(testa, false); }

void TipiDocumento::RiservaNumero(store::Dataset& testa) { numera(testa, true); }

void TipiDocumento::numera(store::Dataset& testa, bool riserva)
{
    store::WorkingContext& c = store::contesto();
    c.GenereDoc = testa.field(QStringLiteral("GENERE")).asString();
    c.TipoDoc = testa.field(QStringLiteral("TIPO")).asString();
    store::Field& numero = testa.field(QStringLiteral("NUMERO"));
    // a type without a numerator must not keep the previous type's preview:
    // the document would be stored with a number no counter gave
    if (DaiNumeratore().isEmpty()) {
        svuotaNumero(numero);
        return;
    }
    // The year's AssegnaNumero does both the preview and the reservation; riserva chooses which.
    anno_.AssegnaNumero(numero, riserva);
}

bool TipiDocumento::CambiaTipo(store::Dataset& testa, const QString& vecchio, bool nuovoDocumento)
{
    const QString genere = testa.field(QStringLiteral("GENERE")).asString();
    const QString nuovo = testa.field(QStringLiteral("TIPO")).asString();
    // An unchanged type on a stored document needs no checks. A new document is always given a
    // fresh preview.
    if (!nuovoDocumento && nuovo == vecchio)
        return true;
    if (nuovoDocumento) {
        AnteprimaNumero(testa);
    } else {
        if (genere == QLatin1String("F")) {
            store::showMessage(QStringLiteral("Non si può modificare il tipo documento di una fattura memorizzata!"),
                               store::DialogIcon::Warning, kBloccoModifica);
            return false;
        }
        // a type without a numerator numbers differently from one with
        const int64_t numeratori =
            store::Statement::scalar(azienda_.principale(),
                                     QStringLiteral("SELECT COUNT(DISTINCT COALESCE(NUMERATORE, '')) FROM TIPIDOC "
                                                    "WHERE GENERE = ? AND TIPO IN (?, ?)"),
                                     {genere, vecchio, nuovo})
                .toInt();
        // COALESCE makes a missing numerator count as the empty one. The count exceeds 1 when the
        // old and new types use different numerators. For example, an old type numbered by a
        // counter and a new type with none gives 2.
        if (numeratori > 1) {
            store::showMessage(
                QStringLiteral("Non si può modificare in questo modo il tipo documento se il documento è già memorizzato!"),
                store::DialogIcon::Warning, kBloccoModifica);
            return false;
        }
        // For a stored document only the context's type changes; its number stays as it is.
        store::contesto().TipoDoc = nuovo;
    }
    const QString prima = DaiListaCliFor(genere, vecchio);
    const QString dopo = DaiListaCliFor(genere, nuovo);
    // Lists are compared through their filters. As a result, an empty list and "C" count as the
    // same and nothing is cleared.
    if (filtroCliFor(prima) != filtroCliFor(dopo)) {
        if (store::Field* codice = testa.findField(QStringLiteral("CODICE")); codice && !codice->isNull())
            codice->clear();
        if (listaCambiata)
            listaCambiata(dopo);
    }
    return true;
}

void TipiDocumento::collegaTesta(store::Dataset& testa, std::function<bool()> nuovo)
{
    // the type before the change: what the row held when the field was
    // last accepted
    auto precedente = std::make_shared<QString>();
    // The shared pointer lets both lambdas see one value after collegaTesta returns. Each scroll
    // records the row's TIPO, so a new row, which has no stored old value, can still be compared
    // with the type it held.
    testa.afterScroll.connect([precedente](store::Dataset& t) { *precedente = t.field(QStringLiteral("TIPO")).asString(); });
    testa.field(QStringLiteral("TIPO")).onValidate.connect([this, precedente, nuovo](store::Field& f) {
        const bool nuovoDocumento = nuovo();
        // A stored row is compared with the field's old value; a new row with the tracked previous
        // type.
        const QString vecchio = nuovoDocumento ? *precedente : f.oldValue().toString();
        // Abort rejects the edit. The tracked type is updated only after the change is accepted.
        if (!CambiaTipo(f.dataset(), vecchio, nuovoDocumento))
            throw store::Abort();
        *precedente = f.asString();
    });
}

}  // namespace sales
