#pragma once

#include <QDialog>

class QLineEdit;

namespace ui {

class EditorData;

// The working-date dialog "Scelta data di lavoro": the working date and the
// year of the archives. Changing the date puts its year into the year field;
// typing a four-character year moves the date into that year. "OK" makes
// the date the working date and opens its year; a year that cannot be
// completed, opened or created keeps the dialog open.
class TfrmScelta : public QDialog {
    Q_OBJECT
public:
    // The dialog starts on the working date and year; the focus goes to the
    // year (text selected) or to the date.
    explicit TfrmScelta(bool focusAnno, QWidget* parent = nullptr);
    EditorData* data() const { return data_; }
    QLineEdit* anno() const { return anno_; }

private:
    void dataCambiata();
    void annoDigitato(const QString& testo);
    void conferma();

    EditorData* data_;
    QLineEdit* anno_;
};

}  // namespace ui
