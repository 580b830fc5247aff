/*
 * Creates a whole demo company in a fixed order. First the code is checked against the company
 * list and existing archives. Then the company row, ADMIN's access and the files are made through
 * the general module, the new company becomes current and its modules are reopened. Next come the
 * bank, agents, articles, customers and suppliers, then a journal of entries, and finally the
 * archives are checked. One Casuale seeded from the options drives every random choice, so the
 * same options rebuild the same data. A request to end is honoured at safe points through
 * store::fermaSeRichiesto, and the Interrotto it throws makes CreaDemo remove the half-built
 * company before passing the exception on.
 */
#include "demo/Demo.h"
#include "demo/Anagrafiche.h"
#include "demo/Casuale.h"
#include "demo/GiornaleDemo.h"
#include "demo/NuoveScadenzeDemo.h"
#include "demo/OpzioniDemo.h"
#include "demo/VerificaArchivi.h"

#include "accounting/PrimaNota.h"
#include "parties/Anagrafica.h"
#include "sales/Articoli.h"
#include "shell/ArchiviAzienda.h"
#include "shell/Aziende.h"
#include "shell/AziendeSenzaArchivi.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Money.h"
#include "store/NuovaAzienda.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TdmGenerale.h"
#include "store/Terminazione.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"

#include <QDir>
#include <QElapsedTimer>
#include <algorithm>

