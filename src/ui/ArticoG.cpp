/*
 * Lists the articles in a read-only grid whose selection moves the dataset's cursor, with the
 * article count below it. Double click, cambiaVista and Nuovo all hand over to the article window
 * through aperturaArticolo, which does nothing until the main window fills it. The count is redone
 * on each articoliCambiati call and on activation.
 */
#include "ui/ArticoG.h"
#include "ui/ModelloMagazzino.h"

#include "sales/Articoli.h"
#include "store/Dataset.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

std::function<void()>& TfrmArticoG::aperturaArticolo()
{
    // One callback shared by every grid window; callers test it before calling, so nothing opens
    // while it is empty.
    static std::function<void()> apri;
    return apri;
}

TfrmArticoG::TfrmArticoG(sales::Articoli& articoli, QWidget* parent) : TfrmMDIChild(parent), articoli_(articoli)
{
    setObjectName(QStringLiteral("frmArticoG"));
    setWindowTitle(QStringLiteral("Magazzino"));
    store::Dataset& a = articoli_.tabArtico();
    // The grid model reads this dataset, so it is opened here if it is not open yet.
    if (!a.isOpen())
        a.open();
    griglia_ = new QTableView(this);
    griglia_->setObjectName(QStringLiteral("grArticoli"));
    modello_ = new ModelloMagazzino(a, griglia_);
    griglia_->setModel(modello_);
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia_->verticalHeader()->setDefaultSectionSize(griglia_->fontMetrics().height() + 6);
    griglia_->horizontalHeader()->setMinimumHeight(2 * griglia_->fontMetrics().height() + 8);
    connect(griglia_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { apriArticolo(i.row()); });
    connect(griglia_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        store::Dataset& d = articoli_.tabArtico();
        // The cursor is left alone while a record is being edited, and is not moved when it
        // already sits on the row.
        if (i.isValid() && !d.isEditing() && d.recNo() != i.row())
            d.moveTo(i.row());
    });
    ShowPopUpMenuXlsForDataSet(griglia_, a);
    setDatasetPrincipale(&a);
    // With no current grid row, -1 opens the article window without moving the cursor.
    cambiaVista = [this] { apriArticolo(griglia_->currentIndex().isValid() ? griglia_->currentIndex().row() : -1); };

    totale_ = new QLabel(this);
    totale_->setObjectName(QStringLiteral("lblTotale"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(griglia_, 1);
    layout->addWidget(totale_);
    articoli_.articoliCambiati = [this] { aggiornaTotale(); };
    aggiornaTotale();
    // Starts the grid on the record that is already current in the dataset.
    if (a.recNo() >= 0)
        griglia_->setCurrentIndex(modello_->index(a.recNo(), 0));
}

ComandiRecord TfrmArticoG::comandiRecord()
{
    // the grid is read-only: a new article is typed in the article window
    ComandiRecord c = TfrmMDIChild::comandiRecord();
    c.nuovo = [this] {
        // The article window is opened before the append, so the new empty record is typed there.
        if (aperturaArticolo())
            aperturaArticolo()();
        articoli_.tabArtico().append();
    };
    return c;
}

void TfrmArticoG::apriArticolo(int riga)
{
    store::Dataset& a = articoli_.tabArtico();
    // -1, or an edit in progress, keeps the current record.
    if (riga >= 0 && !a.isEditing())
        a.moveTo(riga);
    if (aperturaArticolo())
        aperturaArticolo()();
}

void TfrmArticoG::aggiornaTotale()
{
    totale_->setText(QStringLiteral("Totale articoli presenti: %1").arg(articoli_.Totale()));
}

void TfrmArticoG::attivata()
{
    aggiornaTotale();
    const int r = articoli_.tabArtico().recNo();
    // Keeps the column the user was on, or uses column 0 when no cell is current.
    if (r >= 0)
        griglia_->setCurrentIndex(modello_->index(r, griglia_->currentIndex().isValid() ? griglia_->currentIndex().column() : 0));
}

}  // namespace ui
