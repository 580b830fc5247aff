/*
 * Keeps the article records of the working year: one article query with computed stock figures, a
 * detail table of article suppliers linked to it, and the product sectors of the company. The
 * constructor wires the dataset events and field checks to the rule methods and registers the
 * instance as the global one returned by articoli(). Saving or deleting an article refreshes the
 * supplier detail and calls the articoliCambiati callback when one is set. scegli runs the article
 * picker, which CercaArticolo and ListaArticoli use to move the cursor or fill a field.
 */
#include "sales/Articoli.h"

#include "accounting/CodiceConto.h"
#include "accounting/ListaPConti.h"
#include "parties/CodiceParte.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/ImpostaValore.h"
#include "store/Lookup.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"

#include <QDate>

namespace sales {

namespace {

// Holds the most recently constructed instance. It is cleared only by that instance's destructor.
Articoli* g_articoli = nullptr;

// The stock figures of every article in one grouped pass over the stock
// lines (one placeholder row per article, so articles without lines are
// there too), with the same values and types as ARTICO's computed columns.
// The last purchase is the loading line of the latest date, then of the
// highest id: the two are packed in one number whose maximum names it.
// The supplier's name is not looked up for an article without one: the
// index would walk every party without a supplier code.
const QString kArtico = QStringLiteral(
    "SELECT A.ART_COD, A.\"DESC\", CAST(COALESCE(M.ULDATAVEND, A.ULDATAVEND_INI) AS DATE) AS ULDATAVEND, "
    "A.UNITA_MIS, A.COD_ART_F, A.SETT_MERCE, A.COD_IVA, A.PRE1, A.PRE2, A.PRE3, A.PRE4, "
    "CAST(COALESCE(A.GIAC_INI, 0) + COALESCE(M.GIAC, 0) AS NUMERIC(18,2)) AS GIAC, A.SCORT_MIN, "
    "CAST(COALESCE(M.P_CAR_QTA, 0) AS NUMERIC(18,2)) AS P_CAR_QTA, "
    "CAST(COALESCE(M.P_SCAR_QTA, 0) AS NUMERIC(18,2)) AS P_SCAR_QTA, "
    "CAST(COALESCE(M.P_CAR_VAL, 0) AS NUMERIC(18,2)) AS P_CAR_VAL, "
    "CAST(COALESCE(M.P_SCAR_VAL, 0) AS NUMERIC(18,2)) AS P_SCAR_VAL, "
    "CAST(IIF(U.ID IS NULL, A.ULT_PRE_AC_INI, ROUND(COALESCE(U.PRE, 0), 3)) AS NUMERIC(18,3)) AS ULT_PRE_AC, "
    "CAST(IIF(U.ID IS NULL, A.ULT_DAT_AC_INI, M.ULT_DAT_AC) AS DATE) AS ULT_DAT_AC, A.COD_FOR1, "
    "CAST(IIF(U.ID IS NULL, A.QTA_ULT_AC_INI, U.QTA) AS NUMERIC(18,2)) AS QTA_ULT_AC, "
    "A.DATA_INS, A.DATA_MOD, A.BARCODE, A.PROVV, A.DESC_LUNGA, A.GIAC_INI, A.ULT_PRE_AC_INI, A.ULT_DAT_AC_INI, "
    "A.QTA_ULT_AC_INI, A.ULDATAVEND_INI, "
    "IIF(A.COD_FOR1 IS NULL, NULL, (SELECT FIRST 1 F.RAGIONE FROM ANAGRAFICA F WHERE F.COD_FOR = A.COD_FOR1)) "
    "AS COD_FOR1_DESC "
    "FROM (SELECT ART_COD, SUM(IIF(CARICO = 1, SEGNO * QTA, 0)) AS P_CAR_QTA, "
    "  SUM(IIF(CARICO = 0, SEGNO * QTA, 0)) AS P_SCAR_QTA, SUM(IIF(CARICO = 1, SEGNO * VALORE, 0)) AS P_CAR_VAL, "
    "  SUM(IIF(CARICO = 0, SEGNO * VALORE, 0)) AS P_SCAR_VAL, SUM(IIF(CARICO = 1, 1, -1) * SEGNO * QTA) AS GIAC, "
    "  MAX(IIF(CARICO = 1 AND QTA > 0, DATA, NULL)) AS ULT_DAT_AC, "
    "  MAX(IIF(CARICO = 1 AND QTA > 0, IIF(DATA IS NULL, 0, DATEDIFF(DAY FROM DATE '1900-01-01' TO DATA) + 1) "
    "      * 10000000000 + RIGA_ID, NULL)) AS ULT_AC, "
    "  MAX(IIF(CARICO = 0 AND SEGNO = 1 AND QTA > 0, DATA, NULL)) AS ULDATAVEND "
    "  FROM (SELECT ART_COD, CARICO, SEGNO, QTA, VALORE, DATA, RIGA_ID FROM MAGAZZINO_RIGHE "
    "        UNION ALL SELECT ART_COD, NULL, NULL, NULL, NULL, NULL, NULL FROM ARTICO WHERE ART_COD <> '*') "
    "  GROUP BY ART_COD) M "
    "JOIN ARTICO A ON A.ART_COD = M.ART_COD "
    "LEFT JOIN TABRIG U ON U.ID = MOD(M.ULT_AC, 10000000000) "
    "ORDER BY A.ART_COD");
// The supplier name comes from a LEFT JOIN, so a supplier code missing from ANAGRAFICA still lists
// with a null name.
const QString kArtFor = QStringLiteral(
    "SELECT R.*, F.RAGIONE AS COD_FOR_DESC FROM ART_FOR R LEFT JOIN ANAGRAFICA F ON F.COD_FOR = R.COD_FOR "
    "WHERE R.ART_COD = :ART_COD ORDER BY R.COD_FOR");

// Restricts lookups to parties flagged as suppliers.
const store::SqlCondition kSoloFornitori{QStringLiteral("FORNITORE = 'S'"), {}};

}  // namespace

Articoli* articoli() { return g_articoli; }

Articoli::Articoli(store::TdmAzienda& azienda, store::TdmAnno& anno)
    : anno_(anno),
      tabArtico_(anno, anno.principale(), QStringLiteral("tabArtico"), kArtico, QStringLiteral("ARTICO"), true),
      tabArtFor_(anno, anno.principale(), QStringLiteral("tabArtFor"), kArtFor, QStringLiteral("ART_FOR"), true),
      tabSettori_(azienda, azienda.principale(), QStringLiteral("tabSettori"),
                  QStringLiteral("SELECT * FROM SETTORI ORDER BY CODICE"), QStringLiteral("SETTORI"))
{
    // Set before the events are wired, so articoli() is valid for any handler that runs during
    // construction.
    g_articoli = this;
    store::Dataset& a = *tabArtico_;
    a.onNewRecord.connect([this](store::Dataset&) { tabArticoNewRecord(); });
    a.beforeDelete.connect([this](store::Dataset&) { tabArticoBeforeDelete(); });
    a.afterPost.connect([this](store::Dataset&) { tabArticoDopoModifica(); });
    a.afterDelete.connect([this](store::Dataset&) { tabArticoDopoModifica(); });
    a.field(QStringLiteral("ART_COD")).onValidate.connect([this](store::Field& f) { tabArticoART_CODValidate(f); });
    a.field(QStringLiteral("COD_FOR1")).onValidate.connect([this](store::Field& f) { fornitoreValidate(f); });
    // Of the lookups, only the two ANAGRAFICA ones name a key field and a label. The two below
    // instead read from the company's connection, not the year's.
    a.field(QStringLiteral("COD_FOR1_DESC"))
        .setLookup({QStringLiteral("ANAGRAFICA"), QStringLiteral("COD_FOR"), QStringLiteral("RAGIONE"), nullptr,
                    QStringLiteral("COD_FOR1"), QStringLiteral("&Anagrafica")});
    a.field(QStringLiteral("SETT_MERCE"))
        .setLookup({QStringLiteral("SETTORI"), QStringLiteral("CODICE"), QStringLiteral("DESC"), &azienda.principale(), {}, {}});
    a.field(QStringLiteral("COD_IVA"))
        .setLookup({QStringLiteral("TABIVA"), QStringLiteral("COD_IVA"), QStringLiteral("DESC"), &azienda.principale(), {}, {}});

    store::Dataset& r = *tabArtFor_;
    // Links ART_FOR to the current article through ART_COD, the key that kArtFor filters on.
    r.setMaster(&a, {{QStringLiteral("ART_COD"), QStringLiteral("ART_COD")}});
    r.beforeInsert.connect([this](store::Dataset&) { tabArtForBeforeInsert(); });
    r.field(QStringLiteral("COD_FOR")).onValidate.connect([this](store::Field& f) { fornitoreValidate(f); });
    r.field(QStringLiteral("COD_FOR_DESC"))
        .setLookup({QStringLiteral("ANAGRAFICA"), QStringLiteral("COD_FOR"), QStringLiteral("RAGIONE"), nullptr,
                    QStringLiteral("COD_FOR"), QStringLiteral("&Anagrafica")});

    tabSettori_->field(QStringLiteral("CONT_PAR")).onValidate.connect([this](store::Field& f) {
        tabSettoriCONT_PARValidate(f);
    });
    // Only the sectors table is opened here.
    tabSettori_.apri();
}

Articoli::~Articoli()
{
    if (g_articoli == this)
        g_articoli = nullptr;
}

CalcoliArticolo Articoli::calcoli() const
{
    const store::Dataset& a = tabArtico();
    // A closed or empty article set gives a default-constructed result.
    if (!a.isOpen() || a.isEmpty())
        return {};
    return calcolaArticolo(ColonneArticolo(a).dati(a.recNo()));
}

int64_t Articoli::Totale() const
{
    // Counts the same articles as the placeholder rows of kArtico, without "*".
    return store::Statement::scalar(anno_.principale(), QStringLiteral("SELECT COUNT(*) FROM ARTICO WHERE ART_COD <> '*'"))
        .toInt();
}

// ---------------------------------------------------------------------------
// Rules

void Articoli::tabArticoNewRecord()
{
    store::Dataset& a = tabArtico();
    // New articles start with a default-constructed Money in their prices, commission and minimum
    // stock.
    for (const char* c : {"PRE1", "PRE2", "PRE3", "PRE4", "PROVV", "SCORT_MIN"})
        a.field(QLatin1String(c)).setValue(store::Money());
    // the computer's date, not the working date
    const QDate oggi = QDate::currentDate();
    a.field(QStringLiteral("DATA_INS")).setValue(oggi);
    a.field(QStringLiteral("DATA_MOD")).setValue(oggi);
}

void Articoli::tabArticoART_CODValidate(store::Field& campo)
{
    const QString codice = campo.asString();
    const bool nuovo = campo.dataset().state() == store::DatasetState::Insert;
    // An empty code isn't checked, and neither is an unchanged code on an existing article, which
    // would otherwise find itself.
    if (codice.isEmpty() || (!nuovo && codice == campo.oldValue().toString()))
        return;
    // an existing article refuses the code even when its description is empty
    store::Statement& q = anno_.statement(campo.dataset().transaction(),
                                          QStringLiteral("SELECT \"DESC\" FROM ARTICO WHERE ART_COD = ?"));
    q.bindAll({codice});
    const bool esiste = q.fetch();
    const QString descrizione = esiste ? q.value(0).toString() : QString();
    // Closed before refuse, so the statement is not left open if the check aborts.
    q.close();
    if (esiste)
        store::refuse(QStringLiteral("ATTENZIONE! Esiste già l'articolo \"%1\" con questo codice. Impossibile salvarlo!")
                          .arg(descrizione));
}

void Articoli::fornitoreValidate(store::Field& campo)
{
    const parties::CodiceParte c = parties::completaCodiceParte(campo.asString());
    if (c.esito == parties::CodiceParte::NonValido)
        store::refuse(QString::fromUtf8(accounting::kCodiceContoNonValido));
    // An empty entry is stored as null, so the column is null rather than holding an empty string.
    const store::SqlValue valore = c.esito == parties::CodiceParte::Vuoto ? store::SqlValue() : store::SqlValue(c.codice);
    // Both null-ness and text must match, because a null field and an empty string compare equal
    // as strings.
    if (valore.isNull() != campo.isNull() || valore.toString() != campo.asString()) {
        campo.setValue(valore);  // the completed code runs this check again
        return;
    }
    // Passes silently only when the code belongs to a supplier. Otherwise the change is dropped
    // without any further message.
    if (!store::CheckLookUp(campo, true, kSoloFornitori))
        store::abortSilently();
}

void Articoli::tabArticoBeforeDelete()
{
    store::Dataset& a = tabArtico();
    // oldValue gives the stored code, even if the user edited the field before deleting.
    const QString codice = a.field(QStringLiteral("ART_COD")).oldValue().toString();
    const int64_t righe = store::Statement::scalar(a.transaction(), QStringLiteral("SELECT COUNT(*) FROM TABRIG WHERE ART_COD = ?"),
                                                   {codice})
                              .toInt();
    if (righe > 0)
        store::refuse(QStringLiteral("ATTENZIONE! Esistono nr. %1 righe di documento per l'articolo %2. "
                                     "La cancellazione non è possibile!")
                          .arg(righe)
                          .arg(codice));
    // Even with no document lines, the deletion goes ahead only on an explicit yes, and No is the
    // default button.
    if (!store::askYesNo(QStringLiteral("Vuoi cancellare l'articolo: %1 - %2?")
                             .arg(codice, a.field(QStringLiteral("DESC")).asString()),
                         QStringLiteral("Conferma cancellazione"), store::DialogIcon::Question, store::DialogButton::No))
        store::abortSilently();
}

void Articoli::tabArticoDopoModifica()
{
    // The detail is refreshed only when it is open, so that it follows a new or deleted master
    // row.
    if (tabArtFor_->isOpen())
        tabArtFor_->refresh();
    if (articoliCambiati)
        articoliCambiati();
}

void Articoli::tabArtForBeforeInsert()
{
    store::Dataset& a = tabArtico();
    // A supplier row needs an article: either a current one or one being edited.
    if (a.isEmpty() && !a.isEditing())
        store::refuse(QStringLiteral("Inserire il codice articolo prima di continuare!"));
    // A pending article is saved first, so its ART_COD exists when the detail row takes it through
    // the master link.
    if (a.isEditing())
        a.post();
}

void Articoli::tabSettoriCONT_PARValidate(store::Field& campo)
{
    // The revenue account is optional: an empty value passes.
    if (campo.asString().isEmpty())
        return;
    if (!accounting::CheckLookUp(campo, true, accounting::TipoConto::Ricavi, accounting::Gruppi::tutti()))
        store::refuse(QString::fromUtf8(accounting::kCodiceContoNonValido));
}

// ---------------------------------------------------------------------------
// Lists

std::optional<QString> Articoli::scegli(const QString& ricerca)
{
    store::ListParameters p;
    p.table = QStringLiteral("ARTICO");
    p.codeColumn = QStringLiteral("ART_COD");
    p.descColumn = QStringLiteral("DESC");
    p.displayLabel = p.codeColumn;
    p.searchText = ricerca;
    // Hides the article coded "0" from the list.
    p.condition = {QStringLiteral("ART_COD <> ?"), {QStringLiteral("0")}};
    if (store::MostraLista(anno_.principale(), p) != store::ListOutcome::Chosen)
        return std::nullopt;
    return p.chosenCode;
}

bool Articoli::CercaArticolo()
{
    const auto codice = scegli({});
    if (!codice)
        return false;
    store::Dataset& a = tabArtico();
    // Any pending edit is saved before locate moves the cursor off the record.
    if (a.isEditing())
        a.post();
    // Returns false also when the chosen code is no longer in the loaded article set.
    return a.locate(QStringLiteral("ART_COD"), *codice);
}

bool Articoli::ListaArticoli(store::Field& campo)
{
    // The field's current text becomes the picker's starting search.
    const auto codice = scegli(campo.asString());
    if (!codice)
        return false;
    store::ImpostaValore(campo, *codice);
    return true;
}

}  // namespace sales
