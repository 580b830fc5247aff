/*
 * Links the operators logic to three tables (operators, available companies and the selected
 * operator's company accesses) and to a name and password form. A row chosen in a table is passed
 * to the logic through VaiA or moveTo. The datasets' row, reset and state signals flow back
 * through mostraOperatore, mostraStato and segui. The flag sincronizzando_ is set while code moves
 * a view, so the view's own selection signal does not send the row back to the logic. The logic
 * calls back through passwordPulite and focusPassword to clear the password boxes and focus them.
 */
#include "ui/Operatori.h"
#include "ui/Azione.h"
#include "ui/Campi.h"
#include "ui/CampiDati.h"

#include "shell/Operatori.h"
#include "store/Dataset.h"
#include "store/DatasetTableModel.h"
#include "store/TdmGenerale.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {

// "Livello": a spin field from 1 to 3 whose value is posted at once.
class LivelloDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the logic, so the level is posted through ImpostaLivello and not
    // through the table model.
    LivelloDelegate(shell::Operatori& logic, QObject* parent) : QStyledItemDelegate(parent), logic_(logic) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* spin = new QSpinBox(parent);
        spin->setRange(1, 3);
        return spin;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The stored value is read as text and converted to a number. Text that is not a number
        // gives 0, which the spin box clamps to its minimum of 1.
        static_cast<QSpinBox*>(editor)->setValue(index.data(Qt::EditRole).toString().toInt());
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // Row and value are copied into the queued lambda because the editor and the index are
        // gone by the time it runs.
        const int value = static_cast<QSpinBox*>(editor)->value();
        const int row = index.row();
        // posting re-reads the rows: only once the editor has closed
        QMetaObject::invokeMethod(
            parent(), [this, row, value] { esegui([&] { logic_.ImpostaLivello(row, value); }); }, Qt::QueuedConnection);
    }

private:
    shell::Operatori& logic_;
};

// A column that is shown but never edited.
class SolaLetturaDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A null editor means the cell can never open for editing.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

// Sets up a table for single whole-row selection with the row header hidden. With Tab navigation
// off, Tab leaves the table instead of moving between cells.
QTableView* griglia(QWidget* parent, const char* name, store::DatasetTableModel* model)
{
    auto* view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setTabKeyNavigation(false);
    return view;
}

// Maps a field name to a view column by scanning each column's dataset field. It returns -1 when
// no column shows that field.
int colonna(const store::DatasetTableModel& model, const QString& field)
{
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.dataset().fieldAt(model.fieldIndex(c)).name() == field)
            return c;
    return -1;
}

// The view follows the dataset's current row.
void segui(QTableView* view, const store::Dataset& d)
{
    // A dataset row with no matching view row clears the selection. For example, recNo 3 on a
    // 2-row model, or recNo -1, leaves no row selected.
    if (d.recNo() >= 0 && view->model()->rowCount() > d.recNo())
        view->setCurrentIndex(view->model()->index(d.recNo(), 0));
    else
        view->clearSelection();
}

}  // namespace

