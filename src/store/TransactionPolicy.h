#pragma once

#include "store/Event.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace store {

class DataModule;
class Dataset;
class TdmAnno;
class TdmAzienda;

// Save, Cancel and Refresh over the pending changes of the three data
// modules: the change flags, the save markers, the enabled state of Save and
// Cancel and the guard that keeps the operator from leaving changes behind.
// The steps that belong to documents and journal entries are hooks those
// parts fill; their order and abort behaviour live here.
class TransactionPolicy {
public:
    // Save markers: an id or 0.
    int64_t NuovoDocumento = 0;
    int64_t DocumentoModificato = 0;
    int64_t NuovaRegistrazione = 0;
    int64_t RegistrazioneModificata = 0;
    // Every journal entry changed since the last Save (the new one
    // included): Save checks each of them. RegistrazioneModificata is the
    // last one; it stays set while the set holds an entry.
    std::set<int64_t> RegistrazioniModificate;
    bool SenzaStampa = false;
    bool ProceduraInCorso = false;

    // Save and Cancel are enabled exactly when there is something to save.
    bool saveEnabled() const { return saveEnabled_; }
    Event<bool> enabledChanged;

    // Change handlers bound to after-insert, after-edit and after-delete.
    void AfterChange(DataModule& module);
    void AfterChangeKG();
    // A sales document dataset changed: `headId` is the current head.
    void FATAfterChange(int64_t headId);
    void RegistrazioneAfterChange(int64_t entryId);
    // A journal entry is being deleted: it leaves the markers.
    void RegistrazioneEliminata(int64_t entryId);
    // Binds AfterChange (main transaction) or AfterChangeKG (year counters)
    // to the dataset's events; rows of other transactions save by themselves.
    void collega(Dataset& dataset, DataModule& module);

    // Refuses (message, silent abort) while changes are pending.
    void VerificaModificheSospese();
    // False, after the message, while changes are pending.
    bool CanClose();

    void Salva();     // Save ("&Salva", F10)
    void Annulla();   // Cancel ("&Annulla")
    void Aggiorna();  // Refresh ("A&ggiorna")

    // Posts and commits one module's pending rows (the general module; the
    // company and year modules save together through Salva).
    void CommitDatabase(DataModule& module);
    void RollbackDatabase(DataModule& module);
    // Re-reads one dataset now, keeping its current row.
    static void RiapriDataset(Dataset& dataset);
    // Re-reads what a window shows at once, keeping the current row; the
    // other open datasets are marked stale and re-read at their next use.
    static void RiapriDatabase(DataModule& module);
    static void RiapriDatasets(const std::vector<Dataset*>& datasets);

    struct Hooks {
        // Insert-from-list mode of the lookup lists.
        std::function<bool()> insertFromListActive;
        std::function<void()> saveFromList;
        std::function<void()> cancelFromList;
        // The line-insertion window's own connection to the previous year.
        std::function<void()> commitLineInsertion;
        std::function<void()> rollbackLineInsertion;
        // Journal entry checks before the commit (duplicate protocol,
        // accounts, balance); refusing aborts the save.
        Event<> checkEntry;
        // A changed sales document: totals, transport data, instalments.
        Event<> prepareDocument;
        // Final number and VAT protocol of a new entry (AssegnaNumero and
        // AssegnaProtocollo with consume on): drawn just before the commit,
        // in the transaction that commits the entry.
        Event<> numberEntry;
        // Before the numbers are drawn: instalments of the new entry with
        // this id (the due-date dialog may ask).
        Event<int64_t> entryInstalments;
        // A changed entry's instalments, before the commit.
        Event<> updateEntry;
        // After the new entry got its numbers (the window freezes its protocol).
        Event<> entryFinalised;
        // Final number of a new document, drawn as the entry's number.
        Event<> numberDocument;
        // After its number, in the committing step (messages are held until
        // the step ends; it may not ask): instalments of the new document.
        Event<int64_t> documentInstalments;
        // Print of a changed document.
        Event<> printDocument;
        // The active task window re-reads what it shows.
        std::function<void()> reactivateWindow;
    } hooks;

    // The insert-from-list mode is on: a list's "Nuovo" opened a window.
    bool insertMode() const;

private:
    void setSaveEnabled(bool enabled);
    void clearMarkers();
    // One Save of the year and company modules: checks and questions,
    // instalments, numbers, then one commit across both databases.
    void salvaAnnoEAzienda(TdmAnno* anno, TdmAzienda* azienda);
    void prepara(TdmAnno& anno);
    void scadenze();
    void numeraECommitta(TdmAnno* anno, TdmAzienda* azienda);
    void tornaIndietro(const std::vector<DataModule*>& moduli);

    bool saveEnabled_ = false;
};

TransactionPolicy& politica();

}  // namespace store
