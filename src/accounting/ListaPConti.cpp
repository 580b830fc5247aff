/*
 * Backs the account lookup. ListaPConti runs one prepared query over PCONTI, filtered by group,
 * class and a code or description prefix, and keeps the rows it reads. ListSearch drives the list:
 * it takes a single matching sottoconto directly, or hands the list to the PresentatoreConti
 * installed process-wide through setPresentatoreConti. ScegliConto, CheckLookUp and
 * CheckLookUpDesc build on ListSearch to validate fields and fill the code with its description.
 * With no presenter installed, only a unique match can be chosen.
 */
#include "accounting/ListaPConti.h"
#include "accounting/CodiceConto.h"

#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/ImpostaValore.h"
#include "store/Lookup.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"

namespace accounting {

namespace {

PresentatoreConti* g_presentatore = nullptr;

// The placeholders come in this order: three for the groups, two for the class, then the code
// prefix and the description prefix. LIVELLO ranks AT, PA, CO and RI as 1 to 4 and every other
// TIPO as 5.
const QString kLista = QStringLiteral(
    "SELECT CODICE, \"DESC\", TIPO, GRUPPO, CASE WHEN TIPO STARTING WITH 'AT' THEN 1 WHEN TIPO STARTING WITH 'PA' "
    "THEN 2 WHEN TIPO STARTING WITH 'CO' THEN 3 WHEN TIPO STARTING WITH 'RI' THEN 4 ELSE 5 END AS LIVELLO "
    "FROM PCONTI WHERE %1 AND %2 AND UPPER(CODICE) LIKE CAST(? AS VARCHAR(100)) || '%' "
    "AND COALESCE(UPPER(\"DESC\"), '') LIKE CAST(? AS VARCHAR(100)) || '%' ORDER BY 5, TIPO, CODICE");

// The code placeholder comes first, followed by the same group and class placeholders as in the
// list query.
const QString kControllo = QStringLiteral("SELECT \"DESC\" FROM PCONTI WHERE CODICE = ? AND %1 AND %2");

std::vector<store::SqlValue> filtro(Gruppi gruppi, TipoConto tipo)
{
    // Group values come before class values, matching the order in which %1 and %2 are filled in
    // both queries.
    std::vector<store::SqlValue> p = gruppi.parametri();
    for (const store::SqlValue& v : parametriTipo(tipo))
        p.push_back(v);
    return p;
}

// What to search for a code that is not a sottoconto of the list: the
// children of a mastro or conto, the code itself otherwise.
QString testoDiRicerca(const QString& codice)
{
    return eMastro(codice) || eConto(codice) ? prefissoFigli(codice) : codice;
}

store::Field* campoCodiceDi(const store::Field& descrizione)
{
    const store::LookupInfo* info = descrizione.lookup();
    // The lookup's key field wins. Without one, a name ending in _DESC gives the same name without
    // that suffix, so CONTO_DESC gives CONTO. The result is null when no different name comes out,
    // so a description field never points at itself.
    QString nome = info && !info->keyField.isEmpty() ? info->keyField : descrizione.name();
    if (nome == descrizione.name() && nome.endsWith(QLatin1String("_DESC")))
        nome.chop(5);
    return nome == descrizione.name() ? nullptr : descrizione.dataset().findField(nome);
}

}  // namespace

bool ListaPConti::Riga::sceglibile() const { return eSottoconto(codice); }

ListaPConti::ListaPConti(store::Transaction& tr) : tr_(tr) {}
ListaPConti::~ListaPConti() = default;

void ListaPConti::ImpostaFiltro(Gruppi gruppi, TipoConto tipo)
{
    gruppi_ = gruppi;
    tipo_ = tipo;
}

bool ListaPConti::leggi(const QString& codice, const QString& descrizione)
{
    try {
        // The statement is built once and reused. After a failure it is dropped, so the next call
        // prepares it again.
        if (!query_)
            query_ = std::make_unique<store::Statement>(
                tr_, kLista.arg(Gruppi::condizione(QStringLiteral("GRUPPO")), condizioneTipo(QStringLiteral("TIPO"))));
        std::vector<store::SqlValue> p = filtro(gruppi_, tipo_);
        // Upper-cased to match UPPER(CODICE) and UPPER("DESC"). An empty text leaves only the
        // trailing '%', which matches every value.
        p.push_back(codice.toUpper());
        p.push_back(descrizione.toUpper());
        query_->bindAll(p);
        std::vector<Riga> righe;
        while (query_->fetch()) {
            Riga r{query_->value(0).toString(), query_->value(1).toString(), query_->value(2).toString(),
                   query_->value(3).toString(), {}, int(query_->value(4).toInt())};
            r.descrizione = descrizioneIndentata(r.codice, r.desc);
            righe.push_back(std::move(r));
        }
        query_->close();
        // The rows replace the old ones only after a complete read. When an exception is thrown,
        // the previous rows stay.
        righe_ = std::move(righe);
        return true;
    } catch (const std::exception&) {
        query_.reset();
        return false;
    }
}

void ListaPConti::cerca(const QString& testo)
{
    testo_ = testo;
    const bool perCodice = colonna_ == Colonna::Codice;
    // The text goes only into the searched column. The other prefix is empty and matches anything.
    if (leggi(perCodice ? testo : QString(), perCodice ? QString() : testo))
        return;
    store::showMessage(QStringLiteral("I valori immessi come ricerca non sono validi e non sono considerati!"),
                       store::DialogIcon::Warning);
    // Falls back to both prefixes empty, so every row of the group and class filter is read.
    leggi({}, {});
}

void ListaPConti::invertiColonna()
{
    colonna_ = colonna_ == Colonna::Codice ? Colonna::Descrizione : Colonna::Codice;
    cerca(testo_);
}

void ListaPConti::percentuale()
{
    // Toggles the leading '%': 'ABC' becomes '%ABC', and '%ABC' becomes 'ABC'.
    cerca(testo_.startsWith(QLatin1Char('%')) ? testo_.mid(1) : QLatin1Char('%') + testo_);
}

int ListaPConti::rigaDi(const QString& codice) const
{
    for (size_t i = 0; i < righe_.size(); ++i)
        if (righe_[i].codice == codice)
            return int(i);
    // Returns -1 only for an empty list. A code not in the list falls back to row 0.
    return righe_.empty() ? -1 : 0;
}

void setPresentatoreConti(PresentatoreConti* presentatore) { g_presentatore = presentatore; }

std::optional<ContoScelto> ListSearch(const QString& codice, const QString& descrizione, TipoConto tipo,
                                      Gruppi gruppi)
{
    store::TdmAnno* anno = store::dmAnno();
    // Without a connected year database there is nothing to search.
    if (!anno || !anno->isConnected())
        return std::nullopt;
    ListaPConti lista(anno->principale());
    lista.ImpostaFiltro(gruppi, tipo);
    if (!codice.isEmpty()) {
        lista.setColonna(ListaPConti::Colonna::Codice);
        lista.cerca(testoDiRicerca(codice));
    } else {
        // Without a code, the search stays in the default column, Descrizione.
        lista.cerca(descrizione);
    }
    std::optional<ListaPConti::Riga> scelta;
    // Taking a row without showing the list needs some search text, exactly one row, and that row
    // being a sottoconto. For example, typing an existing sottoconto code returns it at once.
    if ((!codice.isEmpty() || !descrizione.isEmpty()) && lista.righe().size() == 1
        && lista.righe().front().sceglibile()) {
        scelta = lista.righe().front();
    } else if (g_presentatore) {
        store::ListaInCorso inCorso;
        scelta = g_presentatore->mostra(lista, lista.rigaDi(codice));
    }
    // The check is repeated because the presenter can return a mastro or conto row.
    if (!scelta || !scelta->sceglibile())
        return std::nullopt;
    return ContoScelto{scelta->codice, scelta->desc};
}

bool ScegliConto(store::Field& campo, Gruppi gruppi, TipoConto tipo)
{
    const std::optional<ContoScelto> scelto = ListSearch(campo.asString(), {}, tipo, gruppi);
    if (!scelto)
        return false;
    store::ImpostaValore(campo, scelto->codice);
    if (store::Field* desc = store::GetFieldDesc(campo))
        store::ImpostaValore(*desc, scelto->descrizione);
    return true;
}

bool CheckLookUp(store::Field& campo, bool interattivo, TipoConto tipo, Gruppi gruppi)
{
    // While a list is already on screen, the check passes at once without touching either field.
    if (store::listaMostrata())
        return true;
    store::Field* desc = store::GetFieldDesc(campo);
    const QString codice = campo.asString();
    if (codice.isEmpty()) {
        if (desc && !desc->asString().isEmpty())
            store::ImpostaValore(*desc, QString());
        // An empty code is valid unless the field is required.
        return !store::IsRequired(campo);
    }
    store::TdmAnno* anno = store::dmAnno();
    // Only a sottoconto is checked directly in the table. Mastri and conti go straight to the
    // list, or fail.
    if (eSottoconto(codice) && anno && anno->isConnected()) {
        // The SQL text is built once per process. The statement is obtained from the year module
        // by that text.
        static const QString sql =
            kControllo.arg(Gruppi::condizione(QStringLiteral("GRUPPO")), condizioneTipo(QStringLiteral("TIPO")));
        store::Statement& q = anno->statement(anno->principale(), sql);
        std::vector<store::SqlValue> p{codice};
        for (const store::SqlValue& v : filtro(gruppi, tipo))
            p.push_back(v);
        q.bindAll(p);
        const bool trovato = q.fetch();
        // The description is read before close().
        const QString descrizione = trovato ? q.value(0).toString() : QString();
        q.close();
        if (trovato) {
            if (desc)
                store::ImpostaValore(*desc, descrizione);
            return true;
        }
    }
    // A non-interactive check fails here. An interactive one opens the list pre-searched on the
    // code and passes only when a sottoconto is chosen.
    return interattivo && ScegliConto(campo, gruppi, tipo);
}

bool CheckLookUpDesc(store::Field& descrizione, TipoConto tipo, Gruppi gruppi)
{
    store::Field* codice = campoCodiceDi(descrizione);
    const QString testo = descrizione.asString();
    if (testo.isEmpty()) {
        if (codice && !codice->asString().isEmpty())
            store::ImpostaValore(*codice, QString());
        // Without a code field, an empty description always passes.
        return !(codice && store::IsRequired(*codice));
    }
    // Unlike CheckLookUp, the empty-text clearing above happens even while a list is shown.
    if (store::listaMostrata())
        return true;
    const std::optional<ContoScelto> scelto = ListSearch({}, testo, tipo, gruppi);
    if (!scelto)
        return false;
    if (codice)
        store::ImpostaValore(*codice, scelto->codice);
    store::ImpostaValore(descrizione, scelto->descrizione);
    return true;
}

}  // namespace accounting