TfrmOperatori::TfrmOperatori(store::TdmGenerale& dm, QWidget* parent)
    : TfrmMDIChild(parent), logic_(std::make_unique<shell::Operatori>(dm))
{
    setObjectName(QStringLiteral("frmOperatori"));
    setWindowTitle(QStringLiteral("Operatori"));
    store::Dataset& utenti = logic_->utenti();

    // operators
    utentiModel_ = new store::DatasetTableModel(utenti, this);
    // Only the UTENTE column stays visible in the operators list.
    utenti_ = griglia(this, "lvUtenti", utentiModel_);
    utenti_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < utentiModel_->columnCount(); ++c)
        utenti_->setColumnHidden(c, c != colonna(*utentiModel_, QStringLiteral("UTENTE")));
    // See eventFilter: focus entering this list while editing is sent back to the name box.
    utenti_->installEventFilter(this);
    auto* boxUtenti = new QGroupBox(QStringLiteral("Operatori"), this);
    (new QVBoxLayout(boxUtenti))->addWidget(utenti_);

    // operator's data
    nome_ = new QLineEdit(this);
    nome_->setObjectName(QStringLiteral("edNome"));
    nome_->setMaxLength(20);
    nome_->setValidator(new MaiuscoleValidator(nome_));
    password_ = campoPassword(this, "edPassword");
    ripeti_ = campoPassword(this, "edRipeti");
    for (QLineEdit* e : {nome_, password_, ripeti_})
        larghezzaPerTesto(e, 20);
    // operators save by themselves: the row is confirmed here, not by Save
    auto* conferma = new QPushButton(QStringLiteral("C&onferma operatore"), this);
    conferma->setObjectName(QStringLiteral("btnConferma"));
    conferma->setToolTip(QStringLiteral("Registra subito l'operatore e la sua password [Alt+O]"));
    conferma->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* boxDati = new QGroupBox(QStringLiteral("Dati dell'operatore"), this);
    auto* form = new QFormLayout(boxDati);
    form->addRow(QStringLiteral("Nome utente"), nome_);
    form->addRow(QStringLiteral("Password"), password_);
    form->addRow(QStringLiteral("Ripeti password"), ripeti_);
    form->addRow(QString(), conferma);

    // companies
    aziendeModel_ = new store::DatasetTableModel(logic_->aziende(), this);
    aziende_ = griglia(this, "lvAziende", aziendeModel_);
    aziende_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    accessiModel_ = new store::DatasetTableModel(logic_->accessi(), this);
    accessi_ = griglia(this, "grAccessi", accessiModel_);
    // AZIENDA is display-only and LIVELLO is edited through the spin delegate. Other columns keep
    // the table's default editing.
    accessi_->setItemDelegateForColumn(colonna(*accessiModel_, QStringLiteral("AZIENDA")), new SolaLetturaDelegate(this));
    accessi_->setItemDelegateForColumn(colonna(*accessiModel_, QStringLiteral("LIVELLO")),
                                       new LivelloDelegate(*logic_, this));
    auto* aggiungi = new QPushButton(QStringLiteral(">>"), this);
    aggiungi->setObjectName(QStringLiteral("btnAggiungi"));
    aggiungi->setToolTip(QStringLiteral("Aggiunge l'azienda selezionata all'utente [Alt+\u2192]"));
    aggiungi->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    auto* togli = new QPushButton(QStringLiteral("X"), this);
    togli->setObjectName(QStringLiteral("btnTogli"));
    togli->setToolTip(QStringLiteral("Toglie l'azienda selezionato dall'utente [Alt+X]"));
    togli->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    auto* boxAziende = new QGroupBox(QStringLiteral("Associazione con aziende"), this);
    auto* colDisponibili = new QVBoxLayout;
    colDisponibili->addWidget(new QLabel(QStringLiteral("Aziende disponibili"), this));
    colDisponibili->addWidget(aziende_);
    auto* colPulsanti = new QVBoxLayout;
    colPulsanti->addStretch();
    colPulsanti->addWidget(aggiungi);
    colPulsanti->addWidget(togli);
    colPulsanti->addStretch();
    auto* colAssegnate = new QVBoxLayout;
    colAssegnate->addWidget(new QLabel(QStringLiteral("Aziende assegnate all'utente"), this));
    colAssegnate->addWidget(accessi_);
    auto* rigaAziende = new QHBoxLayout(boxAziende);
    rigaAziende->addLayout(colDisponibili);
    rigaAziende->addLayout(colPulsanti);
    rigaAziende->addLayout(colAssegnate);

    auto* destra = new QVBoxLayout;
    destra->addWidget(boxDati);
    destra->addWidget(boxAziende, 1);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(boxUtenti);
    corpo->addLayout(destra, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(corpo, 1);
    setDatasetPrincipale(&utenti);

    // The logic calls these to empty both password boxes and to move focus to the first one.
    logic_->passwordPulite = [this] {
        password_->clear();
        ripeti_->clear();
    };
    logic_->focusPassword = [this] { password_->setFocus(); };

    // A row change and a full reset both refresh the selected row and the name box, and a state
    // change refreshes the name box's editability.
    connect(&utenti, &store::Dataset::currentRowChanged, this, [this] { mostraOperatore(); });
    connect(&utenti, &store::Dataset::rowsReset, this, [this] { mostraOperatore(); });
    connect(&utenti, &store::Dataset::stateChanged, this, [this] { mostraStato(); });
    connect(utenti_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // When mostraOperatore is moving the view the change is ignored. If VaiA fails,
                // the view and the name are set back to the dataset's row and focus returns to the
                // name.
                if (sincronizzando_ || !current.isValid())
                    return;
                if (!esegui([&] { logic_->VaiA(current.row()); })) {
                    mostraOperatore();
                    nome_->setFocus();
                }
            });
    connect(aziende_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // This handler has no sincronizzando_ check, because nothing in this window moves
                // the companies view from its dataset.
                if (current.isValid())
                    esegui([&] { logic_->aziende().moveTo(current.row()); });
            });
    connect(accessi_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!sincronizzando_ && current.isValid())
                    esegui([&] { logic_->accessi().moveTo(current.row()); });
            });
    // textEdited fires only on typing, not on setText. The name is written to UTENTE only while a
    // new operator is being inserted.
    connect(nome_, &QLineEdit::textEdited, this, [this](const QString& text) {
        store::Dataset& t = logic_->utenti();
        if (t.state() == store::DatasetState::Insert)
            esegui([&] { t.field(QStringLiteral("UTENTE")).setValue(text); });
    });
    // Both boxes go to the same slot, which always sends the two texts together.
    connect(password_, &QLineEdit::textEdited, this, &TfrmOperatori::password);
    connect(ripeti_, &QLineEdit::textEdited, this, &TfrmOperatori::password);
    // the operator being typed is confirmed first: an access needs its row
    connect(conferma, &QPushButton::clicked, this, [this] { esegui([&] { logic_->Salva(); }); });
    // Both calls run inside one esegui call, so AggiungiAzienda runs only after Salva has
    // returned.
    connect(aggiungi, &QPushButton::clicked, this, [this] {
        esegui([&] {
            logic_->Salva();
            logic_->AggiungiAzienda();
        });
    });
    connect(togli, &QPushButton::clicked, this, [this] {
        esegui([&] {
            logic_->Salva();
            logic_->TogliAzienda();
        });
    });
    // Tab goes through the form, then the companies list, the two buttons and the accesses table.
    setTabOrder(nome_, password_);
    setTabOrder(password_, ripeti_);
    setTabOrder(ripeti_, conferma);
    setTabOrder(conferma, aziende_);
    setTabOrder(aziende_, aggiungi);
    setTabOrder(aggiungi, togli);
    setTabOrder(togli, accessi_);
    // Follows the accesses dataset's current row in its view. The flag stops the view's selection
    // handler from calling moveTo again.
    connect(&logic_->accessi(), &store::Dataset::currentRowChanged, this, [this] {
        sincronizzando_ = true;
        segui(accessi_, logic_->accessi());
        sincronizzando_ = false;
    });
    // Shows the initial row and name-box state, because the signals above fire only on later
    // changes.
    mostraOperatore();
    mostraStato();
}

