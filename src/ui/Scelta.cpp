/*
 * Builds the working-date dialog from the shared working context and keeps its two fields in step.
 * A changed date puts its year into the year field (dataCambiata), and a four-character year typed
 * by hand moves the date into that year (annoDigitato). When it moves the date, it blocks the date
 * editor's signals so the change does not echo back into the field being typed. conferma hands
 * both values to shell::confermaDataLavoro and closes the dialog only when that call returns true.
 */
#include "ui/Scelta.h"
#include "ui/EditorData.h"

#include "shell/DataLavoro.h"
#include "store/Dialog.h"
#include "store/TestoErrore.h"
#include "store/WorkingContext.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TfrmScelta::TfrmScelta(bool focusAnno, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmScelta"));
    setWindowTitle(QStringLiteral("Scelta data di lavoro"));
    setModal(true);
    const store::WorkingContext& c = store::contesto();

    data_ = new EditorData(this);
    data_->setObjectName(QStringLiteral("edDataLavoro"));
    // An invalid working date starts the editor on today.
    data_->setDate(c.DataLavoro.isValid() ? c.DataLavoro : QDate::currentDate());
    anno_ = new QLineEdit(this);
    anno_->setObjectName(QStringLiteral("edAnnoArchivi"));
    // Reads the date just set, so it must follow setDate. With an empty AnnoLavoro, the year is
    // the year of the date shown.
    anno_->setText(c.AnnoLavoro.isEmpty() ? QString::number(data_->date().year()) : c.AnnoLavoro);
    // Wide enough for five digits plus a fixed margin, so a four-digit year fits with room for the
    // frame.
    anno_->setFixedWidth(anno_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    // the caption is shown whole by any window manager
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 160);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Data di lavoro"), data_);
    form->addRow(QStringLiteral("Anno archivi"), anno_);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("btnAnnulla"));
    // With autoDefault off, focusing Annulla does not make it the default, so Enter still goes to
    // OK.
    annulla->setAutoDefault(false);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(pulsanti);

    connect(data_, &EditorData::dateChanged, this, &TfrmScelta::dataCambiata);
    // textEdited fires only on the user's typing, not on setText, so dataCambiata's setText cannot
    // start annoDigitato and loop.
    connect(anno_, &QLineEdit::textEdited, this, &TfrmScelta::annoDigitato);
    connect(ok, &QPushButton::clicked, this, &TfrmScelta::conferma);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);

    if (focusAnno) {
        anno_->setFocus();
        anno_->selectAll();
    } else {
        data_->setFocus();
        data_->selectAll();
    }
}

void TfrmScelta::dataCambiata()
{
    const QString anno = QString::number(data_->date().year());
    // Writing only on a real change keeps the cursor and selection when the year is the same.
    if (anno_->text() != anno)
        anno_->setText(anno);
}

void TfrmScelta::annoDigitato(const QString& testo)
{
    // Shorter or longer text is ignored while typing: "202" waits, and "2024" moves the date.
    if (testo.size() != 4)
        return;
    const auto data = shell::dataPerAnno(testo, QDate::currentDate());
    if (!data) {
        store::showMessage(QStringLiteral("Attenzione!! Inserire un anno valido!"), store::DialogIcon::Warning);
        return;
    }
    // Without the blocker, dateChanged would run dataCambiata and rewrite the year field under the
    // user's cursor.
    const QSignalBlocker block(data_);
    data_->setDate(*data);
}

void TfrmScelta::conferma()
{
    // If the date editor refuses its own text, nothing is confirmed and the dialog stays open.
    if (!data_->conferma())
        return;
    // a bad year, or a year that cannot be opened, keeps the dialog open
    bool confermata = false;
    // store::Abort is swallowed without a message, and any other exception is shown. In both cases
    // confermata stays false.
    try {
        confermata = shell::confermaDataLavoro(data_->date(), anno_->text());
    } catch (const store::Abort&) {
    } catch (const std::exception& e) {
        store::mostraErrore(e);
    }
    if (confermata) {
        accept();
        return;
    }
    // The year comes back selected so it can be typed over.
    anno_->setFocus();
    anno_->selectAll();
}

}  // namespace ui
