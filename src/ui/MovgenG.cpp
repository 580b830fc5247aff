#include "ui/MovgenG.h"

#include "ui/Griglie.h"
#include "ui/Main.h"
#include "ui/Movgen.h"

#include "accounting/PrimaNota.h"
#include "store/Dataset.h"

#include <QVBoxLayout>

namespace ui {

TfrmMovgenG::TfrmMovgenG(accounting::PrimaNota& primaNota, QWidget* parent)
    : TfrmMDIChild(parent), primaNota_(primaNota)
{
    setObjectName(QStringLiteral("frmMovgenG"));
    setWindowTitle(QStringLiteral("Elenco Prima Nota"));
    auto* griglia = new GrigliaDataset(primaNota_.tabMovgen(), this, "grMovgen");
    griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    elenco_ = griglia;
    connect(elenco_, &QTableView::doubleClicked, this, [this] { apriRegistrazione(); });
    cambiaVista = [this] { apriRegistrazione(); };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(elenco_);
}

store::Dataset* TfrmMovgenG::datasetPrincipale() const { return &primaNota_.tabMovgen(); }

void TfrmMovgenG::apriRegistrazione()
{
    store::Dataset& g = primaNota_.tabMovgen();
    if (g.isEmpty() || !frmMain())
        return;
    const int64_t id = g.field(QStringLiteral("ID")).asInteger();
    frmMain()->apriFinestra(QStringLiteral("frmMovgen"));
    if (auto* w = qobject_cast<TfrmMovgen*>(frmMain()->GetMDIForm(QStringLiteral("frmMovgen"))))
        w->RegistrazioneDaAprire(id);
}

}  // namespace ui
