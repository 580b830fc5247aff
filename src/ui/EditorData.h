#pragma once

#include <QDate>
#include <QLineEdit>
#include <optional>

namespace ui {

// The date field of every window. It takes the date as an Italian operator
// types it: "05/03/2026", "5/3/2026", "05032026", "050326", "5/3" or "0503"
// (current year), with "/", "." or "-" between the parts; a two-digit year
// is of this century. A date that does not exist is refused with a message
// and the field keeps its previous date. The button (or F4) opens a
// calendar with "Oggi" and "Svuota" (which empties an optional date).
class EditorData : public QLineEdit {
    Q_OBJECT
public:
    explicit EditorData(QWidget* parent = nullptr, bool opzionale = false);

    // The date shown; null for an optional date left empty.
    QDate date() const { return data_; }
    void setDate(QDate data);
    bool opzionale() const { return opzionale_; }
    void setOpzionale(bool opzionale) { opzionale_ = opzionale; }

    // What `testo` means as a date, `oggi` giving the year when none is
    // typed; nothing when it is no date. An empty text is the null date.
    static std::optional<QDate> interpreta(const QString& testo, QDate oggi);

    // Writes what is typed into the date; false, after the message, when it
    // is no date (the previous date comes back).
    bool conferma();

signals:
    // The date changed, typed, picked or set.
    void dateChanged(QDate data);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void mostra();
    void apriCalendario();

    QDate data_;
    bool opzionale_;
};

}  // namespace ui
