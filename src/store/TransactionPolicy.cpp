#include "store/TransactionPolicy.h"
#include "store/DataModule.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/FaultPoint.h"
#include "store/Lookup.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TdmGenerale.h"
#include "store/Transaction.h"

namespace store {

TransactionPolicy& politica()
{
    static TransactionPolicy policy;
    return policy;
}

bool TransactionPolicy::insertMode() const
{
    return insertDaLista().active || (hooks.insertFromListActive && hooks.insertFromListActive());
}

void TransactionPolicy::setSaveEnabled(bool enabled)
{
    // nothing pending: no entry is changed any more
    if (!enabled)
        RegistrazioniModificate.clear();
    if (saveEnabled_ == enabled)
        return;
    saveEnabled_ = enabled;
    enabledChanged(enabled);
}

void TransactionPolicy::AfterChange(DataModule& module)
{
    module.ModificheAperte = true;
    setSaveEnabled(true);
}

void TransactionPolicy::AfterChangeKG()
{
    if (TdmAnno* anno = dmAnno())
        anno->ModificheContatori = true;
    setSaveEnabled(true);
}

void TransactionPolicy::FATAfterChange(int64_t headId)
{
    DocumentoModificato = headId;
    if (TdmAnno* anno = dmAnno())
        AfterChange(*anno);
}

void TransactionPolicy::RegistrazioneAfterChange(int64_t entryId)
{
    RegistrazioneModificata = entryId;
    if (entryId)
        RegistrazioniModificate.insert(entryId);
    if (TdmAnno* anno = dmAnno())
        AfterChange(*anno);
}

void TransactionPolicy::RegistrazioneEliminata(int64_t entryId)
{
    RegistrazioniModificate.erase(entryId);
    if (NuovaRegistrazione == entryId)
        NuovaRegistrazione = 0;
    if (RegistrazioneModificata == entryId)
        RegistrazioneModificata = RegistrazioniModificate.empty() ? 0 : *RegistrazioniModificate.rbegin();
}

void TransactionPolicy::collega(Dataset& dataset, DataModule& module)
{
    std::function<void(Dataset&)> handler;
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
    if (!saveEnabled_ || (insertMode()))
        return true;
    showMessage(QStringLiteral("Modifiche in sospeso! Salvare o annullare prima di continuare."), DialogIcon::Warning);
    return false;
}

namespace {

void postEditing(DataModule& module)
{
    for (Dataset* d : module.datasetsOf(module.principale()))
        if (d->isEditing())
            d->post();
}

}  // namespace

void TransactionPolicy::commitNumbered(DataModule& module, bool newEntry, bool newDocument)
{
    // The numbers are drawn in the transaction that holds the rows, just
    // before its commit: both are committed together or not at all, and the
    // counter rows are held only for this commit. On a failure the draws and
    // the numbers written go back to the savepoint; the rows stay pending
    // and a later Save draws the same numbers again.
    Transaction& tr = module.principale();
    tr.savepoint("NUMERAZIONE");
    try {
        faultPoint("salva:numeri");
        if (newEntry)
            hooks.numberEntry();
        if (newDocument)
            hooks.numberDocument();
        postEditing(module);
        faultPoint("salva:commit");
        tr.commitRetaining();
    } catch (...) {
        try {
            tr.rollbackToSavepoint("NUMERAZIONE");
        } catch (...) {
        }
        RiapriDatabase(module);
        throw;
    }
}

void TransactionPolicy::CommitDatabase(DataModule& module)
{
    // 1. what is being edited is posted; a refusal has shown its message
    postEditing(module);
    if (&module != dmAnno()) {
        module.principale().commitRetaining();
        return;
    }

    // 2. and 3. checks of the pending entry and document
    if (NuovaRegistrazione || RegistrazioneModificata)
        hooks.checkEntry();
    if (DocumentoModificato)
        hooks.prepareDocument();

    // 4. commit, with the final numbers of a new entry or document
    const bool newEntry = NuovaRegistrazione != 0, newDocument = NuovoDocumento != 0;
    if (newEntry || newDocument)
        commitNumbered(module, newEntry, newDocument);
    else
        module.principale().commitRetaining();
    // the numbers are final: a later failure must not draw them again
    if (newEntry) {
        entryToComplete_ = NuovaRegistrazione;
        NuovaRegistrazione = 0;
        RegistrazioneModificata = 0;
    }
    if (newDocument) {
        documentToComplete_ = NuovoDocumento;
        NuovoDocumento = 0;
    }
    faultPoint("salva:dopo-commit");

    // 5. instalments of a new or changed entry
    if (entryToComplete_) {
        hooks.entryInstalments(entryToComplete_);
        module.principale().commitRetaining();
        entryToComplete_ = 0;
        hooks.entryFinalised();
    } else if (RegistrazioneModificata) {
        hooks.updateEntry();
        module.principale().commitRetaining();
        RegistrazioneModificata = 0;
    }
    // 6. instalments of a new document
    if (documentToComplete_) {
        hooks.documentInstalments(documentToComplete_);
        module.principale().commitRetaining();
        documentToComplete_ = 0;
    }
    // 7. print of a changed document
    if (DocumentoModificato) {
        if (!SenzaStampa) {
            hooks.printDocument();
            module.principale().commitRetaining();
        }
        DocumentoModificato = 0;
    }
}

void TransactionPolicy::Salva()
{
    if (insertMode()) {
        if (hooks.saveFromList)
            hooks.saveFromList();
        return;
    }
    TdmAnno* anno = dmAnno();
    if (anno && anno->ModificheContatori) {
        for (Dataset* d : anno->datasetsOf(anno->contatori()))
            if (d->isEditing())
                d->post();
        anno->contatori().commitRetaining();
        anno->ModificheContatori = false;
    }
    if (anno && anno->ModificheAperte) {
        CommitDatabase(*anno);
        anno->ModificheAperte = false;
    }
    if (hooks.commitLineInsertion)
        hooks.commitLineInsertion();
    for (DataModule* m : {static_cast<DataModule*>(dmAzienda()), static_cast<DataModule*>(dmGenerale())}) {
        if (m && m->ModificheAperte) {
            CommitDatabase(*m);
            m->ModificheAperte = false;
        }
    }
    setSaveEnabled(false);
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
    for (Dataset* d : datasets)
        if (d->isStale() && d->isShown())
            d->refresh();
}

void TransactionPolicy::RollbackDatabase(DataModule& module)
{
    for (Dataset* d : module.datasetsOf(module.principale())) {
        const bool untouchedNewRow = d->state() == DatasetState::Insert && !d->modified() && d->recordCount() == 1;
        if (d->isEditing() && !untouchedNewRow)
            d->cancel();
    }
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
    entryToComplete_ = documentToComplete_ = 0;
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
    for (DataModule* m : {static_cast<DataModule*>(dmAzienda()), static_cast<DataModule*>(dmGenerale())}) {
        if (m && m->ModificheAperte) {
            RollbackDatabase(*m);
            m->ModificheAperte = false;
        }
    }
    clearMarkers();
    setSaveEnabled(false);
    if (hooks.reactivateWindow)
        hooks.reactivateWindow();
}

void TransactionPolicy::Aggiorna()
{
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
