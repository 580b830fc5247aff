/*
 * Shows the VAT-code dataset in a grid with readable labels, percentage formats and SOSPESO
 * hidden. Four columns are edited through value-list delegates: yes/no for reverse charge, two
 * domain lists, and the pro-rata values from vat. Every delegate is kept in elenchi_ so attivata
 * can reload them all. The reverse-charge delegate also posts the dataset as soon as it writes a
 * value, when the dataset is in edit.
 */
#include "ui/TabIVA.h"
#include "ui/Azione.h"
#include "ui/Causali.h"
#include "ui/Griglie.h"

#include "shell/Elenchi.h"
#include "store/Dataset.h"
#include "vat/Iva.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// Each pair from vat::valoriProRata becomes one entry, in the order given.
std::vector<shell::Voce> proRata()
{
    std::vector<shell::Voce> voci;
    for (const auto& [codice, descrizione] : vat::valoriProRata())
        voci.push_back({codice, descrizione});
    return voci;
}

// "Reverse charge" posts the row as soon as it is chosen, so the set of
// reverse-charge codes follows it at once.
class DelegatoRevCharge : public DelegatoElenco {
public:
    DelegatoRevCharge(store::Dataset& codici, std::function<std::vector<shell::Voce>()> voci, QObject* parent)
        : DelegatoElenco(std::move(voci), parent), codici_(codici)
    {
    }
    // The base writes the chosen value into the model first. Only then is the row posted, and only
    // if the dataset is still being edited.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        DelegatoElenco::setModelData(editor, model, index);
        if (codici_.isEditing())
            esegui([&] { codici_.post(); });
    }

private:
    // A reference, so the dataset must outlive this delegate.
    store::Dataset& codici_;
};

// The column stores "1" or "0" and shows Sì or No.
std::vector<shell::Voce> siNo() { return {{QStringLiteral("1"), QStringLiteral("Sì")}, {QStringLiteral("0"), QStringLiteral("No")}}; }

}  // namespace

TfrmTabIVA::TfrmTabIVA(store::Dataset& codici, QWidget* parent) : TfrmMDIChild(parent)
{
    setObjectName(QStringLiteral("frmTabIVA"));
    setWindowTitle(QStringLiteral("Codici I.V.A."));
    // Pairs of field name and shown label, applied one by one below.
    const std::pair<const char*, const char*> colonne[] = {
        {"COD_IVA", "Codice"},        {"DESC", "Descrizione"}, {"ALIQUOTA", "% IVA"},
        {"INDETRAIB", "% Ind."},      {"REV_CHARGE", "Reverse charge"}, {"TIPO", "Tipo Iva"},
        {"TIPO_CLI_FOR", "Tipo Iva elenco CLI/FOR"}, {"PRO_RATA", "Pro-Rata"}};
    for (const auto& [colonna, etichetta] : colonne)
        codici.field(QLatin1String(colonna)).setDisplayLabel(QString::fromUtf8(etichetta));
    for (const char* perc : {"ALIQUOTA", "INDETRAIB"})
        codici.field(QLatin1String(perc)).setDisplayFormat(QStringLiteral("##0%"));
    codici.field(QStringLiteral("SOSPESO")).setVisible(false);

    griglia_ = new GrigliaDataset(codici, this, "grTabIVA");
    // Picks the delegate class by column name, records it for attivata, binds it to the column and
    // sets the width. codici is captured by reference, as the reverse-charge delegate needs it.
    auto elenco = [this, &codici](const char* colonna, std::function<std::vector<shell::Voce>()> voci, int larghezza) {
        auto* d = QLatin1String(colonna) == QLatin1String("REV_CHARGE")
                      ? new DelegatoRevCharge(codici, std::move(voci), this)
                      : new DelegatoElenco(std::move(voci), this);
        elenchi_.push_back(d);
        const int c = griglia_->colonna(QLatin1String(colonna));
        griglia_->setItemDelegateForColumn(c, d);
        griglia_->setColumnWidth(c, larghezza);
    };
    elenco("REV_CHARGE", siNo, 110);
    elenco("TIPO", [] { return shell::vociDominio(QStringLiteral("TIPO_IVA")); }, 180);
    elenco("TIPO_CLI_FOR", [] { return shell::vociDominio(QStringLiteral("IVA_CLIFOR")); }, 200);
    elenco("PRO_RATA", proRata, 170);
    griglia_->setColumnWidth(griglia_->colonna(QStringLiteral("COD_IVA")), 60);
    griglia_->setColumnWidth(griglia_->colonna(QStringLiteral("DESC")), 170);
    // Both percentage columns get the same narrow width.
    for (const char* perc : {"ALIQUOTA", "INDETRAIB"})
        griglia_->setColumnWidth(griglia_->colonna(QLatin1String(perc)), 60);
    ShowPopUpMenuXlsForDataSet(griglia_, codici);
    setDatasetPrincipale(&codici);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(griglia_, 1);
    layout->addWidget(pulsanteNuovaRiga(griglia_, this));
}

void TfrmTabIVA::attivata()
{
    // the value lists may have changed in "Preferenze"
    for (DelegatoElenco* d : elenchi_)
        d->ricarica();
    // The repaint redraws the cells after the reload.
    griglia_->viewport()->update();
}

ComandiRecord TfrmTabIVA::comandiRecord()
{
    ComandiRecord c = TfrmMDIChild::comandiRecord();
    // "New" appends a row through the grid; the other commands stay those of TfrmMDIChild.
    c.nuovo = [this] { griglia_->nuovaRiga(); };
    return c;
}

}  // namespace ui
