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

Articoli* g_articoli = nullptr;

const QString kArtico = QStringLiteral(
    "SELECT A.*, F.RAGIONE AS COD_FOR1_DESC FROM ARTICO A LEFT JOIN ANAGRAFICA F ON F.COD_FOR = A.COD_FOR1 "
    "WHERE A.ART_COD <> '*' ORDER BY A.ART_COD");
const QString kArtFor = QStringLiteral(
    "SELECT R.*, F.RAGIONE AS COD_FOR_DESC FROM ART_FOR R LEFT JOIN ANAGRAFICA F ON F.COD_FOR = R.COD_FOR "
    "WHERE R.ART_COD = :ART_COD ORDER BY R.COD_FOR");

const store::SqlCondition kSoloFornitori{QStringLiteral("FORNITORE = 'S'"), {}};

}  // namespace

Articoli* articoli() { return g_articoli; }

Articoli::Articoli(store::TdmAzienda& azienda, store::TdmAnno& anno)
    : anno_(anno),
      tabArtico_(anno, anno.principale(), QStringLiteral("tabArtico"), kArtico, QStringLiteral("ARTICO")),
      tabArtFor_(anno, anno.principale(), QStringLiteral("tabArtFor"), kArtFor, QStringLiteral("ART_FOR")),
      tabSettori_(azienda, azienda.principale(), QStringLiteral("tabSettori"),
                  QStringLiteral("SELECT * FROM SETTORI ORDER BY CODICE"), QStringLiteral("SETTORI"))
{
    g_articoli = this;
    store::Dataset& a = tabArtico();
    a.onNewRecord.connect([this](store::Dataset&) { tabArticoNewRecord(); });
    a.beforeDelete.connect([this](store::Dataset&) { tabArticoBeforeDelete(); });
    a.afterPost.connect([this](store::Dataset&) { tabArticoDopoModifica(); });
    a.afterDelete.connect([this](store::Dataset&) { tabArticoDopoModifica(); });
    a.field(QStringLiteral("ART_COD")).onValidate.connect([this](store::Field& f) { tabArticoART_CODValidate(f); });
    a.field(QStringLiteral("COD_FOR1")).onValidate.connect([this](store::Field& f) { fornitoreValidate(f); });
    a.field(QStringLiteral("COD_FOR1_DESC"))
        .setLookup({QStringLiteral("ANAGRAFICA"), QStringLiteral("COD_FOR"), QStringLiteral("RAGIONE"), nullptr,
                    QStringLiteral("COD_FOR1"), QStringLiteral("&Anagrafica")});
    a.field(QStringLiteral("SETT_MERCE"))
        .setLookup({QStringLiteral("SETTORI"), QStringLiteral("CODICE"), QStringLiteral("DESC"), &azienda.principale(), {}, {}});
    a.field(QStringLiteral("COD_IVA"))
        .setLookup({QStringLiteral("TABIVA"), QStringLiteral("COD_IVA"), QStringLiteral("DESC"), &azienda.principale(), {}, {}});

    store::Dataset& r = tabArtFor();
    r.setMaster(&a, {{QStringLiteral("ART_COD"), QStringLiteral("ART_COD")}});
    r.beforeInsert.connect([this](store::Dataset&) { tabArtForBeforeInsert(); });
    r.field(QStringLiteral("COD_FOR")).onValidate.connect([this](store::Field& f) { fornitoreValidate(f); });
    r.field(QStringLiteral("COD_FOR_DESC"))
        .setLookup({QStringLiteral("ANAGRAFICA"), QStringLiteral("COD_FOR"), QStringLiteral("RAGIONE"), nullptr,
                    QStringLiteral("COD_FOR"), QStringLiteral("&Anagrafica")});

    tabSettori().field(QStringLiteral("CONT_PAR")).onValidate.connect([this](store::Field& f) {
        tabSettoriCONT_PARValidate(f);
    });
    tabArtico_.apri();
    tabArtFor_.apri();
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
    if (!a.isOpen() || a.isEmpty())
        return {};
    return calcolaArticolo(ColonneArticolo(a).dati(a.recNo()));
}

int64_t Articoli::Totale() const
{
    return store::Statement::scalar(anno_.principale(), QStringLiteral("SELECT COUNT(*) FROM ARTICO WHERE ART_COD <> '*'"))
        .toInt();
}

// ---------------------------------------------------------------------------
// Rules

void Articoli::tabArticoNewRecord()
{
    store::Dataset& a = tabArtico();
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
    if (codice.isEmpty() || (!nuovo && codice == campo.oldValue().toString()))
        return;
    // an existing article refuses the code even when its description is empty
    store::Statement& q = anno_.statement(campo.dataset().transaction(),
                                          QStringLiteral("SELECT \"DESC\" FROM ARTICO WHERE ART_COD = ?"));
    q.bindAll({codice});
    const bool esiste = q.fetch();
    const QString descrizione = esiste ? q.value(0).toString() : QString();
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
    const store::SqlValue valore = c.esito == parties::CodiceParte::Vuoto ? store::SqlValue() : store::SqlValue(c.codice);
    if (valore.isNull() != campo.isNull() || valore.toString() != campo.asString()) {
        campo.setValue(valore);  // the completed code runs this check again
        return;
    }
    if (!store::CheckLookUp(campo, true, kSoloFornitori))
        store::abortSilently();
}

void Articoli::tabArticoBeforeDelete()
{
    store::Dataset& a = tabArtico();
    const QString codice = a.field(QStringLiteral("ART_COD")).oldValue().toString();
    const int64_t righe = store::Statement::scalar(a.transaction(), QStringLiteral("SELECT COUNT(*) FROM TABRIG WHERE ART_COD = ?"),
                                                   {codice})
                              .toInt();
    if (righe > 0)
        store::refuse(QStringLiteral("ATTENZIONE! Esistono nr. %1 righe di documento per l'articolo %2. "
                                     "La cancellazione non è possibile!")
                          .arg(righe)
                          .arg(codice));
    if (!store::askYesNo(QStringLiteral("Vuoi cancellare l'articolo: %1 - %2?")
                             .arg(codice, a.field(QStringLiteral("DESC")).asString()),
                         QStringLiteral("Conferma cancellazione"), store::DialogIcon::Question, store::DialogButton::No))
        store::abortSilently();
}

void Articoli::tabArticoDopoModifica()
{
    if (tabArtFor().isOpen())
        tabArtFor().refresh();
    if (articoliCambiati)
        articoliCambiati();
}

void Articoli::tabArtForBeforeInsert()
{
    store::Dataset& a = tabArtico();
    if (a.isEmpty() && !a.isEditing())
        store::refuse(QStringLiteral("Inserire il codice articolo prima di continuare!"));
    if (a.isEditing())
        a.post();
}

void Articoli::tabSettoriCONT_PARValidate(store::Field& campo)
{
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
    if (a.isEditing())
        a.post();
    return a.locate(QStringLiteral("ART_COD"), *codice);
}

bool Articoli::ListaArticoli(store::Field& campo)
{
    const auto codice = scegli(campo.asString());
    if (!codice)
        return false;
    store::ImpostaValore(campo, *codice);
    return true;
}

}  // namespace sales
