/*
 * Builds the Preferenze window over two datasets of the company module, the domains and their
 * values, each in its own grid. attiva_ holds the active grid, and usa also makes that grid's
 * dataset the window's main dataset. Focusing a grid, the New button under the values, and a
 * request for the dataset to insert into each switch the active grid. A command's mode can name a
 * domain, which is then located in the domain list.
 */
#include "ui/Domini.h"
#include "ui/Azione.h"
#include "ui/Griglie.h"

#include "shell/Aziende.h"
#include "store/Dataset.h"
#include "store/TdmGenerale.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TfrmDomini::TfrmDomini(store::TdmGenerale& dm, QWidget* parent) : TfrmMDIChild(parent), dm_(dm)
{
    setObjectName(QStringLiteral("frmDomini"));
    setWindowTitle(QStringLiteral("Preferenze"));
    // Both datasets come from the object that attacca returns for dm_.
    store::Dataset& tipi = shell::Aziende::attacca(dm_).tabTipiDominio;
    store::Dataset& valori = shell::Aziende::attacca(dm_).tabDomini;
    tipi.field(QStringLiteral("DOMINIO")).setDisplayLabel(QStringLiteral("Dominio"));
    tipi.field(QStringLiteral("DESCRIZIONE")).setDisplayLabel(QStringLiteral("Descrizione"));
    // The values grid hides DOMINIO and shows only the value and its two descriptions.
    valori.field(QStringLiteral("DOMINIO")).setVisible(false);
    valori.field(QStringLiteral("VALORE")).setDisplayLabel(QStringLiteral("Valore"));
    valori.field(QStringLiteral("DESC_IT")).setDisplayLabel(QStringLiteral("Descrizione italiana"));
    valori.field(QStringLiteral("DESC_TE")).setDisplayLabel(QStringLiteral("Descrizione tedesca"));

    tipi_ = new GrigliaDataset(tipi, this, "grTipiDominio");
    valori_ = new GrigliaDataset(valori, this, "grDomini");
    tipi_->setColumnWidth(tipi_->colonna(QStringLiteral("DOMINIO")), 110);
    valori_->setColumnWidth(valori_->colonna(QStringLiteral("VALORE")), 110);
    valori_->setColumnWidth(valori_->colonna(QStringLiteral("DESC_IT")), 220);
    attiva_ = nullptr;
    // The domain list starts as the active grid and main dataset.
    usa(tipi_);
    for (GrigliaDataset* g : {tipi_, valori_}) {
        // The window filters each grid's events so it can see the focus arrive; see eventFilter.
        g->installEventFilter(this);
        ShowPopUpMenuXlsForDataSet(g, g->dataset());
    }

    auto* nuovoValore = new QPushButton(QStringLiteral("Cliccare qui per inserire un nuovo valore"), this);
    nuovoValore->setObjectName(QStringLiteral("btnNuovoValore"));
    nuovoValore->setFlat(true);
    nuovoValore->setAutoDefault(false);
    // The values grid is made active before the row is added, so the main dataset matches the grid
    // that receives the new row.
    connect(nuovoValore, &QPushButton::clicked, this, [this] {
        usa(valori_);
        esegui([&] { valori_->nuovaRiga(); });
    });

    auto* boxTipi = new QGroupBox(QStringLiteral("Domini"), this);
    (new QVBoxLayout(boxTipi))->addWidget(tipi_);
    auto* boxValori = new QGroupBox(QStringLiteral("Valori"), this);
    auto* colValori = new QVBoxLayout(boxValori);
    colValori->addWidget(valori_, 1);
    colValori->addWidget(nuovoValore);
    auto* layout = new QHBoxLayout(this);
    // Stretch factors 2 and 3 give two fifths of the width to domains and three fifths to values.
    layout->addWidget(boxTipi, 2);
    layout->addWidget(boxValori, 3);
}

void TfrmDomini::usa(GrigliaDataset* griglia)
{
    attiva_ = griglia;
    // attiva_ and the main dataset always change together, so New and the other dataset commands
    // act on the same grid.
    setDatasetPrincipale(&griglia->dataset());
}

void TfrmDomini::mostraDominio(const QString& dominio)
{
    // An empty mode leaves the current domain as it is; otherwise locate moves the domain list to
    // the row whose DOMINIO equals it, e.g. "VETTORE".
    if (!dominio.isEmpty())
        shell::Aziende::attacca(dm_).tabTipiDominio.locate(QStringLiteral("DOMINIO"), store::SqlValue(dominio));
}

void TfrmDomini::impostaParametri(const ParametriComando& p)
{
    TfrmMDIChild::impostaParametri(p);
    // The base parameters are applied first, then the mode is read as a domain name.
    mostraDominio(p.modo);
}

store::Dataset* TfrmDomini::datasetInserimento()
{
    // Insertion from outside always goes to the values, and the values grid becomes the active one
    // as a side effect.
    usa(valori_);
    return &valori_->dataset();
}

ComandiRecord TfrmDomini::comandiRecord()
{
    ComandiRecord c = TfrmMDIChild::comandiRecord();
    // New follows attiva_, so it appends to whichever grid last took the focus.
    c.nuovo = [this] { attiva_->nuovaRiga(); };
    return c;
}

bool TfrmDomini::eventFilter(QObject* watched, QEvent* event)
{
    // Only FocusIn on the two grids changes the active grid; every event still goes on to the base
    // filter.
    if (event->type() == QEvent::FocusIn && (watched == tipi_ || watched == valori_))
        usa(static_cast<GrigliaDataset*>(watched));
    return TfrmMDIChild::eventFilter(watched, event);
}

}  // namespace ui
