/*
 * Attaches the PAGAM payment terms to the company module. It provides the dataset the module
 * adopts, with its new-record defaults and its check before posting, a description lookup, and the
 * reading of a whole term for due-date generation. attacca builds the part only once per company
 * module; later calls return the existing one.
 */
#include "schedules/Pagam.h"

#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Money.h"
#include "store/Statement.h"
#include "store/TdmAzienda.h"
#include "store/TestoErrore.h"

namespace schedules {

using store::Dataset;

namespace {

std::unique_ptr<Dataset> creaTabPagam(store::TdmAzienda& azienda)
{
    return std::make_unique<Dataset>(QStringLiteral("tabPagam"), azienda.principale(),
                                     QStringLiteral("SELECT * FROM PAGAM ORDER BY COD_PAG"), QStringLiteral("PAGAM"));
}

}  // namespace

Pagam::Pagam(store::TdmAzienda& azienda)
    : tabPagam(azienda.adotta(
          [&] {
              auto t = creaTabPagam(azienda);
              t->onNewRecord.connect([this](Dataset&) { tabPagamNewRecord(); });
              t->beforePost.connect([this](Dataset&) { tabPagamBeforePost(); });
              return t;
          }())),
      azienda_(azienda)
{
    store::nomeTabella(QStringLiteral("PAGAM"), QStringLiteral("un codice di pagamento"));
}

Pagam& Pagam::attacca(store::TdmAzienda& azienda)
{
    if (Pagam* p = azienda.parte<Pagam>())
        return *p;
    return azienda.aggiungiParte(std::make_unique<Pagam>(azienda));
}

Pagam& pagam() { return Pagam::attacca(*store::dmAzienda()); }

void Pagam::tabPagamNewRecord()
{
    // A new term has one instalment, no end-of-month rule, effect type 0 and zero charges.
    const std::pair<const char*, store::SqlValue> valori[] = {
        {"NUM_RATE", 1}, {"SCAD_FM", QStringLiteral("N")}, {"TIPO_EFF", 0},     {"SPESE", store::Money()},
        {"BOLLI", QStringLiteral("N")}, {"SC_INC", store::Money()},
    };
    for (const auto& [colonna, valore] : valori)
        tabPagam.field(QLatin1String(colonna)).setValue(valore);
    // All six day columns are set to 0, including those beyond NUM_RATE.
    for (int n = 1; n <= kMaxRate; ++n)
        tabPagam.field(QStringLiteral("SCAD%1").arg(n)).setValue(0);
}

void Pagam::tabPagamBeforePost()
{
    const store::Field& rate = tabPagam.field(QStringLiteral("NUM_RATE"));
    // A null NUM_RATE counts as 0 and is accepted.
    const int64_t n = rate.isNull() ? 0 : rate.asInteger();
    if (n < 0 || n > kMaxRate)
        store::refuse(QStringLiteral("ATTENZIONE! Il numero di rate deve essere compreso tra 0 e %1!").arg(kMaxRate));
}

QString Pagam::DaiDescPagamento(const QString& codice)
{
    bool ok = false;
    // A code that is not a whole number, such as "A1", returns empty without a query; surrounding
    // blanks are allowed.
    const int64_t cod = codice.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    return store::Statement::scalar(azienda_.principale(), QStringLiteral("SELECT DESC_PAG FROM PAGAM WHERE COD_PAG = ?"),
                                    {cod})
        .toString();
}

std::optional<Pagam::Termine> Pagam::termine(int64_t codice)
{
    // The statement comes from the company module rather than being built on each call, and it is
    // closed on both paths so the next call can bind it again.
    store::Statement& q = azienda_.statement(
        azienda_.principale(), QStringLiteral("SELECT NUM_RATE, SCAD_FM, SCAD1, SCAD2, SCAD3, SCAD4, SCAD5, SCAD6, "
                                              "TIPO_EFF FROM PAGAM WHERE COD_PAG = ?"));
    q.bind(0, codice);
    if (!q.fetch()) {
        q.close();
        return std::nullopt;
    }
    Termine t;
    t.numRate = int(q.value(0).toInt());
    // Only "S" means end of month; any other value, null included, gives false.
    t.fineMese = q.value(1).toString() == QLatin1String("S");
    for (int n = 0; n < kMaxRate; ++n)
        t.giorni[size_t(n)] = int(q.value(2 + n).toInt());
    t.tipoEffetto = int(q.value(8).toInt());
    q.close();
    return t;
}

}  // namespace schedules
