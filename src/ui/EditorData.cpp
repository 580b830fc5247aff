/*
 * A QLineEdit that keeps a QDate beside its text. setDate and mostra write the date into the text
 * as dd/MM/yyyy, and conferma parses the text back through interpreta, either storing the date or
 * restoring the text with a warning. conferma runs on Enter, when a modified field is left, and
 * when callers ask for it; the calendar popup sets the date directly. The helpers split the text
 * into day, month and an optional year and check the length of each part before the date is built.
 */
#include "ui/EditorData.h"

#include "store/Dialog.h"

#include <QAction>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

namespace ui {

namespace {

const QString kFormato = QStringLiteral("dd/MM/yyyy");

// A part of one to four characters that toInt reads as an integer; a longer or unreadable part
// gives nothing.
std::optional<int> numero(const QString& parte)
{
    bool ok = false;
    const int n = parte.toInt(&ok);
    if (!ok || parte.isEmpty() || parte.size() > 4)
        return std::nullopt;
    return n;
}

// Two digits are a year of this century; four are the year itself.
std::optional<int> anno(const QString& parte)
{
    // Example: "26" gives 2026 and "2026" gives 2026, while "026" is refused because only two or
    // four characters count.
    const auto n = numero(parte);
    if (!n || (parte.size() != 2 && parte.size() != 4))
        return std::nullopt;
    return parte.size() == 2 ? 2000 + *n : *n;
}

// Day, month and year as typed: with separators, or digits only (DDMM,
// DDMMYY, DDMMYYYY).
QStringList parti(const QString& testo)
{
    // A run of slashes, dots, dashes or spaces counts as one separator, and empty pieces are
    // skipped, so "5//3" gives two parts.
    static const QRegularExpression separatori(QStringLiteral("[/.\\-\\s]+"));
    if (testo.contains(separatori))
        return testo.split(separatori, Qt::SkipEmptyParts);
    // Without separators the length decides: "0503" is day and month, while "050326" and
    // "05032026" add the rest as the year; any other length gives no parts and so no date.
    switch (testo.size()) {
    case 4: return {testo.left(2), testo.mid(2, 2)};
    case 6:
    case 8: return {testo.left(2), testo.mid(2, 2), testo.mid(4)};
    default: return {};
    }
}

}  // namespace

EditorData::EditorData(QWidget* parent, bool opzionale) : QLineEdit(parent), opzionale_(opzionale)
{
    // Ten characters fit dd/MM/yyyy.
    setMaxLength(10);
    setPlaceholderText(QStringLiteral("gg/mm/aaaa"));
    // room for the date and the calendar button, no more
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 40);
    QAction* calendario = addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    calendario->setObjectName(QStringLiteral("actCalendario"));
    calendario->setToolTip(QStringLiteral("Calendario [F4]"));
    connect(calendario, &QAction::triggered, this, &EditorData::apriCalendario);
    // Enter commits the typed text.
    connect(this, &QLineEdit::returnPressed, this, &EditorData::conferma);
}

std::optional<QDate> EditorData::interpreta(const QString& testo, QDate oggi)
{
    const QString t = testo.trimmed();
    // Empty text is the null date; conferma refuses it unless the date is optional.
    if (t.isEmpty())
        return QDate();
    const QStringList p = parti(t);
    if (p.size() < 2 || p.size() > 3)
        return std::nullopt;
    const auto giorno = numero(p[0]);
    const auto mese = numero(p[1]);
    // With two parts the year comes from oggi, so "5/3" typed in 2026 is 5 March 2026.
    const auto a = p.size() == 3 ? anno(p[2]) : std::optional<int>(oggi.year());
    // Day and month allow at most two digits, although numero allows four, so "005/3" is refused.
    if (!giorno || !mese || !a || p[0].size() > 2 || p[1].size() > 2)
        return std::nullopt;
    const QDate data(*a, *mese, *giorno);
    // QDate rejects days past the end of the month, such as "31/04/2026" or "29/02/2025".
    if (!data.isValid())
        return std::nullopt;
    return data;
}

