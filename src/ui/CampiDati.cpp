/*
 * Binds editors to named fields of a dataset through LegameDati. Each binder records a Legame
 * holding the editor, the field and a closure that shows the current value. It connects the
 * editor's change signal to a write through scrivi, which puts the dataset into edit or append
 * first and redisplays afterwards. Line edits and date editors carry an InvioTesto child that
 * records whether the operator typed since the last display and writes the pending text on demand.
 * confermaCampo and scartaCampo reach that child through the focused widget. Dataset signals make
 * mostra refresh every binding except the one being typed in. The file also sizes text fields and
 * builds account fields with an F3 list.
 */
#include "ui/CampiDati.h"
#include "ui/Azione.h"
#include "ui/EditorData.h"

#include "store/Dataset.h"
#include "store/Field.h"

#include <QAbstractItemView>
#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStyle>

namespace ui {

namespace {

// A checked flag writes kSi and an unchecked one writes kNo; any stored value other than kSi shows
// as unchecked.
const QString kSi = QStringLiteral("S");
const QString kNo = QStringLiteral("N");

// F3 in an account field opens the chart-of-accounts list.
class TastoLista : public QObject {
public:
    // Parented to the editor, the filter is destroyed with it.
    TastoLista(QLineEdit* editor, std::function<void()> apri) : QObject(editor), apri_(std::move(apri))
    {
        editor->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
            apri_();
            // Consuming F3 keeps the key from reaching the line edit.
            return true;
        }
        return false;
    }

private:
    std::function<void()> apri_;
};

InvioTesto* invioDi(QWidget* editor)
{
    // Only a direct child is searched, so a container widget does not yield the InvioTesto of an
    // editor nested inside it.
    return editor ? editor->findChild<InvioTesto*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool modificato(QWidget* editor)
{
    const InvioTesto* invio = invioDi(editor);
    return invio && invio->modificato;
}

// The field's value, or nothing while the dataset has no current row.
const store::Field* campo(store::Dataset& ds, const QString& name)
{
    // A negative recNo means no current row; editors then show an empty value.
    if (!ds.isOpen() || ds.recNo() < 0)
        return nullptr;
    return &ds.field(name);
}

// Read-only is taken from the field's definition, so it applies even without a current row.
bool modificabile(store::Dataset& ds, const QString& name) { return ds.isOpen() && !ds.field(name).readOnly(); }

}  // namespace

InvioTesto::InvioTesto(QWidget* editor, std::function<bool()> invia) : QObject(editor), invia_(std::move(invia)) {}

LegameDati::LegameDati(store::Dataset& dataset, QObject* parent) : QObject(parent), dataset_(dataset)
{
    for (auto signal : {&store::Dataset::rowsReset, &store::Dataset::stateChanged})
        connect(&dataset_, signal, this, &LegameDati::mostra);
    connect(&dataset_, &store::Dataset::currentRowChanged, this, &LegameDati::mostra);
    // Changes to other rows leave the editors, which show the current row, untouched.
    connect(&dataset_, &store::Dataset::rowChanged, this, [this](int row) {
        if (row == dataset_.recNo())
            mostra();
    });
}

LegameDati::Legame* LegameDati::trova(QWidget* editor)
{
    for (Legame& l : legami_)
        if (l.editor == editor)
            return &l;
    return nullptr;
}

void LegameDati::mostraUno(Legame& l)
{
    if (l.editor)
        l.mostra();
}

void LegameDati::mostra()
{
    for (Legame& l : legami_) {
        // what the operator is still typing stays until the editor is left
        if (l.editor && (l.editor == digitando_ || (l.editor->hasFocus() && modificato(l.editor))))
            continue;
        mostraUno(l);
    }
    // The optional mostrato callback runs after every refresh.
    if (mostrato)
        mostrato();
}

// The first key typed puts the row into edit, as with any data-aware
// editor: the edit in progress is pending work from then on (Save and Cancel
// enabled, closing asks), and `invio` writes it when asked.
void LegameDati::segueDigitazione(QLineEdit* editor, InvioTesto* invio)
{
    // textEdited comes only from the user's typing, never from setText, so the flag means typed
    // text only.
    connect(editor, &QLineEdit::textEdited, invio, [invio] { invio->modificato = true; });
    connect(editor, &QLineEdit::textEdited, this, [this, editor] {
        // digitando_ marks this editor while the row enters edit, so the redisplay caused by
        // stateChanged skips it and keeps the keystroke; the rollback restores the previous value
        // afterwards.
        const QScopedValueRollback<QWidget*> digitando(digitando_, editor);
        // A failure is shown by esegui, and the typed text stays in the editor.
        esegui([this] { inModifica(); });
    });
}

bool LegameDati::inModifica()
{
    if (!dataset_.isOpen())
        return false;
    if (!dataset_.isEditing()) {
        // On an empty dataset the first keystroke appends a row, since there is no row to edit.
        if (dataset_.isEmpty())
            dataset_.append();
        else
            dataset_.edit();
    }
    return true;
}

bool LegameDati::scrivi(const QString& field, const std::function<void(store::Field&)>& scrittura, QWidget* editor)
{
    // With the dataset closed, nothing is written, yet esegui still reports success.
    const bool ok = esegui([&] {
        if (!inModifica())
            return;
        scrittura(dataset_.field(field));
    });
    // This editor is redisplayed first, which clears its typed flag, so it shows the stored value
    // (or the old one after a refusal) and mostra() below does not skip it.
    if (Legame* l = trova(editor))
        mostraUno(*l);
    mostra();
    // After a failure the focus returns to the editor so the operator can correct the value.
    if (!ok && editor)
        editor->setFocus();
    return ok;
}

QLineEdit* LegameDati::testo(QLineEdit* editor, const QString& field, Scrittura scrittura)
{
    // By default the typed text is written with setText.
    if (!scrittura)
        scrittura = [](store::Field& f, const QString& t) { f.setText(t); };
    const store::Field& f = dataset_.field(field);
    // A size of 0 sets no limit; a size of 80 limits typing to 80 characters and sizes the field
    // for 60.
    if (f.size() > 0) {
        editor->setMaxLength(f.size());
        larghezzaPerTesto(editor, f.size());
    }
    // The display closure clears the typed flag, so text put there by the program is never written
    // back.
    legami_.push_back({editor, field, [this, editor, field] {
                           const store::Field* f = campo(dataset_, field);
                           editor->setText(f ? f->editText() : QString());
                           editor->setReadOnly(!modificabile(dataset_, field));
                           if (InvioTesto* invio = invioDi(editor))
                               invio->modificato = false;
                       }});
    auto invia = [this, editor, field, scrittura]() -> bool {
        // what was typed, not what the editor was given to show (a
        // validator's own rewriting of the text does not count as typing)
        if (!modificato(editor))
            return true;
        // With an input mask, displayText keeps the blank positions, so the write receives the
        // full masked layout.
        const QString text = editor->inputMask().isEmpty() ? editor->text() : editor->displayText();
        return scrivi(field, [&](store::Field& f) { scrittura(f, text); }, editor);
    };
    segueDigitazione(editor, new InvioTesto(editor, invia));
    // editingFinished (Enter or leaving the field) writes the pending text; scrivi handles any
    // failure.
    connect(editor, &QLineEdit::editingFinished, this, [invia] { invia(); });
    mostraUno(legami_.back());
    return editor;
}

EditorData* LegameDati::data(EditorData* editor, const QString& field)
{
    legami_.push_back({editor, field, [this, editor, field] {
                           const store::Field* f = campo(dataset_, field);
                           // Signals are blocked so that showing a value does not trigger a write.
                           const QSignalBlocker block(editor);
                           editor->setDate(f ? f->asDate() : QDate());
                           editor->setReadOnly(!modificabile(dataset_, field));
                           if (InvioTesto* invio = invioDi(editor))
                               invio->modificato = false;
                       }});
    // A non-required field lets the editor hold no date.
    editor->setOpzionale(!dataset_.field(field).required());
    // For dates, the InvioTesto defers to the editor's own conferma; the field itself is written
    // from dateChanged.
    segueDigitazione(editor, new InvioTesto(editor, [editor] { return !modificato(editor) || editor->conferma(); }));
    connect(editor, &EditorData::dateChanged, this, [this, editor, field](QDate data) {
        const store::Field* f = campo(dataset_, field);
        // An unchanged value, null-ness included, writes nothing and so does not put the row into
        // edit.
        if (f && f->asDate() == data && f->isNull() == data.isNull())
            return;
        scrivi(field, [data](store::Field& f) { data.isNull() ? f.clear() : f.setValue(data); }, editor);
    });
    mostraUno(legami_.back());
    return editor;
}

QSpinBox* LegameDati::numero(QSpinBox* editor, const QString& field)
{
    // Without keyboard tracking, valueChanged fires when the value is committed, not at each
    // digit.
    editor->setKeyboardTracking(false);
    legami_.push_back({editor, field, [this, editor, field] {
                           const store::Field* f = campo(dataset_, field);
                           const QSignalBlocker block(editor);
                           // A null field shows as the spin box's minimum.
                           editor->setValue(f && !f->isNull() ? int(f->asInteger()) : editor->minimum());
                           editor->setEnabled(modificabile(dataset_, field));
                       }});
    connect(editor, &QSpinBox::valueChanged, this, [this, editor, field](int value) {
        const store::Field* f = campo(dataset_, field);
        // An equal value skips the write, so showing a row never starts an edit.
        if (f && !f->isNull() && f->asInteger() == value)
            return;
        scrivi(field, [value](store::Field& f) { f.setValue(int64_t(value)); }, editor);
    });
    mostraUno(legami_.back());
    return editor;
}

QCheckBox* LegameDati::flag(QCheckBox* editor, const QString& field)
{
    legami_.push_back({editor, field, [this, editor, field] {
                           const store::Field* f = campo(dataset_, field);
                           const QSignalBlocker block(editor);
                           editor->setChecked(f && f->asString() == kSi);
                           editor->setEnabled(modificabile(dataset_, field));
                       }});
    // clicked is emitted only by the user, not by the setChecked of the display closure.
    connect(editor, &QCheckBox::clicked, this, [this, editor, field](bool checked) {
        scrivi(field, [checked](store::Field& f) { f.setValue(checked ? kSi : kNo); }, editor);
    });
    mostraUno(legami_.back());
    return editor;
}

QComboBox* LegameDati::elenco(QComboBox* editor, const QString& field, const std::vector<shell::Voce>& voci,
                              bool soloDescrizione)
{
    legami_.push_back({editor, field,
                       [this, editor, field] {
                           const store::Field* f = campo(dataset_, field);
                           const QString value = f ? f->asString() : QString();
                           const QSignalBlocker block(editor);
                           int i = editor->findData(value);
                           // A stored code missing from the list is appended with the code as its
                           // text.
                           if (i < 0 && !value.isEmpty()) {
                               // a code the list does not offer (yet) is still shown
                               editor->addItem(value, value);
                               i = editor->count() - 1;
                           }
                           // An empty value in a list without a blank entry leaves index -1, so
                           // nothing is selected.
                           editor->setCurrentIndex(i);
                           editor->setEnabled(modificabile(dataset_, field));
                       },
                       soloDescrizione});
    impostaVoci(editor, voci);
    // as wide as its longest entry, not as its layout offers
    editor->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Maximum keeps the combo from growing past its content-based size hint.
    editor->setSizePolicy(QSizePolicy::Maximum, editor->sizePolicy().verticalPolicy());
    // activated comes only from the user's choice.
    connect(editor, &QComboBox::activated, this, [this, editor, field](int index) {
        const QString value = editor->itemData(index).toString();
        const store::Field* f = campo(dataset_, field);
        if (f && f->asString() == value)
            return;
        // Choosing the blank entry clears the field.
        scrivi(field, [&value](store::Field& f) { value.isEmpty() ? f.clear() : f.setValue(value); }, editor);
    });
    return editor;
}

void LegameDati::impostaVoci(QComboBox* editor, const std::vector<shell::Voce>& voci)
{
    // elenco pushes its Legame before calling this, so trova finds it and soloDescrizione is
    // known.
    Legame* l = trova(editor);
    {
        const QSignalBlocker block(editor);
        editor->clear();
        const bool soloDescrizione = l && l->soloDescrizione;
        // A blank first entry lets the operator clear the field; lists showing only descriptions
        // get none.
        if (!soloDescrizione)
            editor->addItem(QString(), QString());
        for (const shell::Voce& v : voci) {
            // Code "01" with description "Nord" shows "01 - Nord", or "Nord" when only
            // descriptions are shown; an empty description shows "01".
            const QString testo = soloDescrizione || v.descrizione.isEmpty()
                                      ? (v.descrizione.isEmpty() ? v.codice : v.descrizione)
                                      : v.codice + QStringLiteral(" - ") + v.descrizione;
            editor->addItem(testo, v.codice);
        }
    }
    // Redisplaying selects the current value among the new entries.
    if (l)
        mostraUno(*l);
}

void larghezzaPerTesto(QLineEdit* editor, int caratteri)
{
    // a long text scrolls inside a field of at most sixty characters
    const int n = std::min(caratteri, 60);
    const int testo = editor->fontMetrics().horizontalAdvance(QString(n, QLatin1Char('N')));
    // For 80 characters, the width is that of 60 'N's plus two frame widths and 12 pixels, and 24
    // more when the editor carries an action button such as the account list.
    editor->setMaximumWidth(testo + 2 * editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 12
                            + (editor->actions().isEmpty() ? 0 : 24));
}

bool confermaCampoAttivo() { return confermaCampo(QApplication::focusWidget()); }

void scartaCampo(QWidget* focus)
{
    // Clearing the typed flag makes a later confirmation write nothing.
    if (InvioTesto* invio = invioDi(focus))
        invio->modificato = false;
}

bool confermaCampo(QWidget* focus)
{
    if (!focus)
        return true;
    // An editor with an InvioTesto writes its pending text, and the result says whether the write
    // succeeded.
    if (InvioTesto* invio = invioDi(focus))
        return invio->invia();
    // Otherwise the focused widget and its ancestors are searched for a spin box or a view.
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            // interpretText commits typed spin text, which emits valueChanged and so writes
            // through numero's binding.
            spin->interpretText();
            return true;
        }
        // a grid cell being edited is written when its editor loses the focus
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            if (w != focus)
                view->setFocus();
            return true;
        }
    }
    // Nothing pending is found, so confirmation succeeds.
    return true;
}

