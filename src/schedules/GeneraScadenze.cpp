/*
 * Writes rows into the receivable and payable schedule tables. Invoices (TABGEN) arrive through
 * the transaction policy's documentInstalments hook, and journal entries (MOVGEN with MOVRIG)
 * arrive through the callbacks installed into PrimaNota. One instance per year is kept as a part
 * of TdmAnno and published through a global pointer that the static hook reads. An invoice's rows
 * are rebuilt by deleting and re-appending ATTSCADE rows from the payment term. Journal rows are
 * appended from the operator's dialog, or updated in place with a direct UPDATE, after which the
 * company is told of the change.
 */
#include "schedules/GeneraScadenze.h"

#include "schedules/DataScadenza.h"
#include "schedules/DialogoNuoveScadenze.h"
#include "schedules/Pagam.h"
#include "schedules/Rate.h"
#include "schedules/Scadenze.h"
#include "schedules/Scadenziario.h"
#include "schedules/TipoScadenze.h"

#include "accounting/PrimaNota.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TransactionPolicy.h"

namespace schedules {

using store::Money;
using store::SqlValue;

namespace {

// Cleared by the destructor only while it still points at the instance being destroyed.
GeneraScadenze* g_genera = nullptr;

void avviso(const QString& testo) { store::showMessage(testo, store::DialogIcon::Warning); }

QString perFattura(const QString& numero, const char* seguito)
{
    return QStringLiteral("ATTENZIONE! Per la fattura %1 %2").arg(numero, QString::fromUtf8(seguito));
}

// The row being appended gets `valore` in `colonna`.
void scrivi(store::Dataset& d, const char* colonna, const SqlValue& valore)
{
    d.field(QLatin1String(colonna)).setValue(valore);
}

// The result multiplies every stored amount. For example, a customer entry of 100 on side "A" is
// stored as -100.
int segno(const TipoScadenze& tipo, const QString& dareAvere)
{
    // the side opposite the normal one: a customer credited, a supplier debited
    return dareAvere == (tipo.clienti ? QLatin1String("A") : QLatin1String("D")) ? -1 : 1;
}

}  // namespace

GeneraScadenze* generaScadenze() { return g_genera; }

// The entry's document number and date, plus the account, amounts and side of its row marked 'A'.
struct GeneraScadenze::Movimento {
    QString numDoc;
    QDate dataDoc;
    QString conto;
    Money importo, importoVal;
    QString dareAvere;
};

GeneraScadenze::GeneraScadenze(store::TdmAzienda& azienda, store::TdmAnno& anno) : azienda_(azienda), anno_(anno)
{
    // Makes sure the payment terms and the schedules are attached before any row is generated.
    Pagam::attacca(azienda);
    Scadenze::attacca(azienda, anno);
    // Until DaiNumDoc is replaced, invoices are printed as the bare number, whatever their type,
    // genre or date.
    DaiNumDoc = [](int64_t numero, const QString&, const QString&, QDate) { return QString::number(numero); };
    g_genera = this;
    // The policy outlives the modules: one handler, acting on the part
    // attached at the time.
    static const bool collegato = [] {
        // The static initializer runs once per program, so only one handler is connected however
        // many instances are built. It forwards to whichever instance g_genera points at, or does
        // nothing.
        store::politica().hooks.documentInstalments.connect([](int64_t id) {
            if (g_genera)
                g_genera->InsScadenzaFatt(id);
        });
        return true;
    }();
    (void)collegato;
}

GeneraScadenze::~GeneraScadenze()
{
    if (g_genera == this)
        g_genera = nullptr;
}

GeneraScadenze& GeneraScadenze::attacca(store::TdmAzienda& azienda, store::TdmAnno& anno)
{
    // Returns the year's existing part when there is one, so repeated calls share a single
    // instance.
    if (GeneraScadenze* p = anno.parte<GeneraScadenze>())
        return *p;
    return anno.aggiungiParte(std::make_unique<GeneraScadenze>(azienda, anno));
}

void GeneraScadenze::collega(accounting::PrimaNota& primaNota)
{
    primaNota.InsScadAttiva = [this](int64_t id) { InsScadAttiva(id); };
    primaNota.InsScadPassiva = [this](int64_t id) { InsScadPassiva(id); };
    primaNota.ModScadAttiva = [this](int64_t id) { ModScadAttiva(id); };
    primaNota.ModScadPassiva = [this](int64_t id) { ModScadPassiva(id); };
}

Scadenziario& GeneraScadenze::scadenziario(const TipoScadenze& tipo)
{
    return Scadenze::attacca(azienda_, anno_).di(tipo);
}

// Used after writes made with direct SQL, which bypass the datasets.
void GeneraScadenze::aziendaCambiata() { store::politica().AfterChange(azienda_); }

// ---------------------------------------------------------------------------
// Receivables of an invoice

void GeneraScadenze::InsScadenzaFatt(int64_t id)
{
    // The amount spread over the instalments is TOTALE less RDA_IMPORTO, each taken as 0 when
    // null.
    store::Statement& doc = anno_.statement(
        anno_.principale(), QStringLiteral("SELECT GENERE, TIPO, NUMERO, DATA, CODICE, TIPOPAG, "
                                           "COALESCE(TOTALE, 0) - COALESCE(RDA_IMPORTO, 0) FROM TABGEN WHERE ID = ?"));
    doc.bind(0, id);
    // An unknown id writes nothing.
    if (!doc.fetch()) {
        doc.close();
        return;
    }
    const QString genere = doc.value(0).toString(), tipoDoc = doc.value(1).toString();
    const SqlValue numero = doc.value(2);
    const QDate data = doc.value(3).toDate();
    const QString codice = doc.value(4).toString();
    const SqlValue tipoPag = doc.value(5);
    const Money totale = doc.value(6).toMoney();
    doc.close();
    // Only documents of genre F get receivables.
    if (genere != QLatin1String("F"))
        return;

    const QString n = numero.toString();
    // A null TIPOPAG skips the lookup and is refused like an unknown term.
    const auto termine = tipoPag.isNull() ? std::nullopt : Pagam::attacca(azienda_).termine(tipoPag.toInt());
    if (!termine)
        store::refuse(QStringLiteral("ATTENZIONE! Non posso registrare la scadenza per la fattura %1 poichè non trovo "
                                     "la modalità di pagamento %2!")
                          .arg(n, tipoPag.toString()));

    // a term stored before the limit was checked: its seventh instalment
    // has no days, and a partial set would not add up to the total
    if (termine->numRate > Pagam::kMaxRate)
        store::refuse(QStringLiteral("ATTENZIONE! Il codice di pagamento %1 prevede più di %2 rate! Correggerlo per "
                                     "registrare le scadenze della fattura %3.")
                          .arg(tipoPag.toString())
                          .arg(Pagam::kMaxRate)
                          .arg(n));

    // What the invoice's rows already hold, over all of them: with two
    // bill kinds one group alone must not decide.
    store::Statement& esistenti = azienda_.statement(
        azienda_.principale(),
        QStringLiteral("SELECT COALESCE(MAX(STATUS), 0), COALESCE(MAX(STATO_EFF), 0), COUNT(*), "
                       "COUNT(CASE WHEN COALESCE(ACCONTI, 0) <> 0 OR COALESCE(ACCONTI_CONT, 0) <> 0 THEN 1 END) "
                       "FROM ATTSCADE WHERE FATTURA_ID = ?"));
    // Aggregates without GROUP BY always return one row, so this fetch also gives zeros for an
    // invoice that has no rows.
    esistenti.bind(0, id);
    esistenti.fetch();
    const int maxStatus = int(esistenti.value(0).toInt()), maxStatoEff = int(esistenti.value(1).toInt());
    const int64_t righe = esistenti.value(2).toInt(), conAcconti = esistenti.value(3).toInt();
    esistenti.close();

    // regenerating would delete the advances recorded on the rows
    if (conAcconti > 0)
        return avviso(perFattura(n, "risultano acconti incassati! Modificare le scadenze a mano!"));
    // When a bill has been issued, a single old row is rebuilt and passes its bill state on, while
    // several rows are left alone. Closed rows (STATUS 2 or more) follow the same rule.
    if (maxStatoEff > 0) {
        if (righe > 1)
            return avviso(perFattura(n, "è già stato emesso un effetto! Modificare le scadenze a mano!"));
        avviso(perFattura(n, "è già stato emesso l'effetto! Controllare lo stato della nuova scadenza!"));
    } else if (maxStatus >= 2) {
        if (righe > 1)
            return avviso(perFattura(n, "una scadenza risulta già chiusa! Modificare le scadenze a mano!"));
        avviso(perFattura(n, "la scadenza risulta già chiusa! Controllare lo stato della scadenza!"));
    }

    // Every row of the invoice is deleted, including a single one whose state is then carried
    // over, before the set is rebuilt.
    store::Statement& cancella =
        azienda_.statement(azienda_.principale(), QStringLiteral("DELETE FROM ATTSCADE WHERE FATTURA_ID = ?"));
    cancella.bind(0, id);
    cancella.execute();
    // The company is notified and an open dataset refreshed only when rows were actually deleted.
    if (righe > 0)
        aziendaCambiata();
    store::Dataset& d = scadenziario(attive()).dataset();
    if (righe > 0 && d.isOpen())
        d.refresh();

    // DaiNumDoc receives the number, the type, the genre and the date, in that order.
    const QString numFatt = DaiNumDoc(numero.toInt(), tipoDoc, genere, data);
    Money scritto;
    for (int rata = 1; rata <= termine->numRate; ++rata) {
        // importoRata receives the running sum of the earlier instalments and the instalment
        // number, from 1 to numRate.
        const Money importo = importoRata(totale, scritto, termine->numRate, rata);
        scritto += importo;
        d.append();
        scrivi(d, "FATTURA_ID", id);
        scrivi(d, "CODICE", codice);
        scrivi(d, "NUM_FATT", numFatt);
        scrivi(d, "DATA_FATT", data);
        scrivi(d, "IMP_FATT", totale);
        scrivi(d, "RATA", rata);
        scrivi(d, "RATE", termine->numRate);
        // Instalment n reads the term's n-th day count. For example, instalment 2 reads giorni[1].
        // With fineMese, 60 days from a document dated on the 15th gives the last day of the month
        // two months later.
        scrivi(d, "DATA_SCAD", dataScadenza(data, termine->giorni[size_t(rata - 1)], termine->fineMese));
        scrivi(d, "IMP_SCAD", importo);
        scrivi(d, "TIPO_EFF", termine->tipoEffetto);
        // one closed or billed row passes its state to the new set
        scrivi(d, "STATUS", std::max(maxStatus, 1));
        scrivi(d, "STATO_EFF", std::max(maxStatoEff, 0));
        d.post();
    }
}

// ---------------------------------------------------------------------------
// Due dates of journal entries

bool GeneraScadenze::leggiMovimento(int64_t entryId, Movimento& m)
{
    // Account and side come from the entry's row marked 'A'. The LEFT JOIN still finds an entry
    // that has no such row, and only the first fetched row is used.
    store::Statement& q = anno_.statement(
        anno_.principale(), QStringLiteral("SELECT G.NUM_DOC, G.DATA_DOC, R.NUM_CONTO, COALESCE(R.IMPORTO, 0), "
                                           "COALESCE(R.IMPORTO_VAL, 0), R.D_A FROM MOVGEN G "
                                           "LEFT JOIN MOVRIG R ON R.MGEN_ID = G.ID AND R.RIGA = 'A' WHERE G.ID = ?"));
    q.bind(0, entryId);
    const bool trovato = q.fetch();
    if (trovato)
        m = {q.value(0).toString(), q.value(1).toDate(), q.value(2).toString().trimmed(),
             q.value(3).toMoney(),  q.value(4).toMoney(), q.value(5).toString()};
    q.close();
    return trovato;
}

void GeneraScadenze::InsScadAttiva(int64_t entryId) { insScad(attive(), entryId); }
void GeneraScadenze::InsScadPassiva(int64_t entryId) { insScad(passive(), entryId); }
void GeneraScadenze::ModScadAttiva(int64_t entryId) { modScad(attive(), entryId); }
void GeneraScadenze::ModScadPassiva(int64_t entryId) { modScad(passive(), entryId); }

void GeneraScadenze::insScad(const TipoScadenze& tipo, int64_t entryId)
{
    Movimento m;
    DialogoNuoveScadenze* dialogo = dialogoNuoveScadenze();
    // With no dialog, or no such entry, nothing is written and the entry gets no due dates.
    if (!dialogo || !leggiMovimento(entryId, m))
        return;
    const QString descrizione =
        store::Statement::scalar(anno_.principale(), QStringLiteral("SELECT \"DESC\" FROM PCONTI WHERE CODICE = ?"),
                                 {m.conto})
            .toString();
    const DialogoNuoveScadenze::Fattura fattura{m.conto, descrizione, m.numDoc, m.dataDoc, m.importo, m.dareAvere};
    // Leaving with "Annulla" writes nothing.
    const auto scelta = dialogo->chiedi(tipo, fattura, DialogoNuoveScadenze::proposta(fattura));
    if (!scelta)
        return;

    int rate = 1;
    for (int i = 1; i < 4; ++i)
        if (scelta->rate[size_t(i)].data.isValid())
            rate = i + 1;
    const int s = segno(tipo, m.dareAvere);
    store::Dataset& d = scadenziario(tipo).dataset();
    for (int i = 0; i < 4; ++i) {
        const DialogoNuoveScadenze::Rata& r = scelta->rate[size_t(i)];
        // the first line always; a gap leaves its number unused
        if (i > 0 && !r.data.isValid())
            continue;
        d.append();
        scrivi(d, "CONTAB_ID", entryId);
        scrivi(d, "CODICE", m.conto);
        scrivi(d, "NUM_FATT", m.numDoc);
        scrivi(d, "DATA_FATT", m.dataDoc);
        // Both amounts carry the side's sign.
        scrivi(d, "IMP_FATT", m.importo * s);
        scrivi(d, "DATA_SCAD", r.data);
        scrivi(d, "IMP_SCAD", r.importo * s);
        scrivi(d, "RATA", i + 1);
        scrivi(d, "RATE", rate);
        scrivi(d, "TIPO_EFF", scelta->tipoEffetto);
        d.post();
    }
}

void GeneraScadenze::modScad(const TipoScadenze& tipo, int64_t entryId)
{
    Movimento m;
    if (!leggiMovimento(entryId, m))
        return;
    int righe = 0, maxStatus = 0;
    QDate scadenza, fattura;
    {
        // Scoped, so this statement is destroyed before the UPDATE below runs.
        store::Statement q(azienda_.principale(),
                           QStringLiteral("SELECT STATUS, DATA_SCAD, DATA_FATT FROM %1 WHERE CONTAB_ID = ?").arg(tipo.tabella));
        q.bind(0, entryId);
        while (q.fetch()) {
            ++righe;
            maxStatus = std::max(maxStatus, int(q.value(0).toInt()));
            // Only the last row's dates are kept; they are used only when there is exactly one
            // row.
            scadenza = q.value(1).toDate();
            fattura = q.value(2).toDate();
        }
    }
    // An entry without schedule rows is handled as a new one, through the dialog.
    if (righe == 0)
        return insScad(tipo, entryId);
    const QString genere = tipo.clienti ? QStringLiteral("attiva") : QStringLiteral("passiva");
    if (righe > 1)
        return avviso(QStringLiteral("ATTENZIONE! Per questo movimento contabile esistono più scadenze %1! Se necessario "
                                     "modificarla a mano!")
                          .arg(tipo.clienti ? QStringLiteral("attive") : QStringLiteral("passive")));
    if (maxStatus >= 2)
        return avviso(QStringLiteral("ATTENZIONE! Per questo movimento contabile una scadenza %1 risulta già chiusa! Se "
                                     "necessario modificarla a mano!")
                          .arg(genere));
    // An entry without an account writes nothing.
    if (m.conto.isEmpty())
        return;

    // the due date keeps its distance from the document date; without
    // either date there is no distance, and the due date stays
    if (scadenza.isValid() && fattura.isValid() && m.dataDoc.isValid())
        scadenza = scadenza.addDays(fattura.daysTo(m.dataDoc));
    // IMP_FATT and IMP_SCAD both take the signed IMPORTO_VAL, so the single row's instalment stays
    // equal to its total.
    const Money importo = m.importoVal * segno(tipo, m.dareAvere);
    store::Statement::exec(azienda_.principale(),
                           QStringLiteral("UPDATE %1 SET CODICE = ?, NUM_FATT = ?, DATA_SCAD = ?, DATA_FATT = ?, "
                                          "IMP_FATT = ?, IMP_SCAD = ? WHERE CONTAB_ID = ?")
                               .arg(tipo.tabella),
                           {m.conto, m.numDoc, scadenza, m.dataDoc, importo, importo, entryId});
    // The UPDATE bypassed the dataset, so the company is notified and an open schedule dataset is
    // re-read.
    aziendaCambiata();
    store::Dataset& d = scadenziario(tipo).dataset();
    if (d.isOpen())
        d.refresh();
}

}  // namespace schedules
