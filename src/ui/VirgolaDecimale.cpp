/*
 * Rewrites each "." in user-edited text as ",", restoring the caret position afterwards.
 */
#include "ui/VirgolaDecimale.h"

#include <QLineEdit>

namespace ui {

void virgolaDecimale(QLineEdit* e)
{
    // textEdited is not emitted by setText, so the replacement does not trigger itself again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (!t.contains(QLatin1Char('.')))
            return;
        const int pos = e->cursorPosition();
        e->setText(QString(t).replace(QLatin1Char('.'), QLatin1Char(',')));
        e->setCursorPosition(pos);
    });
}

}  // namespace ui