ListaConti& listaContiGenerali()
{
    // A single shared list function, empty until it is assigned elsewhere.
    static ListaConti lista;
    return lista;
}

QLineEdit* campoConto(QWidget* parent, const char* name)
{
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QLatin1String(name));
    // every position optional, so that the field can always be left; the
    // rules on what was typed apply when it is written
    editor->setInputMask(QStringLiteral(">nn.nn.000000; "));
    auto apri = [editor] {
        const ListaConti& lista = listaContiGenerali();
        // With no list assigned or a read-only field, F3 and the button do nothing.
        if (!lista || editor->isReadOnly())
            return;
        // An empty optional means the choice was cancelled.
        const std::optional<QString> scelto = lista(editor, editor->text());
        if (!scelto)
            return;
        editor->setText(*scelto);
        if (InvioTesto* invio = invioDi(editor)) {
            // A chosen account counts as typed and is written at once.
            invio->modificato = true;
            invio->invia();
        }
    };
    new TastoLista(editor, apri);
    QAction* pulsante = editor->addAction(editor->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                          QLineEdit::TrailingPosition);
    pulsante->setToolTip(QStringLiteral("Piano dei conti [F3]"));
    // Visibility is decided when the field is built; assigning a list later does not show the
    // button.
    pulsante->setVisible(bool(listaContiGenerali()));
    QObject::connect(pulsante, &QAction::triggered, editor, apri);
    return editor;
}

}  // namespace ui
