/*
 * Sets up the data behind the VAT registers window. It takes the exclusive-window lock, attaches
 * the register counter rule and opens the company's settlements and pro-rata tables with date and
 * percentage validators. When the year is connected it also opens the year's registers with their
 * printed-up-to columns read-only. Inserts, edits and deletes on settlements and pro-rata abort
 * silently until SbloccaDatiProtetti() succeeds, which also frees those columns. Chiudi() or
 * destruction releases the lock and, for the current year module, unlocks the columns and closes
 * the registers.
 */
#include "vat/RegistriIva.h"

#include "accounting/RegoleCampo.h"
#include "vat/ProgressiviRegistri.h"
#include "shell/Login.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TdmGenerale.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"

namespace vat {

namespace {

// Printed-up-to columns of REGIVA, read-only while the data is locked; a name the dataset lacks is
// skipped.
const char* const kProtetti[] = {"LAST_DATA", "LAST_NUM", "LAST_PAGE", "LAST_PROT"};

void annoContabile(store::Field& f)
{
    // A null date passes; with a working date in 2026, 2025-12-31 is refused and 2026-03-01
    // accepted.
    if (!f.isNull() && f.asDate().year() != store::contesto().DataLavoro.year())
        store::refuse(QStringLiteral("ATTENZIONE! L'anno non corrisponde a quello contabile!"));
}

}  // namespace

RegistriIva::RegistriIva(store::TdmAnno& anno, store::TdmAzienda& azienda)
    : esclusiva_(anno),
      anno_(anno),
      liquidazioni_(azienda, azienda.principale(), QStringLiteral("tabLiqIVA"),
                    QStringLiteral("SELECT * FROM LIQUIVA WHERE (:TUTTI = 1 OR EXTRACT(YEAR FROM DATA1) = :ANNO) "
                                   "ORDER BY DATA1"),
                    QStringLiteral("LIQUIVA"), true),
      prorata_(azienda, azienda.principale(), QStringLiteral("tabProRata"),
               QStringLiteral("SELECT * FROM PRORATA ORDER BY ANNO"), QStringLiteral("PRORATA"), true)
{
    const store::WorkingContext& c = store::contesto();
    ProgressiviRegistri::attacca(anno);

    store::Dataset& liq = liquidazioni();
    // TUTTI 0 with ANNO set to the working year limits the settlements to that year;
    // VisualizzaTuttiGliAnni() changes TUTTI.
    liq.setParam(QStringLiteral("TUTTI"), 0);
    liq.setParam(QStringLiteral("ANNO"), c.DataLavoro.year());
    liq.field(QStringLiteral("DATA1")).onValidate.connect(annoContabile);
    liq.field(QStringLiteral("DATA2")).onValidate.connect(annoContabile);
    // New pro-rata rows default to the working year.
    prorata().onNewRecord.connect([](store::Dataset& ds) {
        ds.field(QStringLiteral("ANNO")).setValue(store::contesto().DataLavoro.year());
    });
    prorata().field(QStringLiteral("PERC_PROV")).onValidate.connect(accounting::percentuale);
    prorata().field(QStringLiteral("PERC_DEF")).onValidate.connect(accounting::percentuale);
    // Both tables get the same guard on insert, edit and delete.
    for (store::Dataset* ds : {&liq, &prorata()}) {
        ds->beforeInsert.connect([this](store::Dataset& d) { soloSeSbloccati(d); });
        ds->beforeEdit.connect([this](store::Dataset& d) { soloSeSbloccati(d); });
        ds->beforeDelete.connect([this](store::Dataset& d) { soloSeSbloccati(d); });
    }
    liquidazioni_.apri();
    prorata_.apri();
    // The register table belongs to the year module, so it is only opened, and its columns
    // protected, when that module is connected.
    if (anno_.isConnected()) {
        registri().open();
        impostaProtetti(true);
    }
}

RegistriIva::~RegistriIva()
{
    // Released only while still held, so a successful Chiudi() is not followed by a second
    // release.
    if (esclusiva_.aperta())
        rilascia();
}

store::Dataset& RegistriIva::registri() const { return anno_.tabRegiva(); }

void RegistriIva::impostaProtetti(bool solaLettura)
{
    store::Dataset& r = registri();
    for (const char* nome : kProtetti)
        if (store::Field* f = r.findField(QLatin1String(nome)))
            f->setReadOnly(solaLettura);
}

void RegistriIva::soloSeSbloccati(store::Dataset&)
{
    if (!sbloccati_)
        store::abortSilently();
}

void RegistriIva::rilascia()
{
    esclusiva_.libera();
    // When another year module has become current, the registers of that module are left
    // untouched.
    if (store::dmAnno() != &anno_)
        return;
    // Errors while unlocking or closing are swallowed, so rilascia() never throws out of the
    // destructor.
    try {
        impostaProtetti(false);
        registri().close();
    } catch (...) {
    }
}

bool RegistriIva::Chiudi() { return esclusiva_.Chiudi([this] { rilascia(); }); }

bool RegistriIva::SbloccaDatiProtetti(const std::function<std::optional<QString>()>& chiediPassword)
{
    // Once unlocked, the data stays unlocked for this object's life and the password is not asked
    // again.
    if (sbloccati_)
        return true;
    store::TdmGenerale* generale = store::dmGenerale();
    const std::optional<QString> password = chiediPassword();
    // A cancelled dialog, no general module or a rejected password all return false and change
    // nothing.
    if (!password || !generale || !shell::Accedi(*generale, QStringLiteral("ADMIN"), *password))
        return false;
    sbloccati_ = true;
    impostaProtetti(false);
    return true;
}

void RegistriIva::VisualizzaTuttiGliAnni(bool tutti)
{
    // Ignored while locked, whatever the menu state.
    if (!sbloccati_)
        return;
    store::Dataset& liq = liquidazioni();
    liq.setParam(QStringLiteral("TUTTI"), tutti ? 1 : 0);
    // Reopening applies the new parameter at once; a closed dataset picks it up when next opened.
    if (liq.isOpen()) {
        liq.close();
        liq.open();
    }
}

}  // namespace vat
