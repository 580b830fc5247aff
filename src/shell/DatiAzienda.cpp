/*
 * Backs the company data window. The constructor claims the exclusive-window flag and wires the
 * Aziende events (new company started, current row changed, files created) to this object's
 * callbacks. The destructor releases the flag and unhooks those events, but only while the same
 * general module still exists. File creation, whether it comes from the Aziende event or from
 * CreaArchivio, goes through creati: it first calls AziendaCreata and then notifies the window.
 * AziendaCreata makes a newly created first company the operator's last company and opens its
 * company and year databases.
 */
#include "shell/DatiAzienda.h"
#include "shell/Guardia.h"
#include "shell/ArchiviAzienda.h"
#include "shell/Aziende.h"
#include "shell/CodiceConto.h"
#include "shell/SceltaAzienda.h"

#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/NuovaAzienda.h"
#include "store/TdmGenerale.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"

namespace shell {

namespace {

// Tab indexes count from 0, so 2 is the third tab.
constexpr int kPrimaSchedaDati = 2;  // "Parametri fatture": the first tab of the settings row

// The window may leave any callback unset; an empty std::function is skipped, not called.
void chiama(const std::function<void()>& f)
{
    if (f)
        f();
}

}  // namespace

DatiAzienda::DatiAzienda(store::TdmGenerale& dm) : dm_(dm)
{
    store::WorkingContext& c = store::contesto();
    if (c.FinestraEsclusiva)
        store::refuse(shell::Guardia::MessaggioSchermataAperta());
    c.FinestraEsclusiva = true;
    Aziende& az = Aziende::attacca(dm_);
    az.finestraAziendaAperta = true;
    // These lambdas capture this, which is why the destructor must clear them before the object
    // goes away.
    az.nuovaAziendaIniziata = [this] { chiama(primaScheda); };
    az.aziendaCorrenteCambiata = [this] { chiama(aziendaCambiata); };
    az.archiviAziendaCreati = [this](const QString& codice) { creati(codice); };
    // a new installation: the first company is typed in straight away
    if (aziende().isOpen() && aziende().isEmpty())
        aziende().append();
}

DatiAzienda::~DatiAzienda()
{
    store::contesto().FinestraEsclusiva = false;
    // the general module may already be gone when the program ends
    if (store::dmGenerale() != &dm_)
        return;
    Aziende& az = Aziende::attacca(dm_);
    az.finestraAziendaAperta = false;
    az.nuovaAziendaIniziata = nullptr;
    az.aziendaCorrenteCambiata = nullptr;
    az.archiviAziendaCreati = nullptr;
    // A destructor must not throw, so a failing cancel is ignored.
    try {
        // a new company nobody typed into is dropped with the window
        if (aziende().state() == store::DatasetState::Insert && !aziende().modified())
            aziende().cancel();
    } catch (...) {
    }
}

store::Dataset& DatiAzienda::aziende() const { return Aziende::attacca(dm_).tabAziende; }
store::Dataset& DatiAzienda::dati() const { return Aziende::attacca(dm_).tabAzDati; }

void DatiAzienda::CambiaScheda(int scheda)
{
    // Tabs 0 and 1 change nothing; moving to tab 2 or later posts an edit or insert that is still
    // pending.
    if (scheda >= kPrimaSchedaDati && aziende().isEditing())
        aziende().post();
}

bool DatiAzienda::AbilitaCreaDB() const
{
    const store::Dataset& a = aziende();
    // A row still in Insert has no stored code yet, so it cannot have files.
    if (!a.isOpen() || a.isEmpty() || a.state() == store::DatasetState::Insert)
        return false;
    return creazioneArchiviPossibile(codice());
}

void DatiAzienda::CreaArchivio()
{
    const store::Dataset& a = aziende();
    if (!a.isOpen() || a.isEmpty() || a.state() == store::DatasetState::Insert)
        return;
    const QString code = codice();
    // Existing files are only reported; CreaArchiviAzienda runs only when none are present.
    if (archivioAziendaEsiste(code))
        store::showMessage(QStringLiteral("ATTENZIONE! Gli archivi dell'azienda %1 esistono già nella cartella %2.")
                               .arg(code, cartellaArchivi(code)),
                           store::DialogIcon::Warning);
    else if (store::CreaArchiviAzienda(code))
        creati(code);
    // Called in every branch, including after the report or a failed creation, so the window
    // refreshes its state.
    chiama(aziendaCambiata);
}

QString DatiAzienda::codice() const { return aziende().field(QStringLiteral("IDENTIFICATIVO")).asString(); }

void DatiAzienda::creati(const QString& codice)
{
    AziendaCreata(codice);
    chiama(archiviCreati);
}

void DatiAzienda::ScriviConto(store::Field& field, const QString& mascherato)
{
    const CodiceConto conto = completaCodiceConto(mascherato);
    switch (conto.esito) {
    case CodiceConto::Vuoto: field.clear(); return;
    // refuse stops with the message, so the Valido case is never reached from here.
    case CodiceConto::NonValido: store::refuse(QString::fromUtf8(kCodiceContoNonValido));
    case CodiceConto::Valido: field.setValue(conto.codice); return;
    }
}

bool AziendaCreata(const QString& codice)
{
    store::TdmGenerale* dm = store::dmGenerale();
    // Only the first company of an installation, created while no company is current, is taken
    // over here; otherwise nothing changes.
    if (!dm || !store::contesto().AziendaCorrente.isEmpty())
        return false;
    // Pending changes are saved before the operator row is edited and posted.
    store::politica().Salva();
    if (!dm->LocateUtente())
        return false;
    store::Dataset& utenti = dm->tabUtenti;
    utenti.edit();
    utenti.field(QStringLiteral("ULTIMA_AZIENDA")).setValue(codice);
    utenti.post();  // operator rows are committed at once
    AggiornaAzienda();
    AggiornaDataLavoro();
    // The result compares the current company after reopening with the new code.
    return store::contesto().AziendaCorrente == codice;
}

}  // namespace shell
