/*
 * Opens and switches the current company. The operator's last company is reopened while it is
 * still allowed; otherwise the company list asks for one. The company and year databases are
 * opened and closed in step. What the main window shows goes through the callbacks of the single
 * VistaAzienda, each skipped when unset. The company code in the working context is cleared
 * whenever no company database is open.
 */
#include "shell/SceltaAzienda.h"
#include "shell/Aziende.h"

#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TdmGenerale.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"


namespace shell {

using store::contesto;

VistaAzienda& vistaAzienda()
{
    // A function-local static: one instance for the whole program, built on first use.
    static VistaAzienda vista;
    return vista;
}

namespace {

template <class F, class... A> void call(const F& f, A&&... a)
{
    if (f)
        f(std::forward<A>(a)...);
}

bool accessoConcesso(const QString& utente, const QString& azienda)
{
    // The empty description of the default argument matches every company the operator may open.
    for (const VoceAzienda& v : aziendeDellOperatore(utente))
        if (v.codice == azienda)
            return true;
    return false;
}

// Writes the operator's last company; operator rows are committed at once.
void ricordaUltimaAzienda(const QString& azienda)
{
    store::TdmGenerale* dm = store::dmGenerale();
    // Without the operator's row nothing is written.
    if (!dm->LocateUtente())
        return;
    store::Dataset& utenti = dm->tabUtenti;
    utenti.edit();
    utenti.field(QStringLiteral("ULTIMA_AZIENDA")).setValue(azienda);
    utenti.post();
}

// No company is open: nothing names one as current.
void nessunaAzienda()
{
    contesto().AziendaCorrente.clear();
    call(vistaAzienda().mostraAzienda, QString());
    call(vistaAzienda().aggiornaTitolo);
}

// The company's database opens under its code, which stays current only
// once it is open.
void apriAzienda(const QString& codice)
{
    // The code is set before opening because the company's database is opened under it.
    contesto().AziendaCorrente = codice;
    try {
        store::dmAzienda()->OpenDatabase();
    } catch (...) {
        nessunaAzienda();
        throw;
    }
}

}  // namespace

std::vector<VoceAzienda> aziendeDellOperatore(const QString& utente, const QString& descrizione)
{
    // The name filter is a prefix: "Ros" matches every name starting with "Ros", and results are
    // ordered by name.
    store::Statement q(store::dmGenerale()->principale(),
                       QStringLiteral("SELECT a.identificativo, a.ragione FROM aziende a, accessi a2 "
                                      "WHERE a2.utente = ? AND a.identificativo = a2.azienda "
                                      "AND a.ragione LIKE ? || '%' ORDER BY a.ragione"));
    q.bindAll({utente, descrizione});
    std::vector<VoceAzienda> out;
    while (q.fetch())
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

QString titoloFinestra()
{
    const QString& azienda = contesto().AziendaCorrente;
    // With no current company the caption has no suffix; otherwise " - " and the company code
    // follow.
    return QStringLiteral("Brivanta - Versione 1.9.0") + (azienda.isEmpty() ? QString() : QStringLiteral(" - ") + azienda);
}

void AggiornaAzienda()
{
    VistaAzienda& v = vistaAzienda();
    store::TdmGenerale* dm = store::dmGenerale();
    // The company menus stay disabled unless the company opens; a failed open throws while they
    // are still off.
    call(v.abilitaMenuAzienda, false);
    QString ultima;
    if (dm->LocateUtente())
        ultima = dm->tabUtenti.field(QStringLiteral("ULTIMA_AZIENDA")).asString();
    // the last company opens only while the operator may still open it
    if (ultima.isEmpty() || !aziende().LocateAzienda(ultima) || !accessoConcesso(contesto().UtenteCorrente, ultima)) {
        nessunaAzienda();
        // The operator chooses instead. SceltaAziendaExecute may return without a company, which
        // leaves the menus off.
        SceltaAziendaExecute();
        return;
    }
    apriAzienda(ultima);
    call(v.mostraAzienda, aziende().tabAziende.field(QStringLiteral("RAGIONE")).asString());
    call(v.aggiornaTitolo);
    call(v.abilitaMenuAzienda, true);
}

void SceltaAziendaExecute()
{
    // Nothing pending to save may be lost in the switch.
    if (!store::politica().CanClose())
        return;
    VistaAzienda& v = vistaAzienda();
    if (!v.listaAziende)
        return;
    const AziendaScelta scelta = v.listaAziende(contesto().AziendaCorrente);
    // Cancel, or an answer with no code, changes nothing.
    if (scelta.pulsante == AziendaScelta::Annulla || scelta.codice.isEmpty())
        return;
    // OK opens the chosen company's data window without switching to that company.
    if (scelta.pulsante == AziendaScelta::OK) {
        aziende().tabAziende.locate(QStringLiteral("IDENTIFICATIVO"), scelta.codice);
        call(v.apriDatiAzienda);
        return;
    }
    // a refused write of the operator's row leaves the open company as it is
    ricordaUltimaAzienda(scelta.codice);
    // The year database closes before the company's. AggiornaAzienda then reopens the company just
    // recorded, and AggiornaDataLavoro opens its year.
    store::dmAnno()->CloseDatabase();
    store::dmAzienda()->CloseDatabase();
    nessunaAzienda();
    AggiornaAzienda();
    AggiornaDataLavoro();
}

void AggiornaDataLavoro()
{
    // Without a connected company there is no year database to open.
    if (!store::dmAzienda() || !store::dmAzienda()->isConnected())
        return;
    store::WorkingContext& c = contesto();
    call(vistaAzienda().mostraDataLavoro, c.DataLavoro);
    c.setDataLavoro(c.DataLavoro);
    store::dmAnno()->OpenDatabase();
}

}  // namespace shell
