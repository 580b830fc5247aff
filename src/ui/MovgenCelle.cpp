#include "ui/MovgenCelle.h"

#include "store/Dataset.h"
#include "store/DatasetTableModel.h"
#include "store/Field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

namespace {

const char* const kImporto = "cellaImporto";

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

bool DelegatoCelleMovgen::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    // A dialog that a rule of the value being written opens (a list, the
    // due dates) takes the focus: the editor stays until the write is over.
    QWidget* modale = QApplication::activeModalWidget();
    if (editor && event->type() == QEvent::FocusOut && modale && modale != editor->window())
        return false;
    if (editor && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            // The value is written before the grid moves on: a rule of the
            // value may open a dialog, and the editor must outlive it (a
            // commit left queued would close it inside that dialog).
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (QWidget* vista = editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr) {
                QKeyEvent invio(k->type(), k->key(), k->modifiers(), k->text());
                QCoreApplication::sendEvent(vista, &invio);
            }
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
