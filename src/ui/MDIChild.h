#pragma once

#include "ui/Griglie.h"

#include <QString>
#include <QWidget>
#include <functional>

class QAbstractItemView;
class QKeyEvent;
class QLineEdit;

namespace store {
class Dataset;
class Field;
}  // namespace store

namespace ui {

// What a command hands to its task window each time it opens it or brings
// it forward: document genre and type, and the window's mode.
struct ParametriComando {
    QString genere;
    QString tipoDoc;
    QString modo;
};

// The base of every task window. It opens captionless at the top-left
// corner of the main window; while active, the main toolbar acts on its
// main dataset (record navigator, "&Export"), on its print handler
// ("S&tampa") and on its grid switch ("Griglia [F4]").
class TfrmMDIChild : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMDIChild(QWidget* parent = nullptr);
    ~TfrmMDIChild() override;

    // The dataset the toolbar acts on; none for a window without one.
    virtual store::Dataset* datasetPrincipale() const { return principale_; }
    // The dataset that receives the new row of the insert-from-list mode.
    virtual store::Dataset* datasetInserimento() { return datasetPrincipale(); }

    // The navigator's record commands: a new row, post, cancel and delete
    // (after "Cancellare il record corrente?"), on the main dataset unless a
    // window says otherwise.
    virtual ComandiRecord comandiRecord();
    // The navigator's moves: makes row `riga` of the main dataset current.
    virtual void vaiA(int riga);

    // Optional handlers of "S&tampa" and "Grid [F4]".
    std::function<void()> stampa;
    std::function<void()> cambiaVista;

    // What the command passed; the window re-reads with it when activated.
    virtual void impostaParametri(const ParametriComando& p) { parametri_ = p; }
    const ParametriComando& parametri() const { return parametri_; }

    // The window became the active one (also again): it re-reads what it
    // shows.
    virtual void attivata() {}
    // Whether the window may close now (it says why when not).
    virtual bool puoChiudere() { return true; }

    // The edit in progress: what the window's focused editor still holds is
    // written into its field, as leaving the field would (before Save, a
    // command, another window, closing); false when the value was refused.
    bool ConfermaEditor();
    // Cancel: what the focused editor holds is dropped instead.
    void ScartaEditor();
    // ConfermaEditor() of `attiva`, or of the focused editor when no task
    // window is active; a refused value aborts silently.
    static void ConfermaEdit(TfrmMDIChild* attiva);

    // The keys of every task window, seen before the focused control:
    // Ctrl+Insert and Ctrl+Delete (navigator "Nuovo" and "Cancella"),
    // PageUp and PageDown (previous and next record), F3 on a field with a
    // value list, F10 (the edit in progress, then "&Salva" when there is
    // something to save). Returns whether the key was used.
    virtual bool tasto(QKeyEvent* event, QWidget* ricevente);

    // Leaving `editor` with its text empty while `campo()` is required says
    // so and puts the focus back.
    void EditExit(QLineEdit* editor, std::function<const store::Field*()> campo);
    // F3 in `editor` opens the lookup list of `campo()`.
    void ListaValori(QWidget* editor, std::function<store::Field*()> campo);
    // The pop-up menu "Esporta XLS" of a grid: exports `dataset`.
    void ShowPopUpMenuXlsForDataSet(QAbstractItemView* view, store::Dataset& dataset);

signals:
    // The toolbar must follow another main dataset.
    void datasetPrincipaleCambiato();

protected:
    void setDatasetPrincipale(store::Dataset* dataset);
    void closeEvent(QCloseEvent* event) override;

private:
    store::Dataset* principale_ = nullptr;
    ParametriComando parametri_;
    std::vector<std::pair<QWidget*, std::function<store::Field*()>>> liste_;
};

// "Attenzione! Questo campo è obbligatorio!" when `editor` is empty and
// its field required: true when the editor may be left.
bool CheckRequired(QLineEdit* editor, const store::Field* campo);

// Exports `dataset` to a new spreadsheet file named after `nome` in the
// output folder and opens it with the desktop's program for it.
void esportaDataset(const store::Dataset& dataset, const QString& nome);
// How a produced file is opened (the desktop's default program); tests
// replace it.
std::function<void(const QString& path)>& aperturaFile();

}  // namespace ui
