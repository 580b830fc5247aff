#pragma once

#include <QStyledItemDelegate>

class QKeyEvent;

namespace ui {

// Cell editors of the journal grids: Esc closes the editor keeping what was
// typed (a cell is never undone, only the row, from the grid), and in an
// amount cell "." is typed as the decimal comma. Enter closes the editor
// before the value is written, so dialogs that the value's rules open find
// no editor in the middle of its commit.
class DelegatoCelleMovgen : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    void invio(QWidget* editor, QKeyEvent* tasto);
};

}  // namespace ui
