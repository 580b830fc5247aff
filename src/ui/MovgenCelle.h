#pragma once

#include <QStyledItemDelegate>

namespace ui {

// Cell editors of the journal grids: Esc closes the editor keeping what was
// typed (a cell is never undone, only the row, from the grid), and in an
// amount cell "." is typed as the decimal comma.
class DelegatoCelleMovgen : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
};

}  // namespace ui
