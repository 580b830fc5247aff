/*
 * Holds the datasets of the prima nota journal. MOVGEN entries are the master; the reverse-charge
 * child entries and the A, B, C and D rows of MOVRIG follow it as details through MGEN_ID = ID.
 * The newest journal is published as a process-wide pointer, and its handlers on the shared
 * transaction policy hooks act only while it is that journal. The helpers here locate entries and
 * VAT registers, derive the row sides and account groups from the causale type of the entry, and
 * read single values from the company and year databases.
 */
#include "accounting/PrimaNota.h"

#include "accounting/CampoDi.h"

#include "accounting/Contabilita.h"
#include "accounting/ImportiRiga.h"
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
#include "store/TdmGenerale.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"

namespace accounting {

using store::Dataset;
using store::Field;
using store::Money;
using store::SqlValue;

namespace {

PrimaNota* g_primaNota = nullptr;

// DARE and AVERE on IMPORTO: a negative amount counts on the other side.
// CAUSALE_DESC and CAUSALE_TIPO are empty slots: the causali live in the
// company database, so a list fills them from the company's causali.
const QString kMovgen = QStringLiteral(
    "SELECT G.*, R.CONTO AS CONTO_IVA, CAST(NULL AS VARCHAR(1)) AS CAUSALE_DESC, CAST(NULL AS VARCHAR(1)) AS CAUSALE_TIPO, "
    "(SELECT COALESCE(SUM(IIF(M.D_A = 'D', IIF(M.IMPORTO >= 0, M.IMPORTO, 0), IIF(M.IMPORTO < 0, -M.IMPORTO, 0))), 0) "
    " FROM MOVRIG M WHERE M.MGEN_ID = G.ID) AS DARE, "
    "(SELECT COALESCE(SUM(IIF(M.D_A = 'D', IIF(M.IMPORTO < 0, -M.IMPORTO, 0), IIF(M.IMPORTO >= 0, M.IMPORTO, 0))), 0) "
    " FROM MOVRIG M WHERE M.MGEN_ID = G.ID) AS AVERE, "
    "IIF(G.DATA_REG IS NULL, NULL, MOD(EXTRACT(WEEKDAY FROM G.DATA_REG) + 6, 7) + 1) AS DATA_REG_DAY "
    "FROM MOVGEN G LEFT JOIN REGIVA R ON R.CODICE = G.REG_IVA WHERE G.MGEN_ID IS NULL ORDER BY G.NUM_REG, G.ID");

QString sqlRighe(const char* riga)
{
    // Each row dataset reads one kind of row of the current entry. NUM_CONTO_DESC comes from the
    // chart through a LEFT JOIN, so a row with an unknown account still shows, with an empty
    // description.
    return QStringLiteral("SELECT R.*, P.\"DESC\" AS NUM_CONTO_DESC FROM MOVRIG R "
                          "LEFT JOIN PCONTI P ON P.CODICE = R.NUM_CONTO "
                          "WHERE R.MGEN_ID = :MGEN_ID AND R.RIGA = '%1' ORDER BY R.ID")
        .arg(QLatin1String(riga));
}

bool acquisto(std::optional<TipoCausale> t)
{
    // Supplier invoices and supplier credit notes count as purchases. An absent type compares
    // unequal to both, so it is not a purchase.
    return t == TipoCausale::IvaFornitori || t == TipoCausale::NoteCreditoFornitori;
}


void postaSeInModifica(Dataset& d)
{
    if (d.isEditing())
        d.post();
}

}  // namespace

PrimaNota* primaNota() { return g_primaNota; }

PrimaNota::PrimaNota(store::TdmAzienda& azienda, store::TdmAnno& anno, Contabilita& contabilita)
    : azienda_(azienda), anno_(anno), contabilita_(contabilita),
      tabMovgen_(anno, anno.principale(), QStringLiteral("tabMovgen"), kMovgen, QStringLiteral("MOVGEN")),
      tabMovgenRC_(anno, anno.principale(), QStringLiteral("tabMovgenRC"),
                   QStringLiteral("SELECT * FROM MOVGEN WHERE MGEN_ID = :MGEN_ID"), QStringLiteral("MOVGEN")),
      tabMovrigA_(anno, anno.principale(), QStringLiteral("tabMovrigA"), sqlRighe("A"), QStringLiteral("MOVRIG")),
      tabMovrig_(anno, anno.principale(), QStringLiteral("tabMovrig"), sqlRighe("B"), QStringLiteral("MOVRIG")),
      tabMovrigC_(anno, anno.principale(), QStringLiteral("tabMovrigC"), sqlRighe("C"), QStringLiteral("MOVRIG")),
      tabMovrigD_(anno, anno.principale(), QStringLiteral("tabMovrigD"), sqlRighe("D"), QStringLiteral("MOVRIG"))
{
    g_primaNota = this;
    // Each detail follows the current MOVGEN record through MGEN_ID = ID. The links are set before
    // the datasets open at the end of the constructor.
    for (Dataset* d : {&tabMovgenRC(), &tabMovrigA(), &tabMovrig(), &tabMovrigC(), &tabMovrigD()})
        d->setMaster(&tabMovgen(), {{QStringLiteral("MGEN_ID"), QStringLiteral("ID")}});
    // The field handlers are bound before any dataset opens.
    collegaTesta();
    collegaRighe();
    collegaImporti();

    // The policy outlives a journal and cannot forget a handler: each
    // journal's handlers act only while that journal is the attached one.
    static int generazioni = 0;
    // Each journal gets a new number. A handler left from an earlier journal finds a different
    // generazione_, or no journal at all, and does nothing. For example, journal 1's handlers stay
    // connected but inert once journal 2 is built.
    const int generazione = ++generazioni;
    generazione_ = generazione;
    auto attivo = [generazione] { return g_primaNota && g_primaNota->generazione_ == generazione; };
    auto& h = store::politica().hooks;
    h.checkEntry.connect([attivo] { if (attivo()) g_primaNota->checkEntry(); });
    h.numberEntry.connect([attivo] { if (attivo()) g_primaNota->numberEntry(); });
    h.entryInstalments.connect([attivo](int64_t id) { if (attivo()) g_primaNota->entryInstalments(id); });
    h.updateEntry.connect([attivo] { if (attivo()) g_primaNota->updateEntry(); });
    h.entryFinalised.connect([attivo] { if (attivo()) g_primaNota->entryFinalised(); });
    // apri opens each dataset only when the year database is connected.
    for (DatasetCollegato* d : {&tabMovgen_, &tabMovgenRC_, &tabMovrigA_, &tabMovrig_, &tabMovrigC_, &tabMovrigD_})
        d->apri();
}

PrimaNota::~PrimaNota()
{
    // Cleared only when this is the published journal, so destroying an older one leaves a newer
    // one attached.
    if (g_primaNota == this)
        g_primaNota = nullptr;
}

// ---------------------------------------------------------------------------
// Small helpers

int64_t PrimaNota::idMovimento() const
{
    const Dataset& g = tabMovgen();
    // 0 means there is no current entry: the dataset is closed or empty.
    return g.isOpen() && !g.isEmpty() ? g.findField(QStringLiteral("ID"))->asInteger() : 0;
}

bool PrimaNota::movimentoNuovo() const
{
    const int64_t id = idMovimento();
    // Compared with the id the policy holds for the registration being created. An id of 0 never
    // counts as new.
    return id != 0 && id == store::politica().NuovaRegistrazione;
}

void PrimaNota::scrivi(Field& campo, const SqlValue& valore)
{
    // The read-only flag is lifted only for this write and restored both on success and on
    // exception, so a value the program computes can go into a field the user cannot edit.
    ScritturaProgramma guardia(scritturaProgramma_);
    const bool solaLettura = campo.readOnly();
    campo.setReadOnly(false);
    try {
        campo.setValue(valore);
    } catch (...) {
        campo.setReadOnly(solaLettura);
        throw;
    }
    campo.setReadOnly(solaLettura);
}

std::optional<Causale> PrimaNota::causaleMovimento()
{
    if (tabMovgen().isEmpty())
        return std::nullopt;
    const QString codice = campoDi(tabMovgen(), "CAUSALE").asString();
    if (codice.isEmpty())
        return std::nullopt;
    // The causale is cached and looked up again only when the code of the entry changes. A code
    // the accounting object cannot locate ends in store::abortSilently().
    if (!causale_ || causale_->codice != codice) {
        if (!contabilita_.LocateCausale(codice))
            store::abortSilently();
        causale_ = contabilita_.causaleCorrente();
    }
    return causale_;
}

std::optional<TipoCausale> PrimaNota::tipoMovimento()
{
    const auto c = causaleMovimento();
    // Empty when there is no entry, no causale code, or the causale has no type.
    return c ? c->tipo : std::nullopt;
}

QString PrimaNota::latoRiga(const QString& tipoRiga, std::optional<TipoCausale> tipo) const
{
    if (!tipo || *tipo == TipoCausale::Semplice)
        return {};
    // A row "D" for sales, purchase credit notes and receipts; C, D and new
    // B rows on the other side.
    const bool partitaDare = *tipo == TipoCausale::IvaClienti || *tipo == TipoCausale::NoteCreditoFornitori ||
                             *tipo == TipoCausale::Corrispettivi;
    // For IvaClienti the A row is D and the other rows are A. For IvaFornitori the A row is A and
    // the others are D. Semplice, or no type, gives an empty side.
    const bool dare = tipoRiga == QLatin1String("A") ? partitaDare : !partitaDare;
    return dare ? QStringLiteral("D") : QStringLiteral("A");
}

bool PrimaNota::ListaMovgen()
{
    store::ListParameters p;
    p.table = QStringLiteral("MOVGEN");
    p.codeColumn = QStringLiteral("NUM_REG");
    p.descColumn = QStringLiteral("DATA_REG");
    p.displayLabel = QStringLiteral("Num reg.");
    p.searchText = QStringLiteral("%");
    // Only top-level entries with a number can be picked. The '%' search text lists them all.
    p.condition = {QStringLiteral("MGEN_ID IS NULL AND NUM_REG IS NOT NULL"), {}};
    if (store::MostraLista(anno_.principale(), p) != store::ListOutcome::Chosen)
        return false;
    Dataset& g = tabMovgen();
    const int numero = g.field(QStringLiteral("NUM_REG")).index();
    // The chosen number is matched against the rows already loaded in tabMovgen, then located by
    // ID. A number not among them gives false.
    for (int r = 0; r < g.recordCount(); ++r)
        if (g.valueAt(r, numero).toString() == p.chosenCode)
            return LocateMovgen(g.valueAt(r, g.field(QStringLiteral("ID")).index()).toInt());
    return false;
}

bool PrimaNota::LocateMovgen(int64_t id)
{
    Dataset& g = tabMovgen();
    // Already on that entry, so nothing is posted or moved.
    if (idMovimento() == id && !g.isEmpty())
        return true;
    // A pending edit is posted before moving off the record.
    postaSeInModifica(g);
    if (g.locate(QStringLiteral("ID"), id))
        return true;
    store::showMessage(QStringLiteral("Non trovo la prima nota = %1! Impossibile continuare!!!").arg(id),
                       store::DialogIcon::Warning);
    return false;
}

bool PrimaNota::LocateRegiva(const QString& codice)
{
    Dataset& r = anno_.tabRegiva();
    if (!r.isOpen())
        r.open();
    // Searched first in the open register table, then once more after RiapriDataset. An empty code
    // fails at once with the message.
    if (!codice.isEmpty() && (r.locate(QStringLiteral("CODICE"), codice) ||
                              (store::TransactionPolicy::RiapriDataset(r), r.locate(QStringLiteral("CODICE"), codice))))
        return true;
    store::showMessage(QStringLiteral("Non trovo il registro iva numero: %1! Impossibile continuare!!!").arg(codice),
                       store::DialogIcon::Warning);
    return false;
}

Gruppi PrimaNota::gruppiPartita()
{
    // An entry without a causale counts as Semplice and allows all groups.
    switch (tipoMovimento().value_or(TipoCausale::Semplice)) {
    case TipoCausale::IvaClienti:
    case TipoCausale::NoteCreditoClienti:
        return {Gruppo::Clienti};
    case TipoCausale::IvaFornitori:
    case TipoCausale::NoteCreditoFornitori:
        return {Gruppo::Fornitori};
    case TipoCausale::Corrispettivi:
        return {Gruppo::PianoConti};
    case TipoCausale::Semplice:
        break;
    }
    return Gruppi::tutti();
}

QString PrimaNota::GetPContiFilter()
{
    const Gruppi g = gruppiPartita();
    QStringList lettere;
    // Builds a list of quoted fixed letters: "'C'" for customer entries, "'C','F','P'" for simple
    // ones.
    for (auto [gruppo, lettera] : {std::pair{Gruppo::Clienti, "'C'"}, std::pair{Gruppo::Fornitori, "'F'"},
                                   std::pair{Gruppo::PianoConti, "'P'"}})
        if (g.contiene(gruppo))
            lettere << QLatin1String(lettera);
    return lettere.join(QLatin1Char(','));
}

QString PrimaNota::GetMOVCliForFilter()
{
    // Purchase types filter for suppliers. Every other type, including none, filters for
    // customers.
    return acquisto(tipoMovimento()) ? QStringLiteral("fornitore = 'S'") : QStringLiteral("cliente = 'S'");
}

QString PrimaNota::impostazioneAzienda(const char* colonna)
{
    store::TdmGenerale* generale = store::dmGenerale();
    // Without the general database, the setting is empty.
    if (!generale)
        return {};
    // The column name goes into the SQL text, while the current company id is bound as a
    // parameter.
    return store::Statement::scalar(generale->principale(),
                                    QStringLiteral("SELECT %1 FROM AZIENDE_DATI WHERE ID_AZIENDA = ?")
                                        .arg(QLatin1String(colonna)),
                                    {store::contesto().AziendaCorrente})
        .toString();
}

QString PrimaNota::contoParte(const char* colonnaConto, const char* colonnaCodice, const QString& codice)
{
    // An empty code gives an empty account without a query. FIRST 1 takes a single match when
    // several records share the code.
    if (codice.isEmpty())
        return {};
    return store::Statement::scalar(anno_.principale(),
                                    QStringLiteral("SELECT FIRST 1 %1 FROM ANAGRAFICA WHERE %2 = ?")
                                        .arg(QLatin1String(colonnaConto), QLatin1String(colonnaCodice)),
                                    {codice})
        .toString();
}

}  // namespace accounting
