/*
 * Shows the product-sector table of articoli in an editable GrigliaDataset, with three columns
 * renamed and up to five others hidden. The window filters the grid's keys so Esc never reaches
 * the grid. F3 on the contra-account column opens the account chooser, and the "new" command
 * appends a grid row.
 */
#include "ui/Settori.h"
#include "ui/Griglie.h"

#include "accounting/ListaPConti.h"
#include "sales/Articoli.h"
#include "store/Dataset.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace ui {

TfrmSettori::TfrmSettori(sales::Articoli& articoli, QWidget* parent) : TfrmMDIChild(parent)
{
    setObjectName(QStringLiteral("frmSettori"));
    setWindowTitle(QStringLiteral("Settori merceologici"));
    store::Dataset& s = articoli.tabSettori();
    // field is used for columns the table must have. findField below is used for ones that may be
    // absent, and a missing one is simply skipped.
    s.field(QStringLiteral("CODICE")).setDisplayLabel(QStringLiteral("Settore"));
    s.field(QStringLiteral("DESC")).setDisplayLabel(QStringLiteral("Descrizione"));
    s.field(QStringLiteral("CONT_PAR")).setDisplayLabel(QStringLiteral("Contropartita"));
    // columns no rule reads keep what the database holds, unseen
    for (const char* nascosto : {"PROVV", "REP", "RICMIN", "FAM", "AGGIUNTA"})
        if (store::Field* f = s.findField(QLatin1String(nascosto)))
            f->setVisible(false);
    griglia_ = new GrigliaDataset(s, this, "grSettori");
    griglia_->setColumnWidth(griglia_->colonna(QStringLiteral("DESC")), 200);
    // This filter is what lets eventFilter swallow Esc before the grid sees it.
    griglia_->installEventFilter(this);
    ShowPopUpMenuXlsForDataSet(griglia_, s);
    setDatasetPrincipale(&s);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(griglia_, 1);
}

bool TfrmSettori::eventFilter(QObject* watched, QEvent* event)
{
    // Esc in a cell editor closes the editor (the editor has the key);
    // reaching the grid it would drop the row, which it must not
    if (watched == griglia_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return true;
    return TfrmMDIChild::eventFilter(watched, event);
}

bool TfrmSettori::tasto(QKeyEvent* event, QWidget* ricevente)
{
    // F3 is taken only when the current column is CONT_PAR and the key comes from the grid itself
    // or from an editor inside it.
    if (event->key() == Qt::Key_F3 && griglia_->currentIndex().column() == griglia_->colonna(QStringLiteral("CONT_PAR"))
        && (ricevente == griglia_ || griglia_->isAncestorOf(ricevente))) {
        store::Dataset& s = griglia_->dataset();
        // With no row and no row being edited there is nothing to set. The key is still consumed,
        // so it goes no further.
        if (s.isEmpty() && !s.isEditing())
            return true;
        // The chosen account goes into CONT_PAR, choosing among all groups and offering revenue
        // accounts.
        accounting::ScegliConto(s.field(QStringLiteral("CONT_PAR")), accounting::Gruppi::tutti(),
                                accounting::TipoConto::Ricavi);
        return true;
    }
    return TfrmMDIChild::tasto(event, ricevente);
}

ComandiRecord TfrmSettori::comandiRecord()
{
    ComandiRecord c = TfrmMDIChild::comandiRecord();
    // Only "new" is replaced; the other commands stay those of TfrmMDIChild.
    c.nuovo = [this] { griglia_->nuovaRiga(); };
    return c;
}

}  // namespace ui
