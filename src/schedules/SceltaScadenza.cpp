/*
 * Connects the journal's collection and payment hooks to the schedules. collega installs lambdas
 * that call seleziona for receivables or payables. seleziona reads the account's open due dates
 * with aperte, asks the dialog registered through setDialogoScadenze, and passes the chosen row to
 * applica. applica settles the row through Scadenziario::Contabilizza and then fills the journal
 * row and, where empty, the entry's head. The dialog is one global pointer, and while it is null
 * nothing is offered.
 */
#include "schedules/SceltaScadenza.h"
#include "schedules/Scadenze.h"
#include "schedules/Scadenziario.h"
#include "schedules/TipoScadenze.h"

#include "store/Dataset.h"
#include "store/ImpostaValore.h"
#include "store/Statement.h"
#include "store/TdmAzienda.h"

namespace schedules {

using accounting::PrimaNota;
using store::Money;
using store::SqlValue;

namespace {

DialogoScadenze* g_dialogo = nullptr;

// A program-composed text fits its column: the engine refuses a longer one.
QString nellaColonna(const QString& testo, const store::Field& campo)
{
    // A size of zero or less means no known limit, and the text is left whole.
    return campo.size() > 0 ? testo.left(campo.size()) : testo;
}

}  // namespace

void setDialogoScadenze(DialogoScadenze* dialogo) { g_dialogo = dialogo; }
DialogoScadenze* dialogoScadenze() { return g_dialogo; }

std::vector<ScadenzaAperta> SceltaScadenza::aperte(store::Transaction& tr, const TipoScadenze& tipo,
                                                   const QString& conto)
{
    // The table and the order are spliced in, while the account is bound. Rows with STATUS 3 are
    // left out.
    store::Statement q(tr, QStringLiteral("SELECT ID, CODICE, NUM_FATT, DATA_FATT, DATA_SCAD, IMP_SCAD, RATA, RATE, "
                                          "ACCONTI_CONT, STATUS FROM %1 WHERE STATUS <> 3 AND CODICE = ? ORDER BY %2")
                               .arg(tipo.tabella, tipo.ordineSelezione));
    q.bind(0, conto);
    std::vector<ScadenzaAperta> out;
    while (q.fetch()) {
        ScadenzaAperta s;
        s.id = q.value(0).toInt();
        s.codice = q.value(1).toString();
        s.numFatt = q.value(2).toString();
        s.dataFatt = q.value(3).toDate();
        s.dataScad = q.value(4).toDate();
        s.impScad = q.value(5).toMoney();
        s.rata = int(q.value(6).toInt());
        s.rate = int(q.value(7).toInt());
        s.accontiCont = q.value(8).toMoney();
        s.status = int(q.value(9).toInt());
        out.push_back(s);
    }
    return out;
}

QString SceltaScadenza::descrizione(const ScadenzaAperta& s, Money importo, int larghezza)
{
    // SALDO requires both that the amount covers daPagare and that this is the last instalment.
    // For example, impScad 1000 and accontiCont 300 on RATA 2 of 2 with 700 gives "SALDO FT.
    // <number> DEL <dd/MM/yyyy>", while RATA 1 of 2 gives ACCONTO.
    const bool saldo = importo >= s.daPagare() && s.rata >= s.rate;
    const QString testo = QLatin1String(saldo ? "SALDO" : "ACCONTO") + QStringLiteral(" FT. ") + s.numFatt +
                          QStringLiteral(" DEL ") + s.dataFatt.toString(QStringLiteral("dd/MM/yyyy"));
    return testo.left(larghezza);
}

PrimaNota::EsitoSelezione SceltaScadenza::seleziona(const TipoScadenze& tipo, store::Dataset& riga,
                                                    store::Dataset& testa, const QString& conto)
{
    Scadenziario& scadenziario = scadenze_.di(tipo);
    const std::vector<ScadenzaAperta> elenco =
        aperte(scadenziario.dataset().transaction(), tipo, conto);
    // With no open rows or no dialog, the result is Nessuna without asking.
    if (elenco.empty() || !g_dialogo)
        return PrimaNota::EsitoSelezione::Nessuna;
    const SceltaOperatore scelta = g_dialogo->scegli(tipo, elenco, scadenziario.nomi());
    // A cancel, or an index outside the list, applies nothing.
    if (scelta.pulsante == SceltaOperatore::Pulsante::Annulla || scelta.riga < 0 || scelta.riga >= int(elenco.size()))
        return PrimaNota::EsitoSelezione::Nessuna;
    applica(tipo, elenco[size_t(scelta.riga)], scelta.importo, scelta.descrizione, riga, testa);
    // RegistraERiapri is honoured only where the type allows it; the payables turn it into
    // Registra.
    const bool riapri = tipo.riapri && scelta.pulsante == SceltaOperatore::Pulsante::RegistraERiapri;
    return riapri ? PrimaNota::EsitoSelezione::RegistraERiapri : PrimaNota::EsitoSelezione::Registra;
}

void SceltaScadenza::applica(const TipoScadenze& tipo, const ScadenzaAperta& s, Money importo,
                             const QString& descrizione, store::Dataset& riga, store::Dataset& testa)
{
    // the due date first: when another workstation holds it, the row is
    // left as typed
    scadenze_.di(tipo).Contabilizza(s.id, importo, importo == s.daPagare());
    riga.field(QStringLiteral("D_A")).setValue(tipo.dareAvere);
    riga.field(QStringLiteral("IMPORTO")).setValue(importo);
    store::Field& des = riga.field(QStringLiteral("DES_OPER"));
    des.setValue(nellaColonna(descrizione, des));

    store::Field& numero = testa.field(QStringLiteral("NUM_DOC"));
    store::Field& data = testa.field(QStringLiteral("DATA_DOC"));
    // The head takes the invoice's number and date only where they are empty and the invoice has
    // them.
    const bool senzaNumero = numero.asString().isEmpty() && !s.numFatt.isEmpty();
    const bool senzaData = data.isNull() && s.dataFatt.isValid();
    // An empty head dataset, or nothing to fill, leaves the head as it is.
    if (testa.isEmpty() || (!senzaNumero && !senzaData))
        return;
    if (!testa.isEditing())
        testa.edit();
    if (senzaNumero)
        store::ImpostaValore(numero, nellaColonna(s.numFatt, numero));
    if (senzaData)
        store::ImpostaValore(data, s.dataFatt);
}

void SceltaScadenza::collega(PrimaNota& primaNota)
{
    // The lambdas keep references to this object and to primaNota, so both must outlive the hooks.
    primaNota.SelezioneScadAttive = [this, &primaNota](store::Dataset& riga, const QString& conto) {
        return seleziona(attive(), riga, primaNota.tabMovgen(), conto);
    };
    primaNota.SelezioneScadPassive = [this, &primaNota](store::Dataset& riga, const QString& conto) {
        return seleziona(passive(), riga, primaNota.tabMovgen(), conto);
    };
}

}  // namespace schedules
