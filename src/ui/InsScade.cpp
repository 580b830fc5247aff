/*
 * A modal dialog that shows an invoice's data and up to four due dates with their amounts, first
 * filled from a proposed Scelta. Editing the second to fourth dates recomputes every amount
 * through Dialogo::ricalcola on a copy of the stored choice and the invoice total. Confirming
 * reads each field into a new Scelta, checks the dates, the amounts and the first date, stores it
 * in scelta_ and accepts. DialogoNuoveScadenzeQt runs the dialog over the active window and
 * returns that choice, or nullopt when it is cancelled.
 */
#include "ui/InsScade.h"
#include "ui/EditorData.h"

#include "schedules/TipoScadenze.h"
#include "shell/Elenchi.h"
#include "store/Dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace ui {

using store::Money;

namespace {

// ",0.00;-,0.00": thousands and two decimals.
QString testoImporto(Money m) { return m.toItalian(2, true); }

// NoFocus keeps these fields out of the Tab order, so Tab moves only through fields that can be
// edited.
QLineEdit* solaLettura(const QString& testo, QWidget* parent)
{
    auto* e = new QLineEdit(testo, parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QHBoxLayout* coppia(QWidget* a, QWidget* b)
{
    auto* riga = new QHBoxLayout;
    riga->addWidget(a);
    // The second widget takes the spare width, and the first keeps its natural size.
    riga->addWidget(b, 1);
    return riga;
}

}  // namespace

TfrmInsScade::TfrmInsScade(bool clienti, const Dialogo::Fattura& fattura, const Dialogo::Scelta& proposta,
                           QWidget* parent)
    : QDialog(parent), totale_(fattura.totale), scelta_(proposta)
{
    setObjectName(clienti ? QStringLiteral("frmInsAScade") : QStringLiteral("frmInsPScade"));
    setWindowTitle(clienti ? QStringLiteral("Scadenze cliente") : QStringLiteral("Scadenze fornitore"));
    setModal(true);

    auto* inserisci = new QPushButton(QStringLiteral("Inserisci scadenze"), this);
    inserisci->setObjectName(QStringLiteral("btnInserisci"));
    // Enter confirms. Because Annulla is not auto-default, having the focus on it does not make
    // Enter cancel.
    inserisci->setDefault(true);
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("btnAnnulla"));
    annulla->setAutoDefault(false);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(inserisci);
    pulsanti->addWidget(annulla);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(datiFattura(clienti, fattura));
    layout->addWidget(datiScadenza());
    layout->addLayout(pulsanti);

    connect(inserisci, &QPushButton::clicked, this, &TfrmInsScade::conferma);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    // F10 runs the same conferma as the button, with the same checks.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, &TfrmInsScade::conferma);

    // mostra blocks the date signals, so the proposed amounts appear as given and are not
    // recomputed before the operator changes anything.
    mostra(proposta);
    date_[0]->setFocus();
    // Selecting the text lets the first keystroke replace the proposed date.
    date_[0]->selectAll();
}

QWidget* TfrmInsScade::datiFattura(bool clienti, const Dialogo::Fattura& fattura)
{
    auto* gruppo = new QGroupBox(QStringLiteral(" Dati della fattura "), this);
    auto* form = new QFormLayout(gruppo);
    auto* conto = solaLettura(fattura.conto, gruppo);
    conto->setObjectName(QStringLiteral("edConto"));
    form->addRow(clienti ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"),
                 coppia(conto, solaLettura(fattura.descrizioneConto, gruppo)));
    form->addRow(QStringLiteral("Numero e data fattura"),
                 coppia(solaLettura(fattura.numero, gruppo),
                        solaLettura(fattura.data.toString(QStringLiteral("dd/MM/yyyy")), gruppo)));
    auto* totale = solaLettura(testoImporto(fattura.totale), gruppo);
    totale->setObjectName(QStringLiteral("edTotale"));
    totale->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Totale fattura"), totale);
    return gruppo;
}

QWidget* TfrmInsScade::datiScadenza()
{
    auto* gruppo = new QGroupBox(QStringLiteral(" Dati della scadenza "), this);
    auto* form = new QFormLayout(gruppo);
    // One row for each slot of date_, so four rows.
    for (size_t i = 0; i < date_.size(); ++i) {
        date_[i] = new EditorData(gruppo, true);
        date_[i]->setObjectName(QStringLiteral("edData%1").arg(i + 1));
        importi_[i] = new QLineEdit(gruppo);
        importi_[i]->setObjectName(QStringLiteral("edImporto%1").arg(i + 1));
        importi_[i]->setAlignment(Qt::AlignRight);
        form->addRow(QStringLiteral("%1a. scadenza: data e importo").arg(i + 1), coppia(date_[i], importi_[i]));
        // The first date gets no handlers: changing it leaves the amounts as they are.
        if (i == 0)
            continue;
        // the amounts follow a date that is emptied or typed whole
        connect(date_[i], &QLineEdit::textEdited, this, [this, i](const QString& testo) {
            // textEdited fires on each keystroke. Recalculation waits for an empty field or one
            // ten characters long, and then only when conferma accepts the text.
            if ((testo.isEmpty() || testo.size() == 10) && date_[i]->conferma())
                CalcolaRate();
        });
        connect(date_[i], &EditorData::dateChanged, this, [this] { CalcolaRate(); });
    }
    effetto_ = new QComboBox(gruppo);
    effetto_->setObjectName(QStringLiteral("cbTipoEffetto"));
    for (const shell::Voce& v : shell::vociDominio(QStringLiteral("TIPO_EFF")))
        effetto_->addItem(v.descrizione.isEmpty() ? v.codice : v.descrizione, v.codice.toInt());
    form->addRow(QStringLiteral("Tipo effetto"), effetto_);
    return gruppo;
}

void TfrmInsScade::mostra(const Dialogo::Scelta& s)
{
    for (size_t i = 0; i < date_.size(); ++i) {
        // Without the blocker, setDate would emit dateChanged and run CalcolaRate in the middle of
        // filling the fields.
        const QSignalBlocker blocco(date_[i]);
        date_[i]->setDate(s.rate[i].data);
        importi_[i]->setText(testoImporto(s.rate[i].importo));
    }
    const int voce = effetto_->findData(s.tipoEffetto);
    // An unknown tipoEffetto leaves the combo on whatever entry it already shows, the first one
    // after it is filled.
    if (voce >= 0)
        effetto_->setCurrentIndex(voce);
}

void TfrmInsScade::CalcolaRate()
{
    // Starts from the stored choice, and only the dates are taken from the screen. Every amount
    // field is then overwritten with what ricalcola puts in the copy, so amounts typed by hand are
    // lost.
    Dialogo::Scelta s = scelta_;
    for (size_t i = 0; i < date_.size(); ++i)
        s.rate[i].data = date_[i]->date();
    Dialogo::ricalcola(s, totale_);
    for (size_t i = 0; i < importi_.size(); ++i)
        importi_[i]->setText(testoImporto(s.rate[i].importo));
}

void TfrmInsScade::conferma()
{
    // A new Scelta, so a cancelled or refused dialog leaves scelta_ as it was.
    Dialogo::Scelta s;
    for (size_t i = 0; i < date_.size(); ++i) {
        // A date that conferma refuses stops here, and the dialog stays open.
        if (!date_[i]->conferma())
            return;
        s.rate[i].data = date_[i]->date();
        try {
            const QString testo = importi_[i]->text().trimmed();
            // An empty field becomes a default Money. Money::parse throwing means text that cannot
            // be read, and the focus goes back to that field.
            s.rate[i].importo = testo.isEmpty() ? Money() : Money::parse(testo);
        } catch (const std::exception&) {
            store::showMessage(QStringLiteral("Attenzione! Importo non valido!"), store::DialogIcon::Warning);
            importi_[i]->setFocus();
            importi_[i]->selectAll();
            return;
        }
    }
    // a due date without a date would never show in a list by date
    if (!s.rate[0].data.isValid()) {
        store::showMessage(QStringLiteral("Attenzione! Inserire la data della 1a. scadenza!"), store::DialogIcon::Warning);
        date_[0]->setFocus();
        return;
    }
    s.tipoEffetto = effetto_->currentData().toInt();
    // scelta_ changes only here, just before accept.
    scelta_ = s;
    accept();
}

std::optional<schedules::DialogoNuoveScadenze::Scelta>
DialogoNuoveScadenzeQt::chiedi(const schedules::TipoScadenze& tipo, const Fattura& fattura, const Scelta& proposta)
{
    // The dialog lives on the stack and exec blocks until it closes, so the choice is copied out
    // before it is destroyed.
    TfrmInsScade dialogo(tipo.clienti, fattura, proposta, QApplication::activeWindow());
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogo.scelta();
}

}  // namespace ui
