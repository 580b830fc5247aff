/*
 * Implements the shared lookup list dialog and the presenter that lookups use to show it. A
 * store::ListQuery holds the rows and the search state: the dialog reloads the grid from it after
 * every search, column switch or ordering, and on a choice writes the chosen code and description
 * into the store::ListParameters it was given. The presenter runs the dialog modally and maps its
 * exec() result onto store::ListOutcome. cercaInLista builds the parameters and the query from a
 * field's lookup, shows the list and then moves the field's dataset to the chosen code.
 */
#include "ui/Lista.h"
#include "ui/RicercaDaGriglia.h"
#include "ui/Azione.h"
#include "ui/Main.h"

#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Field.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ui {

namespace {

using Column = store::ListQuery::Column;

// Text of the search-column button: any column other than Codice shows as "Descrizione".
QString nomeColonna(Column c) { return c == Column::Codice ? QStringLiteral("Codice") : QStringLiteral("Descrizione"); }

QPushButton* pulsante(const QString& testo, const char* name, QWidget* parent, const QString& hint = {})
{
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(QLatin1String(name));
    // With autoDefault off, a focused button does not become the dialog's default, so Enter in the
    // grid is left to eventFilter rather than pressing a button.
    b->setAutoDefault(false);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

class PresentatoreLista : public store::ListPresenter {
public:
    store::ListOutcome show(store::ListParameters& params, store::ListQuery& query) override
    {
        // The list is parented to the topmost open modal window, so it stacks over it; the main
        // window is used only when no modal window is open.
        QWidget* parent = QApplication::activeModalWidget();
        if (!parent)
            parent = frmMain();
        TfrmListaDlg lista(params, query, parent);
        switch (lista.exec()) {
        case TfrmListaDlg::Scelto: return store::ListOutcome::Chosen;
        case TfrmListaDlg::NuovoRecord: return store::ListOutcome::NewRecord;
        // Rejected (from Annulla or Escape) and any other result count as cancelled.
        default: return store::ListOutcome::Cancelled;
        }
    }
};

}  // namespace

std::unique_ptr<store::ListPresenter> creaPresentatoreLista() { return std::make_unique<PresentatoreLista>(); }

TfrmListaDlg::TfrmListaDlg(store::ListParameters& params, store::ListQuery& query, QWidget* parent)
    : QDialog(parent), params_(params), query_(query)
{
    setObjectName(QStringLiteral("frmListaDlg"));
    setWindowTitle(QStringLiteral("Lista"));
    setModal(true);
    // Both chosen fields start empty, so a cancelled list leaves no earlier choice in the
    // parameters.
    params_.chosenCode.clear();
    params_.chosenDesc.clear();

    ricerca_ = new QLineEdit(this);
    ricerca_->setObjectName(QStringLiteral("edRicerca"));
    colonna_ = pulsante(QString(), "btnColonnaRicerca", this, QStringLiteral("[F6] Inverti ricerca su codice o descrizione"));
    auto* percento = pulsante(QStringLiteral("%"), "btnPercento", this,
                              QStringLiteral("Attiva disattiva ricerca testo in mezzo al campo"));
    percento->setFixedWidth(32);

    griglia_ = nuovaGrigliaLista(this, this, QStringLiteral("CODICE"), QStringLiteral("DESCRIZIONE"));

    auto* perCodice = pulsante(QStringLiteral("Codice"), "btnCodice", this, QStringLiteral("Ordina per codice"));
    auto* perDescrizione =
        pulsante(QStringLiteral("Descrizione"), "btnDescrizione", this, QStringLiteral("Ordina per descrizione"));
    nuovo_ = pulsante(QStringLiteral("Nuovo"), "btnNuovo", this);
    // The button is enabled only when the field has a new-record command. nuovo() checks again,
    // because Ctrl+Insert reaches it even while the button is disabled.
    nuovo_->setEnabled(!params_.newRecordCommand.isEmpty());
    auto* ok = pulsante(QStringLiteral("OK"), "btnOK", this);
    auto* annulla = pulsante(QStringLiteral("Annulla"), "btnAnnulla", this);

    auto* cercaRiga = new QHBoxLayout;
    auto* etichetta = new QLabel(params_.displayLabel.isEmpty() ? QStringLiteral("Ricerca") : params_.displayLabel, this);
    cercaRiga->addWidget(etichetta);
    cercaRiga->addWidget(ricerca_, 1);
    cercaRiga->addWidget(colonna_);
    cercaRiga->addWidget(percento);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(new QLabel(QStringLiteral("Ordina per:"), this));
    pulsanti->addWidget(perCodice);
    pulsanti->addWidget(perDescrizione);
    pulsanti->addStretch();
    pulsanti->addWidget(nuovo_);
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(cercaRiga);
    layout->addWidget(griglia_, 1);
    layout->addLayout(pulsanti);
    resize(560, 420);

    // Every edit of the search box reruns the search, including the one percento() makes.
    connect(ricerca_, &QLineEdit::textChanged, this, &TfrmListaDlg::cerca);
    connect(colonna_, &QPushButton::clicked, this, &TfrmListaDlg::invertiRicerca);
    connect(percento, &QPushButton::clicked, this, &TfrmListaDlg::percento);
    connect(perCodice, &QPushButton::clicked, this, [this] { ordina(Column::Codice); });
    connect(perDescrizione, &QPushButton::clicked, this, [this] { ordina(Column::Descrizione); });
    connect(nuovo_, &QPushButton::clicked, this, &TfrmListaDlg::nuovo);
    connect(ok, &QPushButton::clicked, this, &TfrmListaDlg::scegli);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    // scegli reads the grid's current row, which the double click has already set.
    connect(griglia_, &QTableWidget::cellDoubleClicked, this, &TfrmListaDlg::scegli);
    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(f6, &QShortcut::activated, this, &TfrmListaDlg::invertiRicerca);

    // the rows of the search the lookup already made
    {
        // Signals are blocked so that showing the lookup's text does not fire cerca and rerun the
        // query. The first rows shown are the ones the query already holds.
        const QSignalBlocker block(ricerca_);
        ricerca_->setText(query_.searchText());
    }
    aggiornaColonnaRicerca();
    mostraRighe();
    griglia_->setFocus();
}

void TfrmListaDlg::cerca()
{
    // The search keeps the query's current column; only the text changes.
    esegui([&] { query_.search(ricerca_->text(), query_.searchColumn()); });
    mostraRighe();
}

void TfrmListaDlg::mostraRighe()
{
    const auto& righe = query_.rows();
    // The grid is rebuilt from the query's rows each time. setRowCount drops surplus rows, and
    // setItem replaces the old item of a cell.
    griglia_->setRowCount(int(righe.size()));
    for (int r = 0; r < int(righe.size()); ++r) {
        griglia_->setItem(r, 0, new QTableWidgetItem(righe[size_t(r)].codice));
        griglia_->setItem(r, 1, new QTableWidgetItem(righe[size_t(r)].descrizione));
    }
    // Making the first row current lets Enter or OK choose it straight away. An empty result
    // leaves no current row, and scegli then does nothing.
    if (!righe.empty())
        griglia_->setCurrentCell(0, 0);
}

void TfrmListaDlg::aggiornaColonnaRicerca() { colonna_->setText(nomeColonna(query_.searchColumn())); }

void TfrmListaDlg::invertiRicerca()
{
    // Example: with the text "12" searched on Codice, F6 switches to Descrizione, and cerca
    // repeats the search for "12" there.
    query_.setSearchColumn(query_.searchColumn() == Column::Codice ? Column::Descrizione : Column::Codice);
    aggiornaColonnaRicerca();
    cerca();
}

void TfrmListaDlg::ordina(Column column)
{
    esegui([&] { query_.orderBy(column); });
    // The button is re-read from the query after ordering, so it shows whatever search column the
    // query now has.
    aggiornaColonnaRicerca();
    mostraRighe();
}

void TfrmListaDlg::percento()
{
    const QString t = ricerca_->text();
    // Toggles a single leading "%": "abc" becomes "%abc" and "%abc" becomes "abc". The textChanged
    // signal then reruns the search.
    ricerca_->setText(t.startsWith(QLatin1Char('%')) ? t.mid(1) : QLatin1Char('%') + t);
}

void TfrmListaDlg::scegli()
{
    const int r = griglia_->currentRow();
    const auto& righe = query_.rows();
    // A row of -1 (no current row) or one past the query's rows chooses nothing and leaves the
    // dialog open.
    if (r < 0 || r >= int(righe.size()))
        return;
    params_.chosenCode = righe[size_t(r)].codice;
    params_.chosenDesc = righe[size_t(r)].descrizione;
    done(Scelto);
}

void TfrmListaDlg::nuovo()
{
    // A warning is shown and the dialog stays open when the field has no new-record command.
    if (params_.newRecordCommand.isEmpty()) {
        store::showMessage(QStringLiteral("Inserimento di un nuovo record non previsto!"), store::DialogIcon::Warning);
        return;
    }
    done(NuovoRecord);
}

bool TfrmListaDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != griglia_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Shift is masked out, so Ctrl+Shift+Insert also counts as Ctrl+Insert, while Ctrl+Alt+Insert
    // does not.
    const auto mods = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (key->key() == Qt::Key_Insert && mods == Qt::ControlModifier) {
        nuovo();
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        scegli();
        // The key is consumed so the grid does not also act on Enter.
        return true;
    }
    // Keys that scriviInRicerca takes are consumed; all other keys reach the grid as usual.
    if (scriviInRicerca(*key, *ricerca_))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool cercaInLista(store::Field& field)
{
    const store::LookupInfo* info = field.lookup();
    store::Dataset& ds = field.dataset();
    // The lookup must name both a key column and a result column, or the list cannot be shown.
    if (!info || info->keyColumn.isEmpty() || info->resultColumn.isEmpty()) {
        store::showMessage(QStringLiteral("La lista valori non è stata definita correttamente in fase di programmazione!"),
                           store::DialogIcon::Error);
        return false;
    }
    // The dataset's own table is used, and the lookup's table only when the dataset has no table
    // name.
    const QString tabella = ds.tableName().isEmpty() ? info->table : ds.tableName();
    store::ListParameters p;
    p.codeColumn = info->keyColumn;
    p.descColumn = info->resultColumn;
    p.table = tabella;
    p.displayLabel = field.displayLabel();
    store::ListQuery q(ds.transaction(), tabella, info->keyColumn, info->resultColumn);
    // The query first loads all rows (empty text, code column). If that fails, false is returned
    // before any dialog opens.
    if (!q.search({}, Column::Codice))
        return false;
    PresentatoreLista lista;
    // Nuovo and Annulla both end here with false, because only Chosen goes on to locate.
    if (lista.show(p, q) != store::ListOutcome::Chosen)
        return false;
    // The result is whether the dataset found a row with the chosen code in the key column.
    return ds.locate(info->keyColumn, store::SqlValue(p.chosenCode));
}

}  // namespace ui
