/*
 * Keeps one schedule's dataset of due dates and every rule on its rows. The constructor builds the
 * query with its computed columns, wires the handlers in collega and hands the dataset to the
 * company module, which owns it from then on. mostra swaps the filter column and bound value to
 * show another set of rows, calcola fills the computed columns of each row, and posts and deletes
 * raise cambiato. CreaNuovaScadenza splits a partly paid row in two, while Contabilizza writes
 * settlements from journal entries straight to the table and then refreshes the shown row.
 * scrittura_ is a counter that the ScritturaProgramma guards raise while the program writes a
 * code, so that the lookup validators stand aside.
 */
#include "schedules/Scadenziario.h"
#include "schedules/NomiParti.h"
#include "schedules/TipoScadenze.h"

#include "accounting/ScritturaProgramma.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Lookup.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"

namespace schedules {

using accounting::ScritturaProgramma;
using store::Dataset;
using store::Field;
using store::Money;
using store::SqlValue;

namespace {

// The only filter columns mostra accepts, compared in upper case; since the column is spliced into
// the SQL text, this list also keeps that text to these three names.
const QStringList kColonneMostra{QStringLiteral("ID"), QStringLiteral("FATTURA_ID"), QStringLiteral("CONTAB_ID")};

// The computed columns are empty slots the rules fill (CODICE_DESC comes
// from the year database, which this query cannot reach).
QString selezione(const TipoScadenze& t, const QString& colonna)
{
    // The column and the order are spliced into the text, while the value is bound as :VALORE. For
    // example, the receivables with "FATTURA_ID" give "... FROM ATTSCADE S WHERE S.FATTURA_ID =
    // :VALORE ORDER BY DATA_SCAD, DATA_FATT, FATTURA_ID".
    return QStringLiteral("SELECT S.*, CAST(NULL AS VARCHAR(50)) AS CODICE_DESC, "
                          "CAST(NULL AS NUMERIC(18,2)) AS DIFF, CAST(NULL AS NUMERIC(18,2)) AS DIFF_CONT "
                          "FROM %1 S WHERE S.%2 = :VALORE ORDER BY %3")
        .arg(t.tabella, colonna, t.ordine);
}

// The result of findField is dereferenced without a check, so callers must only name columns both
// tables have.
Money importo(const Dataset& d, const char* nome) { return d.findField(QLatin1String(nome))->asMoney(); }

}  // namespace

// Starts on ID = 0 with the dataset closed, so the first mostra always opens it, even for that
// same pair.
Scadenziario::Scadenziario(store::TdmAzienda& azienda, const TipoScadenze& tipo, NomiParti& nomi)
    : azienda_(azienda), tipo_(tipo), nomi_(nomi), colonna_(QStringLiteral("ID"))
{
    auto d = std::make_unique<Dataset>(tipo.nomeDataset, azienda.principale(), selezione(tipo, colonna_), tipo.tabella);
    d->setParam(QStringLiteral("VALORE"), SqlValue(int64_t(0)));
    // The lambdas capture the Dataset object itself, and moving the unique_ptr into the module
    // does not relocate it, so they stay valid after adotta.
    collega(*d);
    dataset_ = &azienda.adotta(std::move(d));
}

Scadenziario::~Scadenziario() = default;

void Scadenziario::collega(Dataset& d)
{
    d.onNewRecord.connect([this](Dataset&) { NewRecord(); });
    d.afterPost.connect([this](Dataset&) { AfterPost(); });
    // A delete raises cambiato directly, while a post goes through AfterPost.
    d.afterDelete.connect([this](Dataset&) { cambiato(*this); });
    d.calcolaRiga = [this, &d](std::vector<SqlValue>& riga) { calcola(d, riga); };
    d.field(QStringLiteral("CODICE")).onValidate.connect([this](Field& f) { CODICEValidate(f); });
    Field& desc = d.field(QStringLiteral("CODICE_DESC"));
    // CODICE_DESC is looked up in LISTA_CLIFOR of the year database: RAGIONE is matched on CODICE.
    desc.setLookup({QStringLiteral("LISTA_CLIFOR"), QStringLiteral("CODICE"), QStringLiteral("RAGIONE"),
                    &nomi_.anno().principale(), QStringLiteral("CODICE"), QStringLiteral("&Anagrafica")});
    desc.onValidate.connect([this](Field& f) { CODICE_DESCValidate(f); });
    d.field(QStringLiteral("DATA_FATT")).onValidate.connect([this](Field& f) { DATA_FATTValidate(f); });
    d.field(QStringLiteral("IMP_FATT")).onValidate.connect([this](Field& f) { IMP_FATTValidate(f); });
    d.field(QStringLiteral("STATUS")).onValidate.connect([this](Field& f) { STATUSValidate(f); });
    // Any change to these three amounts recomputes the row, so DIFF and DIFF_CONT follow at once
    // without waiting for a post.
    for (const char* nome : {"IMP_SCAD", "ACCONTI", "ACCONTI_CONT"})
        d.field(QLatin1String(nome)).onChange.connect([](Field& f) { f.dataset().ricalcola(); });
    for (const char* nome : {"DIFF", "DIFF_CONT"})
        d.field(QLatin1String(nome)).setReadOnly(true);
}

// CODICE_DESC is the name of the row's code (kept while a lookup wrote it
// in the row being edited); DIFF and DIFF_CONT follow the amounts.
void Scadenziario::calcola(const Dataset& d, std::vector<SqlValue>& riga) const
{
    // Maps a column name to its slot in riga through the field's index.
    auto valore = [&](const char* nome) -> SqlValue& { return riga[size_t(d.findField(QLatin1String(nome))->index())]; };
    const QString codice = valore("CODICE").toString();
    SqlValue& desc = valore("CODICE_DESC");
    // A known code gets its name and an empty code clears the name, while an unknown non-empty
    // code leaves the slot as the lookup wrote it.
    if (const NomiParti::Parte* p = nomi_.trova(codice))
        desc = p->ragione;
    else if (codice.isEmpty())
        desc = SqlValue();
    // For example, IMP_SCAD 1000, ACCONTI 400 and ACCONTI_CONT 250 give DIFF 600 and DIFF_CONT
    // 750.
    const Money scadenza = valore("IMP_SCAD").toMoney();
    valore("DIFF") = scadenza - valore("ACCONTI").toMoney();
    valore("DIFF_CONT") = scadenza - valore("ACCONTI_CONT").toMoney();
}

void Scadenziario::mostra(const QString& colonna, int64_t valore)
{
    const QString c = colonna.toUpper();
    if (!kColonneMostra.contains(c))
        throw std::invalid_argument("colonna di selezione delle scadenze non prevista");
    Dataset& d = dataset();
    // The same condition on an open dataset reads nothing again.
    if (c == colonna_ && valore == valore_ && d.isOpen())
        return;
    // A pending edit is posted first, since closing the dataset would otherwise drop it.
    if (d.isEditing())
        d.post();
    d.close();
    // The SQL is rebuilt only for a new column; a new value alone is only bound again.
    if (c != colonna_)
        d.setSql(selezione(tipo_, c));
    d.setParam(QStringLiteral("VALORE"), SqlValue(valore));
    colonna_ = c;
    valore_ = valore;
    d.open();
}

void Scadenziario::NewRecord()
{
    Dataset& d = dataset();
    // The key comes from the counter of tipo_.contatore. The new row defaults to STATUS 1,
    // instalment 1 of 1 and no advances.
    azienda_.GetNewKey(d, QStringLiteral("ID"), tipo_.contatore);
    for (const char* nome : {"STATUS", "RATA", "RATE"})
        d.field(QLatin1String(nome)).setValue(SqlValue(1));
    d.field(QStringLiteral("TIPO_EFF")).setValue(SqlValue(0));
    // STATO_EFF is set only where conFattura holds, because only the receivables table has that
    // column.
    if (tipo_.conFattura)
        d.field(QStringLiteral("STATO_EFF")).setValue(SqlValue(0));
    for (const char* nome : {"ACCONTI", "ACCONTI_CONT"})
        d.field(QLatin1String(nome)).setValue(SqlValue(Money()));
}

void Scadenziario::CODICEValidate(Field& campo)
{
    // The check is skipped while the program writes the code, and the guard raises scrittura_
    // during the check so that whatever the lookup writes back does not recurse. A failed lookup
    // aborts the change without a message.
    if (scrittura_)
        return;
    ScritturaProgramma guardia(scrittura_);
    if (!store::CheckLookUp(campo, true, {tipo_.filtroParte, {}}))
        store::abortSilently();
}

void Scadenziario::CODICE_DESCValidate(Field& campo)
{
    if (scrittura_)
        return;
    ScritturaProgramma guardia(scrittura_);
    if (!store::CheckLookUpDesc(campo, {tipo_.filtroParte, {}}))
        store::abortSilently();
}

void Scadenziario::DATA_FATTValidate(Field& campo)
{
    Field& scadenza = dataset().field(QStringLiteral("DATA_SCAD"));
    // With the payables (true), any non-null document date overwrites DATA_SCAD. With the
    // receivables, the document date only fills an empty DATA_SCAD.
    const bool copia = tipo_.scadenzaSegueFattura ? !campo.isNull() : scadenza.isNull();
    if (copia)
        scadenza.setValue(campo.value());
}

void Scadenziario::IMP_FATTValidate(Field& campo) { dataset().field(QStringLiteral("IMP_SCAD")).setValue(campo.value()); }

void Scadenziario::STATUSValidate(Field& campo)
{
    Field& pagamento = dataset().field(QStringLiteral("DATA_PAG"));
    // A STATUS above 1 with no payment date takes the working date.
    if (campo.asInteger() > 1 && pagamento.isNull())
        pagamento.setValue(SqlValue(store::contesto().DataLavoro));
}

void Scadenziario::AfterPost() { cambiato(*this); }

bool Scadenziario::PuoCreareNuovaScadenza() const
{
    const Dataset& d = dataset();
    if (!d.isOpen() || d.isEmpty())
        return false;
    const Money acconti = importo(d, "ACCONTI");
    // For example, IMP_SCAD 1000 with ACCONTI 400 gives true, while ACCONTI 0 or 1000 gives false.
    return acconti > Money() && acconti < importo(d, "IMP_SCAD");
}

void Scadenziario::CreaNuovaScadenza()
{
    // Trace: row ID 7, RATA 1, RATE 2, IMP_SCAD 1000, ACCONTI 400. Row 7 becomes 400 with RATE 3
    // and STATUS 2 (if it was 1), the invoice's other rows get RATE 3 and those after RATA 1 move
    // up by one, and the new row is RATA 2 of 3 for 600.
    if (!PuoCreareNuovaScadenza())
        return;
    Dataset& d = dataset();
    // These values are copied before the edit; findField skips columns the table lacks, such as
    // FATTURA_ID in the payables.
    static const char* const kRicordati[] = {"FATTURA_ID", "CODICE", "NUM_FATT", "DATA_FATT", "IMP_FATT",
                                             "DATA_SCAD", "TIPO_EFF"};
    std::vector<std::pair<const char*, SqlValue>> ricordati;
    for (const char* nome : kRicordati)
        if (Field* f = d.findField(QLatin1String(nome)))
            ricordati.emplace_back(nome, f->value());
    const SqlValue fattura = tipo_.conFattura ? d.field(QStringLiteral("FATTURA_ID")).value() : SqlValue();
    const int64_t id = d.field(QStringLiteral("ID")).asInteger();
    const int64_t rata = d.field(QStringLiteral("RATA")).asInteger();
    const int64_t rate = d.field(QStringLiteral("RATE")).asInteger();
    // The remainder is taken before the edit below replaces IMP_SCAD.
    const Money resto = importo(d, "IMP_SCAD") - importo(d, "ACCONTI");

    d.edit();
    d.field(QStringLiteral("IMP_SCAD")).setValue(d.field(QStringLiteral("ACCONTI")).value());
    d.field(QStringLiteral("RATE")).setValue(SqlValue(rate + 1));
    if (d.field(QStringLiteral("STATUS")).asInteger() == 1)
        d.field(QStringLiteral("STATUS")).setValue(SqlValue(2));
    d.post();

    if (tipo_.rinumeraRate) {
        rinumeraRate(fattura, id, rata);
        d.refresh();  // the invoice's rows shown, renumbered
    }

    // The append fires NewRecord, which gives the row its new ID and defaults; the remembered
    // values then overwrite those defaults.
    d.append();
    {
        // The guard makes the CODICE validators skip their lookup while the code is copied over.
        // Null values are skipped, so NewRecord's defaults stay.
        ScritturaProgramma guardia(scrittura_);
        for (const auto& [nome, valore] : ricordati)
            if (!valore.isNull())
                d.field(QLatin1String(nome)).setValue(valore);
        d.field(QStringLiteral("RATA")).setValue(SqlValue(rata + 1));
        d.field(QStringLiteral("RATE")).setValue(SqlValue(rate + 1));
        d.field(QStringLiteral("IMP_SCAD")).setValue(SqlValue(resto));
    }
    d.post();
}

void Scadenziario::Contabilizza(int64_t id, Money importo, bool saldo)
{
    // The write goes through SQL on the main transaction, not through the dataset. COALESCE keeps
    // an existing DATA_PAG and counts a null ACCONTI_CONT as zero.
    store::Transaction& tr = azienda_.principale();
    if (saldo)
        store::Statement::exec(tr, QStringLiteral("UPDATE %1 SET STATUS = 3, DATA_PAG = COALESCE(DATA_PAG, ?) WHERE ID = ?")
                                       .arg(tipo_.tabella),
                               {SqlValue(store::contesto().DataLavoro), SqlValue(id)});
    else
        store::Statement::exec(tr, QStringLiteral("UPDATE %1 SET ACCONTI_CONT = COALESCE(ACCONTI_CONT, 0) + ? WHERE ID = ?")
                                       .arg(tipo_.tabella),
                               {SqlValue(importo), SqlValue(id)});
    store::politica().AfterChange(azienda_);
    Dataset& d = dataset();
    // Only a row that is not being edited is read again, so the operator's pending changes are not
    // overwritten.
    if (d.isOpen() && !d.isEditing())
        d.refreshRow(QStringLiteral("ID"), SqlValue(id));
    cambiato(*this);
}

// The other instalments of the invoice: one more in all, and those after
// the split one move up by one.
void Scadenziario::rinumeraRate(const SqlValue& fattura, int64_t id, int64_t rata)
{
    // With no invoice (null or 0), nothing is renumbered. Example: splitting RATA 1 of 3 (ID 7)
    // gives the other rows RATE 4 and moves RATA 2 and 3 to 3 and 4, which leaves 2 free for the
    // appended row.
    if (fattura.isNull() || fattura.toInt() == 0)
        return;
    store::Transaction& tr = dataset().transaction();
    store::Statement::exec(tr, QStringLiteral("UPDATE %1 SET RATE = RATE + 1 WHERE FATTURA_ID = ? AND ID <> ?").arg(tipo_.tabella),
                           {fattura, SqlValue(id)});
    store::Statement::exec(tr, QStringLiteral("UPDATE %1 SET RATA = RATA + 1 WHERE FATTURA_ID = ? AND RATA > ?").arg(tipo_.tabella),
                           {fattura, SqlValue(rata)});
}

}  // namespace schedules
