/*
 * Builds the causali window: a grid over the causali dataset, with column labels and widths set by
 * field name, and two columns edited through lists of choices. A flat button under the grid
 * appends a row. tipi and extra turn accounting enumerations into code/description pairs for those
 * lists, the code being the enum's integer value as text. F3 in the account columns goes to
 * contoDaLista before the base window sees the key.
 */
#include "ui/Causali.h"
#include "ui/Azione.h"
#include "ui/ContoInGriglia.h"
#include "ui/Griglie.h"

#include "accounting/Causale.h"
#include "store/Dataset.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

std::vector<shell::Voce> tipi()
{
    std::vector<shell::Voce> voci;
    // Each type becomes an entry whose stored code is its integer value as text, so a type with
    // value 6 is stored as "6"; the description comes from accounting::voce.
    for (accounting::TipoCausale t : accounting::tipiCausale())
        voci.push_back({QString::number(int(t)), accounting::voce(t)});
    return voci;
}

std::vector<shell::Voce> extra()
{
    std::vector<shell::Voce> voci;
    for (accounting::ExtraCausale e : accounting::extraCausale())
        voci.push_back({QString::number(int(e)), accounting::testo(e)});
    return voci;
}

}  // namespace

QPushButton* pulsanteNuovaRiga(GrigliaDataset* griglia, QWidget* parent)
{
    auto* nuovo = new QPushButton(QStringLiteral("Cliccare qui per inserire un nuovo valore"), parent);
    nuovo->setObjectName(QStringLiteral("btnNuovaRiga"));
    nuovo->setFlat(true);
    nuovo->setAutoDefault(false);
    // The grid is the context object, so the connection ends with the grid; the row is appended
    // inside esegui.
    QObject::connect(nuovo, &QPushButton::clicked, griglia, [griglia] { esegui([&] { griglia->nuovaRiga(); }); });
    return nuovo;
}

TfrmCausali::TfrmCausali(store::Dataset& causali, QWidget* parent) : TfrmMDIChild(parent)
{
    setObjectName(QStringLiteral("frmCausali"));
    setWindowTitle(QStringLiteral("Causali Contabili"));
    const std::pair<const char*, const char*> colonne[] = {
        {"CODICE", "Codice"},     {"DESC", "Descrizione"},     {"TIPO", "Tipo"},
        {"REG", "Reg."},          {"C_DARE", "Conto dare"},    {"C_AVERE", "Conto avere"},
        {"NEXTCAU", "Caus.coll."}, {"EXTRA", "Gestione particolare"}};
    // The labels are set on the dataset's fields before the grid is created over that dataset.
    for (const auto& [colonna, etichetta] : colonne)
        causali.field(QLatin1String(colonna)).setDisplayLabel(QString::fromUtf8(etichetta));

    griglia_ = new GrigliaDataset(causali, this, "grCausali");
    // DelegatoElenco receives the functions tipi and extra themselves, not lists built here.
    griglia_->setItemDelegateForColumn(griglia_->colonna(QStringLiteral("TIPO")), new DelegatoElenco(tipi, this));
    griglia_->setItemDelegateForColumn(griglia_->colonna(QStringLiteral("EXTRA")), new DelegatoElenco(extra, this));
    // Widths are in pixels per field name; EXTRA is not listed, so it keeps the grid's default
    // width.
    const std::pair<const char*, int> larghezze[] = {{"CODICE", 60}, {"DESC", 200},   {"TIPO", 230}, {"REG", 45},
                                                     {"C_DARE", 105}, {"C_AVERE", 105}, {"NEXTCAU", 75}};
    for (const auto& [colonna, larghezza] : larghezze)
        griglia_->setColumnWidth(griglia_->colonna(QLatin1String(colonna)), larghezza);
    // With sorting off, the rows stay in the dataset's order.
    griglia_->setSortingEnabled(false);
    ShowPopUpMenuXlsForDataSet(griglia_, causali);
    setDatasetPrincipale(&causali);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(griglia_, 1);
    layout->addWidget(pulsanteNuovaRiga(griglia_, this));
}

ComandiRecord TfrmCausali::comandiRecord()
{
    ComandiRecord c = TfrmMDIChild::comandiRecord();
    // The toolbar's New appends through the grid, as the button under it does, replacing the base
    // command.
    c.nuovo = [this] { griglia_->nuovaRiga(); };
    return c;
}

bool TfrmCausali::tasto(QKeyEvent* event, QWidget* ricevente)
{
    // contoDaLista is asked first; the base window handles the key only when contoDaLista leaves
    // it unused.
    return contoDaLista(event, ricevente, griglia_, {QStringLiteral("C_DARE"), QStringLiteral("C_AVERE")})
           || TfrmMDIChild::tasto(event, ricevente);
}

}  // namespace ui