void EditorData::setDate(QDate data)
{
    // The text is always redrawn, because it may differ from the date even when the date is
    // unchanged; dateChanged fires only on a real change.
    const bool cambiata = data != data_;
    data_ = data;
    mostra();
    if (cambiata)
        emit dateChanged(data_);
}

void EditorData::mostra() { setText(data_.isValid() ? data_.toString(kFormato) : QString()); }

bool EditorData::conferma()
{
    // A read-only field can hold no typed text, so it is accepted as it is.
    if (isReadOnly())
        return true;
    const auto data = interpreta(text(), QDate::currentDate());
    // On refusal the text goes back to the stored date and is selected, so the next keys replace
    // it.
    if (!data || (data->isNull() && !opzionale_)) {
        mostra();
        selectAll();
        store::showMessage(QStringLiteral("Attenzione! Data non valida!"), store::DialogIcon::Warning);
        return false;
    }
    setDate(*data);
    return true;
}

void EditorData::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier && !isReadOnly()) {
        apriCalendario();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EditorData::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // the text typed becomes the date when the field is left; a refusal
    // brings the focus back once the focus change is over
    if (!isModified())
        return;
    // The flag is cleared before conferma, whose message box takes the focus and would otherwise
    // run this again.
    setModified(false);
    if (!conferma()) {
        // The QPointer covers an editor deleted before the queued call runs.
        QPointer<EditorData> self(this);
        QMetaObject::invokeMethod(
            this, [self] {
                if (self)
                    self->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }
}

void EditorData::apriCalendario()
{
    if (isReadOnly())
        return;
    // A Qt::Popup closes on a click outside it, and WA_DeleteOnClose then deletes it, whatever
    // closed it.
    auto* popup = new QWidget(this, Qt::Popup);
    popup->setObjectName(QStringLiteral("calendarioData"));
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendario = new QCalendarWidget(popup);
    calendario->setObjectName(QStringLiteral("calendario"));
    calendario->setLocale(QLocale(QLocale::Italian));
    calendario->setFirstDayOfWeek(Qt::Monday);
    calendario->setGridVisible(true);
    calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    const auto scritta = interpreta(text(), QDate::currentDate());
    // The calendar opens on the typed date when it parses to a valid one, and otherwise on today.
    calendario->setSelectedDate(scritta && scritta->isValid() ? *scritta : QDate::currentDate());
    auto* oggi = new QPushButton(QStringLiteral("&Oggi"), popup);
    oggi->setObjectName(QStringLiteral("btnOggi"));
    // every calendar has both buttons; only an optional date can be emptied
    auto* nessuna = new QPushButton(QStringLiteral("&Svuota"), popup);
    nessuna->setObjectName(QStringLiteral("btnSvuota"));
    nessuna->setEnabled(opzionale_);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(oggi);
    pulsanti->addWidget(nessuna);
    pulsanti->addStretch();
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(calendario);
    layout->addLayout(pulsanti);

    // Every choice closes the popup and clears the modified flag, so the focus-out that follows
    // does not run conferma on the old text; then the date is set and the focus comes back.
    auto scegli = [this, popup](QDate data) {
        popup->close();
        setModified(false);
        setDate(data);
        setFocus();
    };
    // activated (Enter or double-click) and clicked both choose a date; the popup is the context
    // object, so these connections end with it.
    connect(calendario, &QCalendarWidget::activated, popup, scegli);
    connect(calendario, &QCalendarWidget::clicked, popup, scegli);
    connect(oggi, &QPushButton::clicked, popup, [scegli] { scegli(QDate::currentDate()); });
    connect(nessuna, &QPushButton::clicked, popup, [scegli] { scegli(QDate()); });
    popup->adjustSize();
    // The popup opens just below the field.
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    calendario->setFocus();
}

}  // namespace ui
