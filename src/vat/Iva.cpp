/*
 * Owns the company's VAT-code table, a read-only twin for lookups, and a cached set of
 * reverse-charge codes. It also wires field validators onto that table and onto the year's VAT
 * registers. The cache is rebuilt after posts, deletes and every row reset of the table.
 * codiciReverseCharge() reads it, or reads again when it is invalid, and collega() hands that
 * function to the journal. The instance is published through iva() from construction until
 * destruction.
 */
#include "vat/Iva.h"

#include "accounting/PrimaNota.h"
#include "accounting/RegoleCampo.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TdmGenerale.h"

namespace vat {

namespace {

using accounting::maiuscolo;
using accounting::percentuale;

// Cleared by the destructor only while it still points at that object, so destroying an older
// instance never unpublishes a newer one.
Iva* g_iva = nullptr;
const QString kTabIva = QStringLiteral("SELECT * FROM TABIVA ORDER BY COD_IVA");

// Empty passes; an upper-case value must appear in valoriProRata(), so "E" passes and "Q" is
// refused with the message.
void proRataValidate(store::Field& f)
{
    const QString v = f.asString().toUpper();
    if (v != f.asString()) {
        f.setValue(v);
        return;
    }
    if (v.isEmpty())
        return;
    for (const auto& [valore, descrizione] : valoriProRata())
        if (valore == v)
            return;
    store::refuse(QStringLiteral("ATTENZIONE! Il campo Pro-Rata accetta solo I, E o X!"));
}

// Checked on the upper-cased value before anything is stored, so "s" is accepted and saved as "S",
// while "x" is refused.
void chiusuraValidate(store::Field& f)
{
    const QString v = f.asString().toUpper();
    if (!v.isEmpty() && v != QLatin1String("+") && v != QLatin1String("-") && v != QLatin1String("S"))
        store::refuse(QStringLiteral("ATTENZIONE! Il tipo di registro deve essere \"+\", \"-\" o \"S\"!"));
    if (v != f.asString())
        f.setValue(v);
}

}  // namespace

Iva* iva() { return g_iva; }

Iva::Iva(store::TdmAzienda& azienda, store::TdmAnno& anno)
    : azienda_(azienda),
      tabTabIVA_(azienda, azienda.principale(), QStringLiteral("tabTabIVA"), kTabIva, QStringLiteral("TABIVA")),
      qTabIVA_(azienda, azienda.principale(), QStringLiteral("qTabIVA"), kTabIva)
{
    g_iva = this;
    store::Dataset& t = tabTabIVA();
    t.onNewRecord.connect([this](store::Dataset&) { tabTabIVANewRecord(); });
    t.afterPost.connect([this](store::Dataset&) { tabTabIVAAfterPost(); });
    t.afterDelete.connect([this](store::Dataset&) { tabTabIVAAfterDelete(); });
    t.field(QStringLiteral("COD_IVA")).onValidate.connect(maiuscolo);
    t.field(QStringLiteral("ALIQUOTA")).onValidate.connect(percentuale);
    t.field(QStringLiteral("INDETRAIB")).onValidate.connect(percentuale);
    t.field(QStringLiteral("PRO_RATA")).onValidate.connect(proRataValidate);
    // opening the company, Cancel and Refresh all re-read the table
    riletta_ = QObject::connect(&t, &store::Dataset::rowsReset, &t, [this] { aggiornaRevCharge(); });
    // Opened only after the handlers are attached, so the first read already fills the
    // reverse-charge cache.
    tabTabIVA_.apri();
    qTabIVA_.apri();

    // the registers live on the year counters transaction (store::TdmAnno)
    store::Dataset& r = anno.tabRegiva();
    r.field(QStringLiteral("CODICE")).onValidate.connect(maiuscolo);
    r.field(QStringLiteral("CHIUSURA")).onValidate.connect(chiusuraValidate);
}

Iva::~Iva()
{
    // Disconnecting first means a later reset of the table can no longer call into a destroyed
    // object.
    QObject::disconnect(riletta_);
    if (g_iva == this)
        g_iva = nullptr;
}

// A new VAT code starts as not reverse charge (REV_CHARGE 0).
void Iva::tabTabIVANewRecord() { tabTabIVA().field(QStringLiteral("REV_CHARGE")).setValue(0); }

void Iva::tabTabIVAAfterPost() { aggiornaRevCharge(); }

// Marking the company data as changed is the change handler every dataset
// of the module has; the list follows the deletion.
void Iva::tabTabIVAAfterDelete() { aggiornaRevCharge(); }

void Iva::aggiornaRevCharge()
{
    // While TABIVA is closed no query is run; the cache becomes an empty, invalid set.
    revCharge_ = tabTabIVA().isOpen() ? DaiIVARevCharge() : ListaCodici({}, false);
}

std::optional<QStringList> Iva::codiciReverseCharge()
{
    // One more read when the cache is invalid; if that also fails, no value is returned rather
    // than an empty list, so callers can tell "none" from "unknown".
    if (!revCharge_.valida())
        aggiornaRevCharge();
    if (!revCharge_.valida())
        return std::nullopt;
    return revCharge_.codici();
}

void Iva::collega(accounting::PrimaNota& primaNota)
{
    primaNota.codiciReverseCharge = [this]() -> std::optional<QStringList> {
        // The journal keeps this function after collega() returns; the g_iva check makes it answer
        // nothing once this object is gone.
        if (g_iva != this)
            return std::nullopt;  // this object is gone: no source
        return codiciReverseCharge();
    };
}

ListaCodici Iva::DaiIVARevCharge()
{
    try {
        // REV_CHARGE is bound as the value 1, so only codes flagged exactly 1 are listed.
        store::Statement q(azienda_.principale(), QStringLiteral("SELECT COD_IVA FROM TABIVA WHERE REV_CHARGE = ?"));
        q.bind(0, 1);
        QStringList codici;
        while (q.fetch())
            codici << q.value(0).toString();
        return ListaCodici(codici);
    } catch (const std::exception&) {
        store::showMessage(QStringLiteral("ATTENZIONE! Errore nel calcolo dell'IVA Reverse charge!"),
                           store::DialogIcon::Warning);
        return ListaCodici({}, false);
    }
}

const std::vector<std::pair<QString, QString>>& valoriProRata()
{
    // Built once on first use and shared by every caller, in the order I, E, X.
    static const std::vector<std::pair<QString, QString>> valori = {
        {QStringLiteral("I"), QStringLiteral("Vendite imponibili")},
        {QStringLiteral("E"), QStringLiteral("Vendite esenti")},
        {QStringLiteral("X"), QStringLiteral("Fuori calcolo pro-rata")},
    };
    return valori;
}

std::vector<std::pair<QString, QString>> valoriDominio(store::TdmGenerale& generale, const QString& dominio)
{
    // Values of the named list ordered by VALORE, each paired with its Italian description; an
    // unknown list gives an empty vector.
    store::Statement q(generale.principale(),
                       QStringLiteral("SELECT VALORE, DESC_IT FROM DOMINI WHERE DOMINIO = ? ORDER BY VALORE"));
    q.bind(0, dominio);
    std::vector<std::pair<QString, QString>> out;
    while (q.fetch())
        out.emplace_back(q.value(0).toString(), q.value(1).toString());
    return out;
}

}  // namespace vat