namespace demo {

using store::Dataset;
using store::Money;
using store::Statement;

namespace {

// Writes each field in list order on the dataset's current record. Callers append before and post
// after.
void scrivi(Dataset& d, std::initializer_list<std::pair<const char*, store::SqlValue>> valori)
{
    for (const auto& [campo, valore] : valori)
        d.field(QString::fromLatin1(campo)).setValue(valore);
}

// Two refusals come before anything is written: a code that fails the validity rule, then a code
// already in AZIENDE or already owning a company archive. Per the header, a refusal ends the call
// with store::Abort after the message, so CreaDemo writes nothing for such a code.
void controllaCodice(store::TdmGenerale& generale, const QString& codice)
{
    if (!store::codiceAziendaValido(codice))
        store::refuse(QStringLiteral("ATTENZIONE! Il codice %1 non è valido: usare da 1 a 20 tra lettere maiuscole, cifre, "
                                     "\"_\" e \"-\".").arg(codice));
    const auto righe = Statement::scalar(generale.principale(),
                                         QStringLiteral("SELECT COUNT(*) FROM AZIENDE WHERE IDENTIFICATIVO = ?"), {codice});
    if (righe.toInt() > 0 || shell::archivioAziendaEsiste(codice))
        store::refuse(QStringLiteral("ATTENZIONE! L'azienda %1 esiste già: scegliere un altro codice per la demo.").arg(codice));
}

// The company row (its settings row follows with the starting codes), the
// files with the starting set and ADMIN's access.
void creaAzienda(store::TdmGenerale& generale, const QString& codice, int anno, Casuale& caso)
{
    // Each draw here (address, VAT number, COD_SETIF digits) moves the shared generator, so
    // reordering these lines changes every party and entry drawn afterwards.
    Dataset& az = shell::aziende().tabAziende;
    const Indirizzo sede = indirizzo(caso);
    const QString piva = partitaIva(caso.tra(1, 9000000), caso);
    az.append();
    scrivi(az, {{"IDENTIFICATIVO", codice},
                {"RAGIONE", QStringLiteral("Demo Commerciale S.r.l.")},
                {"PERS_FIS", QStringLiteral("G")},
                {"NAT_GIUR", QStringLiteral("S.r.l.")},
                {"P_IVA", piva},
                {"VIA", sede.via},
                {"CAP", sede.cap},
                {"CITTA", sede.citta},
                {"PROV", sede.provincia},
                {"TELEFONO", QStringLiteral("011 5550100")},
                {"EMAIL", QStringLiteral("amministrazione@demo.example")},
                {"COD_SETIF", QStringLiteral("D%1").arg(caso.tra(1000, 9999))},
                {"R_INT1", QStringLiteral("Demo Commerciale S.r.l.")},
                {"R_INT2", sede.via + QStringLiteral(" - ") + sede.cap + QLatin1Char(' ') + sede.citta},
                {"R_INT3", QStringLiteral("P.IVA ") + piva},
                {"R_RIC1", QStringLiteral("DEMO COMMERCIALE SRL")},
                {"R_RIC2", QString()},
                {"R_RIC3", sede.via.toUpper().left(24)},
                {"R_RIC4", (sede.cap + QLatin1Char(' ') + sede.citta).toUpper().left(24)}});
    az.post();
    // The company row is posted and saved through the transaction policy before ACCESSI is written
    // in the separate operators' transaction. That transaction is then committed on its own.
    store::politica().Salva();
    Statement::exec(generale.operatori(), QStringLiteral("INSERT INTO ACCESSI (UTENTE, AZIENDA, LIVELLO) VALUES ('ADMIN', ?, '0')"),
                    {codice});
    generale.operatori().commitRetaining();
    // An empty folder path skips mkpath. The company's files are then created for the demo year,
    // passed as its decimal text.
    const QString cartella = store::cartellaAzienda(codice);
    if (!cartella.isEmpty())
        QDir().mkpath(cartella);
    store::creaFileAzienda(codice, QString::number(anno));
}

// The bank that receives the RI.BA. and the agents: tables whose rows no
// rule governs, written in the company's transaction.
void bancaEAgenti(store::TdmAzienda& azienda, Casuale& caso)
{
    // The bank uses code 1 and the agents use codes "01".."03". parti later draws the same codes
    // for firm customers' AGENTE, so those references resolve.
    store::Transaction& tr = azienda.principale();
    Statement::exec(tr, QStringLiteral("INSERT INTO BANCHE (CODICE, NOME, NAZIONE, CIN_EU, CIN, ABI, CAB, CONTO, FATTURA, "
                                       "RIBA, RICVERS) VALUES (1, 'Banca Alfa - Sede', 'IT', '60', 'X', '05428', '01000', "
                                       "'000000123456', 1, 1, 1)"));
    for (int i = 1; i <= 3; ++i) {
        const Persona p = persona(caso);
        const Indirizzo a = indirizzo(caso);
        Statement::exec(tr,
                        QStringLiteral("INSERT INTO AGENTI (CODICE, NOMINATIVO, VIA, CAP, CITTA, PROVINCIA, C_FISC, ZONA, PROVV) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), p.cognome + QLatin1Char(' ') + p.nome, a.via,
                         a.cap, a.citta, a.provincia, p.codiceFiscale, QString::number(i), Money::fromInt(3 + i)});
    }
    // commitRetaining keeps the company transaction usable for the work that follows.
    tr.commitRetaining();
}

// Codes run ART0001 upwards, padded to four digits. Prices are drawn between 100 and 50000 and
// scaled by 100, PRE2 is nine tenths of PRE1, and one Salva follows all the posts.
void articoli(int quanti, Casuale& caso)
{
    Dataset& a = sales::articoli()->tabArtico();
    for (int i = 1; i <= quanti; ++i) {
        a.append();
        const Money prezzo = Money::fromUnits(qint64(caso.tra(100, 50000)) * 100);
        scrivi(a, {{"ART_COD", QStringLiteral("ART%1").arg(i, 4, 10, QLatin1Char('0'))},
                   {"DESC", articolo(caso)},
                   {"UNITA_MIS", QStringLiteral("PZ")},
                   {"SETT_MERCE", 1},
                   {"COD_IVA", QStringLiteral("22D")},
                   {"PRE1", prezzo},
                   {"PRE2", prezzo * 9 / Money::fromInt(10)}});
        a.post();
    }
    store::politica().Salva();
}

// Customers (every tenth a private person with a tax code) and suppliers,
// posted through the register's rules; returns the codes, and adds each
// one's payment term to `pagamenti`.
QStringList parti(parties::Ruolo ruolo, int quante, int primaPartitaIva, Casuale& caso, QHash<QString, int>& pagamenti)
{
    const bool cliente = ruolo == parties::Ruolo::Cliente;
    Dataset& t = parties::anagrafica()->tabAnagraf();
    QStringList codici;
    for (int i = 1; i <= quante; ++i) {
        // Every tenth customer (i = 10, 20, ...) is a private person; suppliers never are.
        const bool privato = cliente && i % 10 == 0;
        // Codes look like CL.IT.000001, CL.PR.000010 for the tenth customer, and FO.IT.000001 for
        // suppliers, with the six-digit counter last.
        const QString codice = QStringLiteral("%1.%2.%3")
                                   .arg(cliente ? QStringLiteral("CL") : QStringLiteral("FO"),
                                        privato ? QStringLiteral("PR") : QStringLiteral("IT"))
                                   .arg(i, 6, 10, QLatin1Char('0'));
        const Indirizzo a = indirizzo(caso);
        // Customers get payment terms 1..9 and suppliers 1..4. Each term is stored by code, so the
        // due dates opened later can follow it.
        const int pagamento = cliente ? caso.tra(1, 9) : caso.tra(1, 4);
        pagamenti.insert(codice, pagamento);
        t.append();
        scrivi(t, {{cliente ? "CLIENTE" : "FORNITORE", QStringLiteral("S")},
                   {cliente ? "COD_CLI" : "COD_FOR", codice},
                   {"VIA", a.via},
                   {"CAP", a.cap},
                   {"CITTA", a.citta},
                   {"PROVINCIA", a.provincia},
                   {"NAZIONE", QStringLiteral("IT")},
                   {"PAGAMENTO", pagamento}});
        if (privato) {
            const Persona p = persona(caso);
            scrivi(t, {{"RAGIONE", p.cognome + QLatin1Char(' ') + p.nome}, {"PERSONA", QStringLiteral("F")},
                       {"C_FISC", p.codiceFiscale}});
        } else {
            // VAT numbers start at primaPartitaIva + i: 101..2100 for customers and 5001..6000 for
            // suppliers, so the two never collide. For firms the VAT number doubles as C_FISC.
            const QString piva = partitaIva(primaPartitaIva + i, caso);
            scrivi(t, {{"RAGIONE", ragioneSociale(caso)}, {"PERSONA", QStringLiteral("G")}, {"P_IVA", piva}, {"C_FISC", piva}});
            // Only firm customers get an agent, drawn among 01..03.
            if (cliente)
                t.field(QStringLiteral("AGENTE")).setValue(QStringLiteral("%1").arg(caso.tra(1, 3), 2, 10, QLatin1Char('0')));
        }
        t.post();
        codici << codice;
        // A Salva runs every 200 parties, and another after the loop covers the remainder.
        if (i % 200 == 0)
            store::politica().Salva();
    }
    store::politica().Salva();
    return codici;
}

}  // namespace

namespace {

// Everything after the company and its files: its data and the journal,
// with a stop at each safe point when the program is asked to end.
EsitoDemo riempiDemo(const OpzioniDemo& opzioni, store::TdmGenerale& generale, store::TdmAzienda& azienda,
                     store::TdmAnno& anno, Casuale& caso, const std::function<void(int)>& avanzamento,
                     const QElapsedTimer& totale)
{
    store::WorkingContext& c = store::contesto();
    const QString codice = opzioni.codice;
    const QDate oggi = QDate::currentDate();
    // Without a year in the options, the current year is used and the entries end today. With a
    // year, they end on 31 December of that year.
    const int annoDemo = opzioni.anno > 0 ? opzioni.anno : oggi.year();
    const QDate ultimo = annoDemo == oggi.year() ? oggi : QDate(annoDemo, 12, 31);
    // The year and company modules are closed before the current company and working date change,
    // and opened again afterwards, so they open on the demo's files. LocateAzienda moves the
    // company list to the new row in between.
    anno.CloseDatabase();
    azienda.CloseDatabase();
    c.AziendaCorrente = codice;
    c.setDataLavoro(ultimo);
    shell::aziende().LocateAzienda(codice);
    azienda.OpenDatabase();
    anno.OpenDatabase();

    store::fermaSeRichiesto();
    bancaEAgenti(azienda, caso);
    // Counts scale with the requested entries and are clamped. 10,000 entries give 250 articles,
    // 500 customers and 200 suppliers; 100 entries hit the floors of 20, 20 and 10.
    articoli(std::clamp(opzioni.registrazioni / 40, 20, 500), caso);
    QHash<QString, int> pagamenti;
    const QStringList clienti =
        parti(parties::Ruolo::Cliente, std::clamp(opzioni.registrazioni / 20, 20, 2000), 100, caso, pagamenti);
    const QStringList fornitori =
        parti(parties::Ruolo::Fornitore, std::clamp(opzioni.registrazioni / 50, 10, 1000), 5000, caso, pagamenti);
    // the due dates a sale or purchase opens follow the party's term
    NuoveScadenzeDemo scadenze(std::move(pagamenti));
    store::fermaSeRichiesto();

    EsitoDemo esito;
    QElapsedTimer tempo;
    tempo.start();
    // secondiRegistrazioni times only the journal. secondiTotali runs from the start of CreaDemo,
    // so the code check is included.
    GiornaleDemo giornale(*accounting::primaNota(), azienda.principale(), caso, clienti, fornitori, avanzamento);
    esito.registrazioni = giornale.registra(opzioni.registrazioni, QDate(annoDemo, 1, 1), ultimo);
    esito.secondiRegistrazioni = double(tempo.elapsed()) / 1000.0;
    // verificaArchivi gets the three databases, the company code and the templates folder, and
    // what it finds becomes guasti.
    esito.guasti = verificaArchivi({generale.db(), azienda.db(), anno.db(), codice, c.CartellaModelli});
    esito.secondiTotali = double(totale.elapsed()) / 1000.0;
    return esito;
}

// The demo's company, files and folder go; it made them all itself.
void rimuoviDemo(store::TdmGenerale& generale, store::TdmAzienda& azienda, store::TdmAnno& anno, const QString& codice)
{
    // Both modules are closed before the folder and the company's rows are removed.
    anno.CloseDatabase();
    azienda.CloseDatabase();
    if (const QString cartella = store::cartellaAzienda(codice); !cartella.isEmpty())
        QDir(cartella).removeRecursively();
    shell::rimuoviAzienda(generale, codice);
}

}  // namespace

EsitoDemo CreaDemo(const OpzioniDemo& opzioni, store::TdmGenerale& generale, store::TdmAzienda& azienda,
                   store::TdmAnno& anno, const std::function<void(int registrazioni)>& avanzamento)
{
    QElapsedTimer totale;
    totale.start();
    const QString codice = opzioni.codice;
    // The check runs before the generator is seeded and before anything is written.
    controllaCodice(generale, codice);
    const int annoDemo = opzioni.anno > 0 ? opzioni.anno : QDate::currentDate().year();
    // Seeded once here, so one seed fixes the whole demo.
    Casuale caso(opzioni.seme);

    // The current user becomes ADMIN, the user creaAzienda gives access to.
    store::contesto().UtenteCorrente = QStringLiteral("ADMIN");
    store::fermaSeRichiesto();
    // The preceding stop point comes before anything is written, so an Interrotto there needs no
    // cleanup; the try covers only what follows the company's creation.
    creaAzienda(generale, codice, annoDemo, caso);
    try {
        return riempiDemo(opzioni, generale, azienda, anno, caso, avanzamento, totale);
    } catch (const store::Interrotto&) {
        // asked to end: a demo cut short is no company anybody should open
        rimuoviDemo(generale, azienda, anno, codice);
        // Rethrows the same Interrotto, so callers still see the request to end.
        throw;
    }
}

}  // namespace demo
