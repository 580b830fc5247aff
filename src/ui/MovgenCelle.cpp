/*
 * Marks each editor it creates with whether its column is a Money field of a dataset table model,
 * then filters the editor's keys. Enter and Esc close the editor here, and a "." typed into a
 * marked line edit becomes ","; any other event goes to the base delegate. The mark is a dynamic
 * property, so the filter reads it on each key without asking the model again.
 */
#include "ui/MovgenCelle.h"

#include "store/Dataset.h"
#include "store/DatasetTableModel.h"
#include "store/Field.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QMetaProperty>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

namespace {

const char* const kImporto = "cellaImporto";

// False when the view's model is not a DatasetTableModel, so such grids never get the comma rule.
bool cellaImporto(const QModelIndex& index)
{
    const auto* m = qobject_cast<const store::DatasetTableModel*>(index.model());
    return m && m->dataset().fieldAt(m->fieldIndex(index.column())).type() == store::FieldType::Money;
}

}  // namespace

QWidget* DelegatoCelleMovgen::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor)
        editor->setProperty(kImporto, cellaImporto(index));
    return editor;
}

// Enter in a cell: the editor closes first and the value is written after,
// then the grid moves on. A rule of the value may open dialogs (a list, the
// due dates) and change the rows; nothing is left holding the editor while
// they run.
void DelegatoCelleMovgen::invio(QWidget* editor, QKeyEvent* tasto)
{
    // The editor's parent is the view's viewport, and its parent is the view; with no view the
    // editor commits and closes as usual.
    auto* vista = editor->parentWidget() ? qobject_cast<QAbstractItemView*>(editor->parentWidget()->parentWidget()) : nullptr;
    if (!vista) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
    // Cell and value are taken before closeEditor, which can end the editor and move the view's
    // current cell.
    const QPersistentModelIndex cella = vista->currentIndex();
    const QVariant valore = editor->property(editor->metaObject()->userProperty().name());
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (cella.isValid())
        vista->model()->setData(cella, valore, Qt::EditRole);
    // A copy of the key goes to the view after the write, so the grid moves on as for Enter; the
    // original is consumed here.
    QKeyEvent copia(tasto->type(), tasto->key(), tasto->modifiers(), tasto->text());
    QCoreApplication::sendEvent(vista, &copia);
}

bool DelegatoCelleMovgen::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            invio(editor, k);
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
        auto* riga = qobject_cast<QLineEdit*>(editor);
        if (riga && editor->property(kImporto).toBool() && k->text() == QLatin1String(".")) {
            riga->insert(QStringLiteral(","));
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace ui
