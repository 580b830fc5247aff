#include "shell/DatiAzienda.h"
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

constexpr int kPrimaSchedaDati = 2;  // "Parametri fatture": the first tab of the settings row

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
        store::refuse(QStringLiteral("Bisogna chiudere la schermata attuale prima di continuare!"));
    c.FinestraEsclusiva = true;
    dm_.finestraAziendaAperta = true;
    dm_.nuovaAziendaIniziata = [this] { chiama(primaScheda); };
    dm_.aziendaCorrenteCambiata = [this] { chiama(aziendaCambiata); };
    dm_.archiviAziendaCreati = [this](const QString& codice) { creati(codice); };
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
    dm_.finestraAziendaAperta = false;
    dm_.nuovaAziendaIniziata = nullptr;
    dm_.aziendaCorrenteCambiata = nullptr;
    dm_.archiviAziendaCreati = nullptr;
    try {
        // a new company nobody typed into is dropped with the window
        if (aziende().state() == store::DatasetState::Insert && !aziende().modified())
            aziende().cancel();
    } catch (...) {
    }
}

store::Dataset& DatiAzienda::aziende() const { return dm_.tabAziende; }
store::Dataset& DatiAzienda::dati() const { return dm_.tabAzDati; }

void DatiAzienda::CambiaScheda(int scheda)
{
    if (scheda >= kPrimaSchedaDati && aziende().isEditing())
        aziende().post();
}

bool DatiAzienda::AbilitaCreaDB() const
{
    const store::Dataset& a = aziende();
    if (!a.isOpen() || a.isEmpty() || a.state() == store::DatasetState::Insert)
        return false;
    return store::AbilitaCreaDB(dm_.tabAziende.field(QStringLiteral("IDENTIFICATIVO")).asString());
}

void DatiAzienda::CreaArchivio()
{
    if (!AbilitaCreaDB())
        return;
    const QString codice = aziende().field(QStringLiteral("IDENTIFICATIVO")).asString();
    if (store::CreaArchiviAzienda(codice))
        creati(codice);
    chiama(aziendaCambiata);
}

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
    case CodiceConto::NonValido: store::refuse(QString::fromUtf8(kCodiceContoNonValido));
    case CodiceConto::Valido: field.setValue(conto.codice); return;
    }
}

bool AziendaCreata(const QString& codice)
{
    store::TdmGenerale* dm = store::dmGenerale();
    if (!dm || !store::contesto().AziendaCorrente.isEmpty())
        return false;
    store::politica().Salva();
    if (!dm->LocateUtente())
        return false;
    store::Dataset& utenti = dm->tabUtenti;
    utenti.edit();
    utenti.field(QStringLiteral("ULTIMA_AZIENDA")).setValue(codice);
    utenti.post();  // operator rows are committed at once
    AggiornaAzienda();
    AggiornaDataLavoro();
    return store::contesto().AziendaCorrente == codice;
}

}  // namespace shell
