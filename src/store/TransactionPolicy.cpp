/*
 * Keeps the save state of the year, company and general data modules and runs Save, Cancel and
 * Refresh over them for the whole program through the single instance that politica() returns.
 * Handlers bound by collega mark a module's ModificheAperte and enable Save; the journal and
 * document handlers also record the ids Save has to work on. Salva commits the year counters, then
 * runs salvaAnnoEAzienda, which posts, checks, sets the savepoint SALVA, adds instalments, draws
 * numbers and commits, and goes back through tornaIndietro on any exception before rethrowing; the
 * general module is committed last. Annulla cancels edits, rolls back each changed module and
 * clears the markers.
 */
#include "store/TransactionPolicy.h"
#include "store/DataModule.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/FaultPoint.h"
#include "store/Lookup.h"
#include "store/MessaggiRinviati.h"
#include "store/SalvataggioUnico.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TdmGenerale.h"
#include "store/Transaction.h"
#include "store/WorkingContext.h"

namespace store {

// A function-local static built on first call: every caller shares the same markers, flags and
// hooks.
TransactionPolicy& politica()
{
    static TransactionPolicy policy;
    return policy;
}

bool TransactionPolicy::insertMode() const
{
    // Either source turns the mode on; while it is on, Salva and Annulla hand over to the list
    // hooks and CanClose lets the window close.
    return insertDaLista().active || (hooks.insertFromListActive && hooks.insertFromListActive());
}

void TransactionPolicy::setSaveEnabled(bool enabled)
{
    // nothing pending: no entry is changed any more
    if (!enabled)
        RegistrazioniModificate.clear();
    // The set is cleared on every disable, even a repeated one, but enabledChanged fires only when
    // the value really changes.
    if (saveEnabled_ == enabled)
        return;
    saveEnabled_ = enabled;
    enabledChanged(enabled);
}

void TransactionPolicy::AfterChange(DataModule& module)
{
    // The module flag tells Salva and Annulla which module to commit or roll back; only they, or a
    // lost commit in tornaIndietro, clear it.
    module.ModificheAperte = true;
    setSaveEnabled(true);
}

void TransactionPolicy::AfterChangeKG()
{
    // Counter changes live on the year module's own counter transaction, so Salva commits them and
    // Annulla rolls them back apart from the main work; without a year module only Save is
    // enabled.
    if (TdmAnno* anno = dmAnno())
        anno->ModificheContatori = true;
    setSaveEnabled(true);
}

void TransactionPolicy::FATAfterChange(int64_t headId)
{
    // The head id is stored before the module check, so it is kept even when dmAnno() is null; the
    // module flag and Save follow only when the module exists.
    DocumentoModificato = headId;
    if (TdmAnno* anno = dmAnno())
        AfterChange(*anno);
}

void TransactionPolicy::RegistrazioneAfterChange(int64_t entryId)
{
    // A zero id still overwrites the last-changed marker but adds nothing to the set.
    RegistrazioneModificata = entryId;
    if (entryId)
        RegistrazioniModificate.insert(entryId);
    if (TdmAnno* anno = dmAnno())
        AfterChange(*anno);
}

void TransactionPolicy::RegistrazioneEliminata(int64_t entryId)
{
    // Example: set {5, 9, 12} with marker 12; deleting 12 leaves {5, 9} and the marker falls to 9,
    // the largest id left in the ordered set, and becomes 0 once the set is empty; deleting 9
    // instead leaves the marker at 12.
    RegistrazioniModificate.erase(entryId);
    if (NuovaRegistrazione == entryId)
        NuovaRegistrazione = 0;
    if (RegistrazioneModificata == entryId)
        RegistrazioneModificata = RegistrazioniModificate.empty() ? 0 : *RegistrazioniModificate.rbegin();
}

void TransactionPolicy::collega(Dataset& dataset, DataModule& module)
{
    std::function<void(Dataset&)> handler;
    // Chosen by transaction identity: the module's main transaction gets AfterChange; only the
    // year module's secondary transaction gets AfterChangeKG; for any other transaction nothing is
    // connected. One handler serves all three events.
    if (&dataset.transaction() == &module.principale())
        handler = [this, &module](Dataset&) { AfterChange(module); };
    else if (&module == dmAnno() && &dataset.transaction() == &module.secondaria())
        handler = [this](Dataset&) { AfterChangeKG(); };
    else
        return;
    dataset.afterInsert.connect(handler);
    dataset.afterEdit.connect(handler);
    dataset.afterDelete.connect(handler);
}

void TransactionPolicy::VerificaModificheSospese()
{
    if (saveEnabled_)
        refuse(QStringLiteral("Salvare o annullare le modifiche prima di effettuare altre operazioni!"));
}

bool TransactionPolicy::CanClose()
{
    // With pending changes the operator is warned and false comes back, unless insert-from-list
    // mode is on.
    if (!saveEnabled_ || (insertMode()))
        return true;
    showMessage(QStringLiteral("Modifiche in sospeso! Salvare o annullare prima di continuare."), DialogIcon::Warning);
    return false;
}

namespace {

void postEditing(DataModule& module)
{
    // Only datasets on the module's main transaction are posted; rows being edited on the counter
    // or any other transaction are left untouched.
    for (Dataset* d : module.datasetsOf(module.principale()))
        if (d->isEditing())
            d->post();
}

}  // namespace

void TransactionPolicy::prepara(TdmAnno& anno)
{
    // checks, questions and the due-date dialog come before anything is
    // drawn: no counter row is held while the operator answers
    if (NuovaRegistrazione || RegistrazioneModificata)
        hooks.checkEntry();
    // These run before the savepoint is set in salvaAnnoEAzienda, so a check that refuses ends the
    // save with nothing to roll back and leaves the changes pending.
    if (DocumentoModificato)
        hooks.prepareDocument();
    postEditing(anno);
}

void TransactionPolicy::scadenze()
{
    // Example: new entry 7, set {3, 7}, marker 7: instalments run for 7, the others become {3} and
    // updateEntry fires once; with set {7} only, the others are empty and updateEntry does not
    // fire.
    if (NuovaRegistrazione)
        hooks.entryInstalments(NuovaRegistrazione);
    // the entries changed besides the new one follow with their instalments
    std::set<int64_t> altre = RegistrazioniModificate;
    if (RegistrazioneModificata)
        altre.insert(RegistrazioneModificata);
    altre.erase(NuovaRegistrazione);
    if (!altre.empty())
        hooks.updateEntry();
}

void TransactionPolicy::numeraECommitta(TdmAnno* anno, TdmAzienda* azienda)
{
    // The numbers are drawn in the transaction that holds the rows, just
    // before its commit: both are committed together or not at all, and the
    // counter rows are held only for this step, in which nobody is asked
    // anything (messages wait for its end).
    MessaggiRinviati rinviati;
    faultPoint("salva:numeri");
    if (NuovaRegistrazione)
        hooks.numberEntry();
    if (NuovoDocumento) {
        hooks.numberDocument();
        hooks.documentInstalments(NuovoDocumento);
    }
    // Read before posting: only a module that already had pending changes is committed.
    const bool annoCambiato = anno && anno->ModificheAperte;
    const bool aziendaCambiata = azienda && azienda->ModificheAperte;
    if (anno)
        postEditing(*anno);
    if (azienda)
        postEditing(*azienda);
    faultPoint("salva:commit");
    // Both changed: one commit across the two databases, passing the working year; only one
    // changed: a retaining commit that keeps that transaction open; neither changed: nothing is
    // committed here.
    if (annoCambiato && aziendaCambiata)
        SalvataggioUnico::committa(azienda->principale(), anno->principale(), contesto().AnnoLavoro);
    else if (annoCambiato)
        anno->principale().commitRetaining();
    else if (aziendaCambiata)
        azienda->principale().commitRetaining();
}

void TransactionPolicy::tornaIndietro(const std::vector<DataModule*>& moduli)
{
    bool perso = false;
    for (DataModule* m : moduli) {
        // A main transaction that is no longer active has lost all pending work, not only what
        // came after the savepoint.
        perso = perso || !m->principale().isActive();
        try {
            // The savepoint may be gone with the transaction, so a failing rollback to it is
            // ignored; each module is re-read either way.
            m->principale().rollbackToSavepoint("SALVA");
        } catch (...) {
        }
        RiapriDatabase(*m);
    }
    if (perso) {
        // the commit across the two databases failed after its first phase:
        // the pending work could only be undone whole
        clearMarkers();
        for (DataModule* m : moduli)
            m->ModificheAperte = false;
        setSaveEnabled(false);
        showMessage(QStringLiteral("ATTENZIONE! Salvataggio non riuscito: le modifiche in sospeso sono state annullate."),
                    DialogIcon::Error);
    }
}

void TransactionPolicy::salvaAnnoEAzienda(TdmAnno* anno, TdmAzienda* azienda)
{
    std::vector<DataModule*> moduli;
    // Only connected modules are posted, put under the savepoint and rolled back.
    for (DataModule* m : {static_cast<DataModule*>(anno), static_cast<DataModule*>(azienda)})
        if (m && m->isConnected())
            moduli.push_back(m);
    for (DataModule* m : moduli)
        postEditing(*m);
    if (anno)
        prepara(*anno);
    // The savepoint comes after the checks and the posted edits, so a failure returns every module
    // to that point and the operator's rows stay pending.
    for (DataModule* m : moduli)
        m->principale().savepoint("SALVA");
    // Only instalments, numbering and commit are guarded; the exception still leaves Salva, so
    // Save stays enabled.
    try {
        scadenze();
        numeraECommitta(anno, azienda);
    } catch (...) {
        tornaIndietro(moduli);
        throw;
    }
    for (DataModule* m : moduli)
        m->ModificheAperte = false;
    // Read before the markers are cleared, since clearing wipes NuovaRegistrazione.
    const bool nuova = NuovaRegistrazione != 0;
    NuovaRegistrazione = RegistrazioneModificata = NuovoDocumento = 0;
    if (nuova)
        hooks.entryFinalised();
    // Printing follows the committed save, and what it writes gets a second retaining commit; with
    // SenzaStampa nothing is printed, yet DocumentoModificato is cleared either way.
    if (DocumentoModificato && anno) {
        if (!SenzaStampa) {
            hooks.printDocument();
            anno->principale().commitRetaining();
        }
    }
    DocumentoModificato = 0;
}

void TransactionPolicy::CommitDatabase(DataModule& module)
{
    postEditing(module);
    module.principale().commitRetaining();
}

void TransactionPolicy::Salva()
{
    if (insertMode()) {
        if (hooks.saveFromList)
            hooks.saveFromList();
        return;
    }
    TdmAnno* anno = dmAnno();
    // Counter rows are posted and committed first, on their own transaction, before any year or
    // company work.
    if (anno && anno->ModificheContatori) {
        for (Dataset* d : anno->datasetsOf(anno->contatori()))
            if (d->isEditing())
                d->post();
        anno->contatori().commitRetaining();
        anno->ModificheContatori = false;
    }
    TdmAzienda* azienda = dmAzienda();
    // Any exception from the year and company save leaves Salva here: the general module is not
    // committed and Save stays enabled.
    if ((anno && anno->ModificheAperte) || (azienda && azienda->ModificheAperte))
        salvaAnnoEAzienda(anno, azienda);
    if (hooks.commitLineInsertion)
        hooks.commitLineInsertion();
    if (TdmGenerale* generale = dmGenerale(); generale && generale->ModificheAperte) {
        CommitDatabase(*generale);
        generale->ModificheAperte = false;
    }
    // Disabling also clears RegistrazioniModificate, as no entry is pending any more.
    setSaveEnabled(false);
    // The window is not reactivated while ProceduraInCorso is set.
    if (!ProceduraInCorso && hooks.reactivateWindow)
        hooks.reactivateWindow();
}

void TransactionPolicy::RiapriDataset(Dataset& dataset)
{
    // A row still being edited here belongs to what saves by itself (the
    // operators) or is an untouched new row: re-reading would post or drop
    // what the operator is typing.
    if (dataset.isOpen() && !dataset.isEditing())
        dataset.refresh();
}

void TransactionPolicy::RiapriDatabase(DataModule& module)
{
    // A disconnected module has nothing open to re-read.
    if (!module.isConnected())
        return;
    RiapriDatasets(module.datasets());
}

void TransactionPolicy::RiapriDatasets(const std::vector<Dataset*>& datasets)
{
    // Marked first: a master's refresh re-reads its details and clears
    // their mark, so no dataset is read twice.
    for (Dataset* d : datasets)
        d->markStale();
    // Only shown datasets are read now; the rest keep their stale mark.
    for (Dataset* d : datasets)
        if (d->isStale() && d->isShown())
            d->refresh();
}

void TransactionPolicy::RollbackDatabase(DataModule& module)
{
    for (Dataset* d : module.datasetsOf(module.principale())) {
        // Example: a dataset in Insert with one record and no modification is an untouched new row
        // and is kept; one where the operator typed values is cancelled.
        const bool untouchedNewRow = d->state() == DatasetState::Insert && !d->modified() && d->recordCount() == 1;
        if (d->isEditing() && !untouchedNewRow)
            d->cancel();
    }
    // The retaining rollback keeps the transaction open; the datasets are re-read on both paths so
    // the screen shows the database even when the rollback throws.
    try {
        module.principale().rollbackRetaining();
    } catch (...) {
        RiapriDatabase(module);
        throw;
    }
    RiapriDatabase(module);
}

void TransactionPolicy::clearMarkers()
{
    NuovoDocumento = 0;
    NuovaRegistrazione = 0;
    DocumentoModificato = 0;
    RegistrazioneModificata = 0;
    RegistrazioniModificate.clear();
}

void TransactionPolicy::Annulla()
{
    if (insertMode()) {
        if (hooks.cancelFromList)
            hooks.cancelFromList();
        return;
    }
    TdmAnno* anno = dmAnno();
    // A failing counter rollback is ignored; the counter datasets are re-read and the flag cleared
    // anyway.
    if (anno && anno->ModificheContatori) {
        const auto counters = anno->datasetsOf(anno->contatori());
        for (Dataset* d : counters)
            if (d->isEditing())
                d->cancel();
        try {
            anno->contatori().rollbackRetaining();
        } catch (...) {
        }
        RiapriDatasets(counters);
        anno->ModificheContatori = false;
    }
    if (anno && anno->ModificheAperte) {
        RollbackDatabase(*anno);
        anno->ModificheAperte = false;
    }
    if (hooks.rollbackLineInsertion)
        hooks.rollbackLineInsertion();
    // Company and general modules are rolled back after the line-insertion hook, each only when it
    // has pending changes.
    for (DataModule* m : {static_cast<DataModule*>(dmAzienda()), static_cast<DataModule*>(dmGenerale())}) {
        if (m && m->ModificheAperte) {
            RollbackDatabase(*m);
            m->ModificheAperte = false;
        }
    }
    // Markers are cleared whichever modules were rolled back.
    clearMarkers();
    setSaveEnabled(false);
    if (hooks.reactivateWindow)
        hooks.reactivateWindow();
}

void TransactionPolicy::Aggiorna()
{
    // Refresh is refused, with the warning, while changes are pending.
    if (!CanClose())
        return;
    for (DataModule* m : {static_cast<DataModule*>(dmAnno()), static_cast<DataModule*>(dmAzienda()),
                          static_cast<DataModule*>(dmGenerale())})
        if (m)
            RiapriDatabase(*m);
    if (hooks.reactivateWindow)
        hooks.reactivateWindow();
}

}  // namespace store
