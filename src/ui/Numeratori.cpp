/*
 * Opens the year's system parameters and shows the numerators dataset in a grid, relabelling three
 * fields and widening the description column. Closing asks parametri_->Chiudi. The toolbar's New
 * appends a row to the grid, and the other commands are kept from the base window.
 */
#include "ui/Numeratori.h"
#include "ui/Griglie.h"

#include "sales/ParametriSistema.h"
#include "store/Dataset.h"

#include <QVBoxLayout>

namespace ui {

TfrmNumeratori::TfrmNumeratori(store::TdmAnno& anno, QWidget* parent)
    : TfrmMDIChild(parent), parametri_(std::make_unique<sales::ParametriSistema>(anno))
{
    setObjectName(QStringLiteral("frmNumeratori"));
    setWindowTitle(QStringLiteral("Parametri di sistema"));
    store::Dataset& n = parametri_->numeratori();
    n.field(QStringLiteral("NUMERATORE")).setDisplayLabel(QStringLiteral("Numeratore"));
    n.field(QStringLiteral("DESCRIZIONE")).setDisplayLabel(QStringLiteral("Descrizione"));
    n.field(QStringLiteral("VALORE")).setDisplayLabel(QStringLiteral("Ultimo valore"));
    griglia_ = new GrigliaDataset(n, this, "grNumeratori");
    griglia_->setColumnWidth(griglia_->colonna(QStringLiteral("DESCRIZIONE")), 300);
    setDatasetPrincipale(&n);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(griglia_, 1);
}

TfrmNumeratori::~TfrmNumeratori() = default;

// The window closes only when Chiudi returns true.
bool TfrmNumeratori::puoChiudere() { return parametri_->Chiudi(); }

ComandiRecord TfrmNumeratori::comandiRecord()
{
    ComandiRecord c = TfrmMDIChild::comandiRecord();
    // Only the New command is replaced. Every other command keeps the base window's behaviour.
    c.nuovo = [this] { griglia_->nuovaRiga(); };
    return c;
}

}  // namespace ui
