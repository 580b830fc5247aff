/*
 * Builds the read-only entries list over the journal's tabMovgen dataset. It shows only the fields
 * in kColonne, with their captions, and paints the two causale columns through delegates. A header
 * click on a filterable column builds a value menu from the shown cell texts; the choices are kept
 * per field and applied by hiding rows, again after each model reset. Activation and deactivation
 * of the sub-window switch repainting and record following on and off, and opening an entry hands
 * its ID to the entry window.
 */
#include "ui/MovgenG.h"

#include "ui/Griglie.h"
#include "ui/Main.h"
#include "ui/MovgenCausale.h"
#include "ui/Movgen.h"

#include "accounting/PrimaNota.h"
#include "store/Dataset.h"
#include "store/DatasetTableModel.h"
#include "store/Field.h"
#include "store/TransactionPolicy.h"

#include <QHeaderView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QVBoxLayout>
#include <set>

namespace ui {

namespace {

// filtro: whether a header click on this column offers the value menu.
struct ColonnaElenco {
    const char* campo;
    const char* etichetta;
    bool filtro;
};
const ColonnaElenco kColonne[] = {
    {"NUM_REG", "Num reg.", false}, {"DATA_REG", "Data reg.", true}, {"CAUSALE", "C.", true},
    {"REG_IVA", "R", true},         {"NUM_PROT", "Prot.", false},    {"NUM_DOC", "Nr. doc.", false},
    {"DATA_DOC", "Data doc.", true}, {"DES_OPER", "Descrizione", false}, {"DARE", "Importo", false},
    {"CAUSALE_DESC", "Des. causale", true}, {"CAUSALE_TIPO", "Tipo caus.", true},
};


// Case-insensitive lookup by field name; null means the column is hidden and not filterable.
const ColonnaElenco* colonnaElenco(const QString& campo)
{
    for (const ColonnaElenco& c : kColonne)
        if (campo.compare(QLatin1String(c.campo), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

}  // namespace

TfrmMovgenG::TfrmMovgenG(accounting::PrimaNota& primaNota, QWidget* parent)
    : TfrmMDIChild(parent), primaNota_(primaNota)
{
    setObjectName(QStringLiteral("frmMovgenG"));
    setWindowTitle(QStringLiteral("Elenco Prima Nota"));
    elenco_ = new GrigliaDataset(primaNota_.tabMovgen(), this, "grMovgen");
    elenco_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    elenco_->setAlternatingRowColors(true);
    elenco_->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: #e0f0ff; }"));
    store::Dataset& g = primaNota_.tabMovgen();
    const int codice = elenco_->colonna(QStringLiteral("CAUSALE"));
    for (auto [campo, dato] : {std::pair{"CAUSALE_DESC", DelegatoCausale::Dato::Descrizione},
                               std::pair{"CAUSALE_TIPO", DelegatoCausale::Dato::Tipo}}) {
        auto* d = new DelegatoCausale(dato, codice, elenco_);
        delegatiCausale_.push_back(d);
        elenco_->setItemDelegateForColumn(elenco_->colonna(QLatin1String(campo)), d);
    }
    mostraColonne();
    // the list moves the entry the entry window shows: nothing may be
    // pending, as the navigator asks
    elenco_->primaDiSpostare = [] { return store::politica().CanClose(); };
    connect(elenco_, &QTableView::doubleClicked, this, [this] { apriRegistrazione(); });
    connect(elenco_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { menuFiltro(c); });
    // Queued: the causali reload, the columns and the filters run on a later turn of the event
    // loop, after the reset's direct handlers.
    connect(&g, &store::Dataset::rowsReset, this, [this] { applicaFiltri(); }, Qt::QueuedConnection);
    cambiaVista = [this] { apriRegistrazione(); };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(elenco_);
    collegata_ = true;
}

store::Dataset* TfrmMovgenG::datasetPrincipale() const { return &primaNota_.tabMovgen(); }

void TfrmMovgenG::attivata()
{
    // While the filter menu is open, an activation only clears the flag and changes nothing else.
    if (filtroAperto_) {
        filtroAperto_ = false;
        return;
    }
    // The sub-window's state signal is connected once; losing the active state calls disattivata.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !segueSottofinestra_) {
        segueSottofinestra_ = true;
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates ora) {
            if (!(ora & Qt::WindowActive))
                disattivata();
        });
    }
    collegata_ = true;
    elenco_->setUpdatesEnabled(true);
    store::Dataset& g = primaNota_.tabMovgen();
    // The current row follows the dataset's record only when that record is within the model's
    // rows, keeping the current column (0 when there is none).
    if (g.recNo() >= 0 && g.recNo() < elenco_->model()->rowCount())
        elenco_->setCurrentIndex(elenco_->model()->index(g.recNo(), std::max(0, elenco_->currentIndex().column())));
    cambiaVista = [this] { apriRegistrazione(); };
}

void TfrmMovgenG::disattivata()
{
    if (filtroAperto_)
        return;
    collegata_ = false;
    elenco_->setUpdatesEnabled(false);
}

bool TfrmMovgenG::legata() const { return collegata_; }

void TfrmMovgenG::menuFiltro(int colonna)
{
    store::Dataset& g = primaNota_.tabMovgen();
    const QString campo = g.fieldAt(elenco_->modello()->fieldIndex(colonna)).name();
    const ColonnaElenco* c = colonnaElenco(campo);
    if (!c || !c->filtro)
        return;
    std::set<QString> valori;
    // Values are the shown texts, made unique and sorted by std::set. An empty text is listed as
    // "(Vuoti)" and stored as a single space, because empty data means "(Tutti)". Example: texts
    // "A", "", "A" give the items (Tutti), (Vuoti), A.
    for (int r = 0; r < elenco_->model()->rowCount(); ++r)
        valori.insert(testoCella(r, colonna));
    QMenu menu(this);
    menu.addAction(QStringLiteral("(Tutti)"))->setData(QString());
    for (const QString& v : valori)
        menu.addAction(v.isEmpty() ? QStringLiteral("(Vuoti)") : v)->setData(v.isEmpty() ? QStringLiteral(" ") : v);
    filtroAperto_ = true;
    QAction* scelta = menu.exec(elenco_->horizontalHeader()->mapToGlobal(
        QPoint(elenco_->horizontalHeader()->sectionViewportPosition(colonna), elenco_->horizontalHeader()->height())));
    filtroAperto_ = false;
    if (scelta)
        filtraColonna(campo, scelta->data().toString());
}

void TfrmMovgenG::filtraColonna(const QString& campo, const QString& valore)
{
    // An empty value drops the field's filter; any other value replaces it.
    if (valore.isEmpty())
        filtri_.erase(campo);
    else
        filtri_[campo] = valore;
    applicaFiltri();
}

// A reset of the model shows every column again.
void TfrmMovgenG::mostraColonne()
{
    store::Dataset& g = primaNota_.tabMovgen();
    for (int c = 0; c < elenco_->model()->columnCount(); ++c) {
        store::Field& f = g.fieldAt(elenco_->modello()->fieldIndex(c));
        const ColonnaElenco* colonna = colonnaElenco(f.name());
        elenco_->setColumnHidden(c, !colonna);
        if (colonna)
            f.setDisplayLabel(QString::fromUtf8(colonna->etichetta));
    }
}

QString TfrmMovgenG::testoCella(int riga, int colonna) const
{
    const QModelIndex cella = elenco_->model()->index(riga, colonna);
    // Causale columns return the delegate's text, the same text the cell paints, so filters match
    // what the user sees.
    if (auto* d = dynamic_cast<DelegatoCausale*>(elenco_->itemDelegateForColumn(colonna)))
        return d->testo(cella);
    return cella.data().toString();
}

void TfrmMovgenG::applicaFiltri()
{
    // The causali are read again first, so the delegate texts compared below are current.
    for (DelegatoCausale* d : delegatiCausale_)
        d->ricarica();
    mostraColonne();
    for (int r = 0; r < elenco_->model()->rowCount(); ++r) {
        bool mostra = true;
        for (const auto& [campo, valore] : filtri_) {
            const QString testo = testoCella(r, elenco_->colonna(campo));
            // A row stays visible only if every filtered field matches; a single space matches
            // only an empty cell.
            mostra = mostra && (valore == QLatin1String(" ") ? testo.isEmpty() : testo == valore);
        }
        elenco_->setRowHidden(r, !mostra);
    }
}

void TfrmMovgenG::apriRegistrazione()
{
    store::Dataset& g = primaNota_.tabMovgen();
    // Nothing happens on an empty list, without the main window, or when the transaction policy
    // refuses to close pending work.
    if (g.isEmpty() || !frmMain() || !store::politica().CanClose())
        return;
    // The ID of the dataset's current record is read before the entry window is opened, then
    // handed to it.
    const int64_t id = g.field(QStringLiteral("ID")).asInteger();
    frmMain()->apriFinestra(QStringLiteral("frmMovgen"));
    if (auto* w = qobject_cast<TfrmMovgen*>(frmMain()->GetMDIForm(QStringLiteral("frmMovgen"))))
        w->RegistrazioneDaAprire(id);
}

}  // namespace ui
