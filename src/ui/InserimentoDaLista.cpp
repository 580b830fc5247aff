/*
 * Drives insert-from-list through global store state. The constructor installs the new-record
 * runner and the save and cancel hooks on the global transaction policy, and the destructor
 * removes them. nuovo remembers the asking window and runs a command. The next activated window
 * that has an insertion dataset gets the new row and sets inserted. salva posts the row, keeps its
 * key and closes that window. fine, called when the asking window is active again or directly,
 * writes the key into the asking field. The shared state is store::insertDaLista(): active,
 * inserted, target and rememberedKey.
 */
#include "ui/InserimentoDaLista.h"
#include "ui/Azione.h"
#include "ui/MDIChild.h"

#include "store/Dataset.h"
#include "store/Lookup.h"
#include "store/TransactionPolicy.h"

namespace ui {

InserimentoDaLista::InserimentoDaLista(Finestre finestre, QObject* parent) : QObject(parent), finestre_(std::move(finestre))
{
    store::setNewRecordRunner([this](const QString& comando) { nuovo(comando); });
    store::TransactionPolicy::Hooks& hooks = store::politica().hooks;
    hooks.saveFromList = [this] { salva(); };
    hooks.cancelFromList = [this] { annulla(); };
}

InserimentoDaLista::~InserimentoDaLista()
{
    store::TransactionPolicy::Hooks& hooks = store::politica().hooks;
    hooks.saveFromList = nullptr;
    hooks.cancelFromList = nullptr;
    store::setNewRecordRunner({});
}

void InserimentoDaLista::nuovo(const QString& comando)
{
    richiedente_ = finestre_.attiva();
    // A QPointer becomes null both when no window asked and when the asking window was destroyed.
    // conRichiedente_ tells these two cases apart.
    conRichiedente_ = richiedente_ != nullptr;
    inserente_ = nullptr;
    dataset_ = nullptr;
    esegui([&] { finestre_.esegui(comando); });
    // no window took the new row: the mode ends here
    store::InsertDaListParams& m = store::insertDaLista();
    if (m.active && !m.inserted) {
        m = {};
        richiedente_ = nullptr;
        conRichiedente_ = false;
    }
}

void InserimentoDaLista::attivata(TfrmMDIChild* finestra)
{
    store::InsertDaListParams& m = store::insertDaLista();
    if (!m.active)
        return;
    // The asking window becoming active again ends the mode, whether or not a row was saved.
    if (finestra == richiedente_.data()) {
        fine();
        return;
    }
    // Only the first window that qualifies gets the row, and later activations are ignored.
    if (m.inserted)
        return;
    store::Dataset* ds = finestra->datasetInserimento();
    // A window without an insertion dataset is passed over, so a later one can still take the row.
    if (!ds)
        return;
    const store::LookupInfo* info = m.target ? m.target->lookup() : nullptr;
    // With no lookup on the target, the key column is empty and salva remembers nothing.
    campoChiave_ = info ? info->keyColumn : QString();
    inserente_ = finestra;
    dataset_ = ds;
    m.rememberedKey = {};
    m.inserted = true;
    const ComandiRecord c = finestra->comandiRecord();
    // The window's own new-record command comes first. A plain append is used only when the window
    // has none.
    if (c.nuovo)
        c.nuovo();
    else
        ds->append();
}

void InserimentoDaLista::salva()
{
    store::InsertDaListParams& m = store::insertDaLista();
    TfrmMDIChild* w = inserente_;
    store::Dataset* ds = dataset_;
    if (!w || !ds) {
        fine();
        return;
    }
    TfrmMDIChild::ConfermaEdit(w);
    // the new row stays pending in the transaction until the next Save
    ds->post();
    // The key is read after post, from the row just saved.
    if (store::Field* chiave = campoChiave_.isEmpty() ? nullptr : ds->findField(campoChiave_))
        m.rememberedKey = chiave->value();
    // Cleared before chiudi. If the close destroys the window, distrutta then finds no matching
    // inserente_ and does not cancel the posted row.
    inserente_ = nullptr;
    dataset_ = nullptr;
    finestre_.chiudi(w);
    // With no asking window, or one already gone, the mode ends now. Otherwise fine waits for the
    // asking window's activation.
    if (!richiedente_)
        fine();
}

// Whether the field that asked can still take a value: its window (when a
// task window asked) has not been closed meanwhile.
bool InserimentoDaLista::richiedenteVivo() const { return !conRichiedente_ || richiedente_; }

void InserimentoDaLista::annulla()
{
    store::InsertDaListParams& m = store::insertDaLista();
    TfrmMDIChild* w = inserente_;
    store::Dataset* ds = dataset_;
    if (ds && ds->isEditing())
        ds->cancel();
    m.rememberedKey = {};
    inserente_ = nullptr;
    dataset_ = nullptr;
    if (w)
        finestre_.chiudi(w);
    // Ends at once when nothing was opened or nobody is waiting. Otherwise reactivation ends it,
    // and the emptied key means fine writes nothing.
    if (!richiedente_ || !w)
        fine();
}

void InserimentoDaLista::distrutta(TfrmMDIChild* finestra)
{
    if (inserente_.data() != finestra)
        return;
    // Only a row still being inserted is cancelled, and a posted row stays.
    if (dataset_ && dataset_->state() == store::DatasetState::Insert)
        esegui([&] { dataset_->cancel(); });
    inserente_ = nullptr;
    dataset_ = nullptr;
}

// The asking window is active again: the remembered key goes into the field
// that asked (its code field, for a description), and the mode ends.
void InserimentoDaLista::fine()
{
    store::InsertDaListParams& m = store::insertDaLista();
    // The target and the value are copied out first, because m = {} clears them.
    store::Field* target = richiedenteVivo() ? m.target : nullptr;
    const store::SqlValue valore = m.rememberedKey;
    m = {};
    conRichiedente_ = false;
    richiedente_ = nullptr;
    inserente_ = nullptr;
    dataset_ = nullptr;
    if (!target || valore.isNull())
        return;
    store::Field* codice = target;
    // When the target has a lookup with a keyField, the key goes into that field of the same
    // dataset.
    if (const store::LookupInfo* info = target->lookup(); info && !info->keyField.isEmpty())
        if (store::Field* f = target->dataset().findField(info->keyField))
            codice = f;
    store::Dataset& ds = codice->dataset();
    if (!ds.isOpen())
        return;
    // The dataset must be editing to take the value, so an empty dataset gets an appended row
    // first.
    if (!ds.isEditing()) {
        if (ds.isEmpty())
            ds.append();
        else
            ds.edit();
    }
    if (codice->value() != valore)
        codice->setValue(valore);
}

}  // namespace ui
