/*
 * Owns the accounting datasets and attaches their rules: the chart of accounts on the year
 * connection, the causali on the company connection. The live instance is published through
 * contabilita(). The causali rules query the year's MOVGEN to refuse changing the code or type of
 * a causale in use, or deleting it. The chart tables are re-read lazily after posts and after the
 * rebuild procedure.
 */
#include "accounting/Contabilita.h"
#include "accounting/RegoleCampo.h"
#include "accounting/RegolePConti.h"

#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TransactionPolicy.h"

namespace accounting {

namespace {

Contabilita* g_contabilita = nullptr;

// No window shows these two: they leave out the totals (DARE, AVERE), which
// read every journal row of the account.
const QString kPconti = QStringLiteral(
    "SELECT CODICE, \"DESC\", TIPO, GRUPPO, FLAG, \"FLOAT\", P_DARE, P_AVERE, P_DATA, C_COSTO FROM PCONTI ORDER BY CODICE");
const QString kCausali = QStringLiteral("SELECT * FROM CAUSALI ORDER BY CODICE");

}  // namespace

Contabilita* contabilita() { return g_contabilita; }

Contabilita::Contabilita(store::TdmAzienda& azienda, store::TdmAnno& anno)
    : anno_(anno),
      tabPconti_(anno, anno.principale(), QStringLiteral("tabPconti"), kPconti, QStringLiteral("PCONTI"), true),
      tabPContiList_(anno, anno.principale(), QStringLiteral("tabPContiList"), kPconti, {}, true),
      qPConti_(anno, anno.principale(), QStringLiteral("qPConti"),
               QStringLiteral("SELECT CODICE, \"DESC\" FROM PCONTI ORDER BY CODICE")),
      tabCausali_(azienda, azienda.principale(), QStringLiteral("tabCausali"), kCausali, QStringLiteral("CAUSALI")),
      qCausali_(azienda, azienda.principale(), QStringLiteral("qCausali"), kCausali)
{
    // Each new instance replaces the pointer. The destructor clears it only if it still points
    // here, so an older object going away leaves a newer one published.
    g_contabilita = this;
    collegaRegolePConti(*tabPconti_);
    tabCausali().onNewRecord.connect([this](store::Dataset&) { tabCausaliNewRecord(); });
    tabCausali().field(QStringLiteral("CODICE")).onValidate.connect(maiuscolo);
    collegaCausaliInUso();
    // The rules are connected before these datasets open, so they are in place when rows load. The
    // two chart tables are not opened here; their accessors go through aperto().
    for (DatasetCollegato* d : {&qPConti_, &tabCausali_, &qCausali_})
        d->apri();
}

Contabilita::~Contabilita()
{
    if (g_contabilita == this)
        g_contabilita = nullptr;
}

// Read again at their next use, not at once: a post in the chart or the
// register would otherwise read the whole chart twice.
void Contabilita::tabPcontiAfterPost()
{
    tabPconti_->markStale();
    tabPContiList_->markStale();
}

void Contabilita::RicostruisciConti()
{
    store::Statement::exec(anno_.principale(), QStringLiteral("EXECUTE PROCEDURE \"RicostruzioneConti\""));
    tabPcontiAfterPost();
    // qPConti is reopened at once, unlike the two tables marked stale, so drop-down lists show the
    // rebuilt chart immediately.
    qPConti().close();
    qPConti().open();
}

// 0 is ExtraCausale::Nessuna, so a new causale starts with no extra behaviour.
void Contabilita::tabCausaliNewRecord() { tabCausali().field(QStringLiteral("EXTRA")).setValue(0); }

// A causale the year's entries use keeps its code and its type and stays:
// the entries read their shape from it. The field rules put the old value
// back at once; post and delete refuse whatever wrote the row.
void Contabilita::collegaCausaliInUso()
{
    store::Dataset& c = tabCausali();
    auto cambiato = [](const store::Field& f) {
        // Only an Edit of an existing row counts, so typing the code of a new causale is never
        // checked.
        return f.dataset().state() == store::DatasetState::Edit && !(f.value() == f.oldValue());
    };
    // The old value is used so that a renamed causale is checked under the code its entries carry,
    // not under the new one.
    auto codiceLetto = [](store::Dataset& d) { return d.field(QStringLiteral("CODICE")).oldValue().toString(); };
    for (const char* nome : {"CODICE", "TIPO"})
        c.field(QLatin1String(nome)).onValidate.connect([this, cambiato, codiceLetto](store::Field& f) {
            if (cambiato(f))
                causaleInUso(codiceLetto(f.dataset()));
        });
    c.beforePost.connect([this, cambiato, codiceLetto](store::Dataset& d) {
        // Checks both fields again at post, reading the stored code as the field rules do.
        if (cambiato(d.field(QStringLiteral("CODICE"))) || cambiato(d.field(QStringLiteral("TIPO"))))
            causaleInUso(codiceLetto(d));
    });
    // delete works on the row as stored
    c.beforeDelete.connect([this](store::Dataset& d) { causaleInUso(d.field(QStringLiteral("CODICE")).asString()); });
}

void Contabilita::causaleInUso(const QString& codice)
{
    // An empty code, as on a row not yet given one, is never in use.
    if (codice.isEmpty())
        return;
    if (!anno_.isConnected())
        store::refuse(QStringLiteral("ATTENZIONE! Impossibile verificare l'uso della causale %1: l'archivio "
                                     "dell'anno non è aperto!")
                          .arg(codice));
    // Counts only the MOVGEN rows of the year connection.
    const int64_t n =
        store::Statement::scalar(anno_.principale(), QStringLiteral("SELECT COUNT(*) FROM MOVGEN WHERE CAUSALE = ?"),
                                 {codice})
            .toInt();
    if (n > 0)
        store::refuse(QStringLiteral("ATTENZIONE! La causale %1 è usata da %2 registrazioni!").arg(codice).arg(n));
}

bool Contabilita::LocateCausale(const QString& codice)
{
    store::Dataset& c = tabCausali();
    // Skips the locate when the current row already has this code, so asking again for the same
    // causale does not move the cursor.
    if (c.isOpen() && !c.isEmpty() && c.field(QStringLiteral("CODICE")).asString() == codice)
        return true;
    if (c.locate(QStringLiteral("CODICE"), codice))
        return true;
    store::showMessage(QStringLiteral("Non trovo la causale: %1! Impossibile continuare!!!").arg(codice),
                       store::DialogIcon::Warning);
    return false;
}

Causale Contabilita::causaleCorrente() const
{
    const store::Dataset& c = tabCausali();
    auto testo = [&c](const char* nome) { return c.findField(QLatin1String(nome))->asString(); };
    Causale out;
    out.codice = testo("CODICE");
    out.descrizione = testo("DESC");
    const store::Field* tipo = c.findField(QStringLiteral("TIPO"));
    // A null TIPO leaves tipo empty, and so does a stored value outside 1 to 6.
    if (!tipo->isNull())
        out.tipo = tipoCausale(tipo->asInteger());
    out.registro = testo("REG");
    out.contoDare = testo("C_DARE");
    out.contoAvere = testo("C_AVERE");
    out.causaleCollegata = testo("NEXTCAU");
    // An EXTRA outside 0 to 6 reads as Nessuna.
    out.extra = extraCausale(c.findField(QStringLiteral("EXTRA"))->asInteger()).value_or(ExtraCausale::Nessuna);
    return out;
}

}  // namespace accounting
