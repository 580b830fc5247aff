#pragma once

#include "shell/Elenchi.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace store {
class Dataset;
class Field;
}  // namespace store

namespace ui {

class EditorData;
class InvioTesto;

// Editors bound to the fields of one dataset. Each editor shows its field's
// value and writes through the field when the operator is done with it, so
// every rule of the dataset's handlers applies; writing puts the current row
// into edit (a new row when the dataset is empty). A refused value puts the
// field's value back into the editor and keeps the focus there.
class LegameDati : public QObject {
    Q_OBJECT
public:
    using Scrittura = std::function<void(store::Field&, const QString& testo)>;

    LegameDati(store::Dataset& dataset, QObject* parent);
    store::Dataset& dataset() const { return dataset_; }

    // A text field, written when it is left or Enter is pressed. By default
    // the text goes through Field::setText; with an input mask `scrivi`
    // receives the text as the mask shows it.
    QLineEdit* testo(QLineEdit* editor, const QString& field, Scrittura scrivi = {});
    // A date field: the date as typed or picked is written (an empty
    // optional date as NULL); the first key typed puts the row into edit.
    EditorData* data(EditorData* editor, const QString& field);
    // An integer field; the value is written when the editor is left.
    QSpinBox* numero(QSpinBox* editor, const QString& field);
    // A one-character flag: checked "S", unchecked "N".
    QCheckBox* flag(QCheckBox* editor, const QString& field);
    // A choice among `voci`: the code is stored; the list shows code and
    // description, or with `soloDescrizione` the description alone. An
    // empty entry comes first unless `soloDescrizione`.
    QComboBox* elenco(QComboBox* editor, const QString& field, const std::vector<shell::Voce>& voci,
                      bool soloDescrizione = false);
    // New entries for a choice bound with elenco().
    void impostaVoci(QComboBox* editor, const std::vector<shell::Voce>& voci);

    // Every editor from its field.
    void mostra();
    // Run after every mostra() (descriptions, button states).
    std::function<void()> mostrato;

    // Writes through `scrivi` into the field; false when refused.
    bool scrivi(const QString& field, const std::function<void(store::Field&)>& scrivi, QWidget* editor);

private:
    // Puts the current row into edit (a new row when the dataset is
    // empty); false while the dataset is closed.
    bool inModifica();
    void segueDigitazione(QLineEdit* editor, InvioTesto* invio);

    struct Legame {
        QPointer<QWidget> editor;
        QString field;
        std::function<void()> mostra;
        bool soloDescrizione = false;
    };
    Legame* trova(QWidget* editor);
    void mostraUno(Legame& l);

    store::Dataset& dataset_;
    std::vector<Legame> legami_;
    // The editor whose key is putting the row into edit: it keeps its text.
    QWidget* digitando_ = nullptr;
};

// The editor is as wide as `caratteri` characters (at most sixty), no
// wider, whatever its layout offers.
void larghezzaPerTesto(QLineEdit* editor, int caratteri);

// Writes the text the focused editor still holds (as leaving it would) before
// a command acts on the rows; false when the value was refused.
bool confermaCampoAttivo();
// The same for `focus`, the editor that has (or last had) the focus in a
// window.
bool confermaCampo(QWidget* focus);
// What `focus` still holds is dropped (Cancel): it shows its field again at
// the next re-read.
void scartaCampo(QWidget* focus);

// An account field: the mask two characters, dot, two characters, dot, six
// digits, in upper case. F3 and the field's button open listaContiGenerali()
// when it is filled; the chosen code is written as if typed.
QLineEdit* campoConto(QWidget* parent, const char* name);

// The chart-of-accounts list restricted to general accounts: filled by the
// chart-of-accounts window once it exists. Returns the chosen code.
using ListaConti = std::function<std::optional<QString>(QWidget* parent, const QString& codice)>;
ListaConti& listaContiGenerali();

// The helper that writes an editor's pending value when asked by
// confermaCampoAttivo(); one per bound text editor (or other pending input).
class InvioTesto : public QObject {
    Q_OBJECT
public:
    InvioTesto(QWidget* editor, std::function<bool()> invia);
    bool invia() const { return invia_(); }
    // Typed into since the editor last showed its field.
    bool modificato = false;

private:
    std::function<bool()> invia_;
};

}  // namespace ui
