/*
 * Shows a read-only panel of a prima nota entry's VAT data. The upper boxes come from the C row.
 * The "REVERSE CHARGE" group takes its register and protocol from the companion head and its
 * account, amount and description from the D row. The constructor builds the widgets and then
 * calls aggiorna once. Later refreshes need another aggiorna call, which copies the three
 * datasets' current fields into the boxes and has rigaD_ show its bound description.
 */
#include "ui/MovgenIva.h"

#include "ui/CampiDati.h"

#include "accounting/PrimaNota.h"
#include "store/Dataset.h"
#include "store/Field.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ui {

namespace {

// Makes a box the operator can neither edit nor reach with Tab, because focus is turned off. It is
// used for every value copied in by aggiorna.
QLineEdit* sola(QWidget* parent, const char* nome)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QLabel* descrizione(QWidget* parent, const char* nome)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(nome));
    return l;
}

// An empty dataset yields an empty string, so the field is never read when there is no current
// row.
QString testo(store::Dataset& d, const char* campo)
{
    return d.isEmpty() ? QString() : d.field(QLatin1String(campo)).displayText();
}

}  // namespace

// rigaD_ is bound to the D row in the initializer list, so it already exists when the constructor
// uses it to build the description box.
RiquadroIvaMovgen::RiquadroIvaMovgen(accounting::PrimaNota& primaNota, QWidget* parent)
    : QWidget(parent), primaNota_(primaNota), rigaD_(new LegameDati(primaNota.tabMovrigD(), this))
{
    contoIva_ = sola(this, "edtContoIva");
    descContoIva_ = descrizione(this, "lblContoIvaDesc");
    importoIva_ = sola(this, "edtImportoIva");
    indetraibile_ = sola(this, "edtImpIndet");
    auto* c = new QGridLayout;
    c->addWidget(new QLabel(QStringLiteral("Conto IVA"), this), 0, 0);
    c->addWidget(contoIva_, 0, 1);
    c->addWidget(descContoIva_, 0, 2, 1, 3);
    c->addWidget(new QLabel(QStringLiteral("Importo IVA:"), this), 1, 0);
    c->addWidget(importoIva_, 1, 1);
    c->addWidget(new QLabel(QStringLiteral("di cui indetr.:"), this), 1, 3);
    c->addWidget(indetraibile_, 1, 4);

    reverseCharge_ = new QGroupBox(QStringLiteral(" REVERSE CHARGE "), this);
    reverseCharge_->setObjectName(QStringLiteral("gbReverseCharge"));
    registroRC_ = sola(reverseCharge_, "edtRegIvaRC");
    protocolloRC_ = sola(reverseCharge_, "edtNumProtRC");
    contoRC_ = sola(reverseCharge_, "edtContoIvaRC");
    descContoRC_ = descrizione(reverseCharge_, "lblContoIvaRCDesc");
    importoRC_ = sola(reverseCharge_, "edtImportoIvaRC");
    // This is the only box not made by sola, so it is not forced read-only or out of focus here.
    // Its text comes through rigaD_ from DES_OPER and is shown by rigaD_->mostra in aggiorna.
    auto* desAgg = rigaD_->testo(new QLineEdit(reverseCharge_), QStringLiteral("DES_OPER"));
    desAgg->setObjectName(QStringLiteral("edtDesOperRC"));
    auto* rc = new QGridLayout(reverseCharge_);
    rc->addWidget(new QLabel(QStringLiteral("Registro IVA"), reverseCharge_), 0, 0);
    rc->addWidget(registroRC_, 0, 1);
    rc->addWidget(new QLabel(QStringLiteral("Protocollo"), reverseCharge_), 0, 2);
    rc->addWidget(protocolloRC_, 0, 3);
    rc->addWidget(new QLabel(QStringLiteral("Conto IVA"), reverseCharge_), 1, 0);
    rc->addWidget(contoRC_, 1, 1);
    rc->addWidget(descContoRC_, 1, 2, 1, 2);
    rc->addWidget(new QLabel(QStringLiteral("Importo IVA:"), reverseCharge_), 2, 0);
    rc->addWidget(importoRC_, 2, 1);
    rc->addWidget(new QLabel(QStringLiteral("Descrizione aggiuntiva"), reverseCharge_), 3, 0);
    rc->addWidget(desAgg, 3, 1, 1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(c);
    layout->addWidget(reverseCharge_);
    // Fills the boxes once so the panel is correct before anyone calls aggiorna.
    aggiorna();
}

void RiquadroIvaMovgen::aggiorna()
{
    store::Dataset& c = primaNota_.tabMovrigC();
    contoIva_->setText(testo(c, "NUM_CONTO"));
    descContoIva_->setText(testo(c, "NUM_CONTO_DESC"));
    importoIva_->setText(testo(c, "IMPORTO"));
    indetraibile_->setText(testo(c, "IMP_INDET"));
    store::Dataset& compagna = primaNota_.tabMovgenRC();
    store::Dataset& d = primaNota_.tabMovrigD();
    registroRC_->setText(testo(compagna, "REG_IVA"));
    protocolloRC_->setText(testo(compagna, "NUM_PROT"));
    contoRC_->setText(testo(d, "NUM_CONTO"));
    descContoRC_->setText(testo(d, "NUM_CONTO_DESC"));
    importoRC_->setText(testo(d, "IMPORTO"));
    rigaD_->mostra();
    // Visibility follows the protocol text set a few lines above. An empty companion dataset
    // yields an empty NUM_PROT, and then the whole group is hidden.
    reverseCharge_->setVisible(!protocolloRC_->text().isEmpty());
}

}  // namespace ui