TfrmOperatori::~TfrmOperatori() = default;

ComandiRecord TfrmOperatori::comandiRecord()
{
    // Starts from a default ComandiRecord, not the base window's, so only these four commands are
    // set here.
    ComandiRecord c;
    c.nuovo = [this] { logic_->Nuovo(); };
    c.salva = [this] { logic_->Salva(); };
    c.annulla = [this] { logic_->Annulla(); };
    c.cancella = [this] {
        // A row still being inserted is cancelled without asking. A saved operator is deleted only
        // after a Yes to the question, which defaults to No.
        if (logic_->utenti().state() == store::DatasetState::Insert
            || store::askYesNo(QStringLiteral("Cancellare l'utente ") + nome_->text() + QStringLiteral("?"), {},
                               store::DialogIcon::Question, store::DialogButton::No))
            logic_->Cancella();
    };
    return c;
}

void TfrmOperatori::vaiA(int riga)
{
    // Rows outside 0..recordCount-1 are ignored.
    if (riga >= 0 && riga < logic_->utenti().recordCount())
        logic_->VaiA(riga);
}

bool TfrmOperatori::puoChiudere() { return logic_->PuoChiudere(); }

void TfrmOperatori::mostraOperatore()
{
    store::Dataset& t = logic_->utenti();
    sincronizzando_ = true;
    segui(utenti_, t);
    sincronizzando_ = false;
    // A closed or empty dataset leaves the name box empty.
    nome_->setText(t.isOpen() && !t.isEmpty() ? t.field(QStringLiteral("UTENTE")).asString() : QString());
}

void TfrmOperatori::mostraStato()
{
    const bool inserting = logic_->utenti().state() == store::DatasetState::Insert;
    nome_->setReadOnly(!inserting);
    // On entering Insert the box shows the new row's UTENTE, which may already hold a value, and
    // takes focus.
    if (inserting) {
        nome_->setText(logic_->utenti().field(QStringLiteral("UTENTE")).asString());
        nome_->setFocus();
    }
}

// Every keystroke in either box sends both current texts to PasswordDigitata.
void TfrmOperatori::password()
{
    esegui([&] { logic_->PasswordDigitata(password_->text(), ripeti_->text()); });
}

bool TfrmOperatori::eventFilter(QObject* watched, QEvent* event)
{
    // entering the operator list while editing goes back to the name
    if (watched == utenti_ && event->type() == QEvent::FocusIn && logic_->utenti().isEditing()) {
        nome_->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ui
