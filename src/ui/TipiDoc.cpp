/*
 * Builds the document-types window over the dataset of sales::TipiDocumento. It first gives the
 * fields their display labels, then builds a grid over the dataset with drop-down delegates for
 * the numerator, list-type and deletable columns, and places two plain-text notes under the grid.
 * The numerator choices are read from the year database and read again each time the window is
 * activated. The New record command appends a row to the grid, and the base window's other
 * commands are kept.
 */
#include "ui/TipiDoc.h"
#include "ui/Griglie.h"

#include "sales/TipiDocumento.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ui {

namespace {

// The year's numerators, with an empty entry first (a type that numbers
// nothing).
std::vector<shell::Voce> numeratori()
{
    // The empty first entry lets a type number nothing; without a connected year database it is
    // the only choice offered.
    std::vector<shell::Voce> voci{{QString(), QString()}};
    store::TdmAnno* anno = store::dmAnno();
    if (!anno || !anno->isConnected())
        return voci;
    // Each numerator name is both the stored value and the shown text, in alphabetical order.
    store::Statement q(anno->principale(), QStringLiteral("SELECT NUMERATORE FROM NUMERATORI ORDER BY NUMERATORE"));
    while (q.fetch())
        voci.push_back({q.value(0).toString(), q.value(0).toString()});
    return voci;
}

QLabel* nota(const QString& testo, QWidget* parent, const char* nome)
{
    auto* l = new QLabel(testo, parent);
    l->setObjectName(QLatin1String(nome));
    // Plain text keeps the "<nr>" and "<data>" placeholders of the notes literal instead of
    // letting them be taken as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

}  // namespace

TfrmTipiDoc::TfrmTipiDoc(sales::TipiDocumento& tipi, QWidget* parent) : TfrmMDIChild(parent)
{
    setObjectName(QStringLiteral("frmTipiDoc"));
    setWindowTitle(QStringLiteral("Tipi documento"));
    store::Dataset& t = tipi.tabTipiDoc();
    const std::pair<const char*, const char*> etichette[] = {
        {"GENERE", "Genere"},
        {"TIPO", "Tipo"},
        {"DESC_IT", "Descrizione italiana"},
        {"DESC_TE", "Descrizione tedesca"},
        {"NUMERATORE", "Numeratore"},
        {"FORMATO", "Formato nr. ft.(*)"},
        {"LISTA", "Tipo lista"},
        {"CANCELLA", "Cancellabile"},
        {"DOC_DESC_IT", "Descrizione italiana DOC"},
        {"DOC_DESC_TE", "Descrizione tedesca DOC"},
        {"RIF_R_INI", "Rif: righe vuote iniz."},
        {"RIF_R_TRA", "Rif: righe vuote tra"},
        {"RIFERIMENTO", "Riferimento (**)"},
    };
    for (auto [campo, etichetta] : etichette)
        t.field(QLatin1String(campo)).setDisplayLabel(QString::fromUtf8(etichetta));
    griglia_ = new GrigliaDataset(t, this, "grTipiDoc");
    // Kept in a member so attivata() can reload it; the two delegates below have fixed entries and
    // are only owned by the window.
    numeratori_ = new DelegatoElenco(numeratori, this);
    griglia_->setItemDelegateForColumn(griglia_->colonna(QStringLiteral("NUMERATORE")), numeratori_);
    griglia_->setItemDelegateForColumn(
        griglia_->colonna(QStringLiteral("LISTA")),
        new DelegatoElenco([] { return std::vector<shell::Voce>{{"C", "Clienti"}, {"F", "Fornitori"}}; }, this));
    griglia_->setItemDelegateForColumn(
        griglia_->colonna(QStringLiteral("CANCELLA")),
        new DelegatoElenco([] { return std::vector<shell::Voce>{{"1", "Sì"}, {"0", "No"}}; }, this));
    ShowPopUpMenuXlsForDataSet(griglia_, t);
    setDatasetPrincipale(&t);

    auto* layout = new QVBoxLayout(this);
    // Stretch factor 1 gives the grid all spare height, while the notes keep their natural size.
    layout->addWidget(griglia_, 1);
    auto* note = new QHBoxLayout;
    note->addWidget(nota(QStringLiteral("(*) Per il formato numero fattura:\n"
                                        "N => numero fattura (inserire più N per formattare con \"0\" a sinistra)\n"
                                        "A => anno fattura\n"
                                        "T => tipo fattura\n"
                                        "\"N.A\" => 1.2013   \"N/A/T\" => 1/2013/FI   \"ANNNN\" => 20130001"),
                        this, "lblNotaFormato"));
    note->addWidget(nota(QStringLiteral("(**) Per il riferimento documento:\n"
                                        "<nr> => numero documento riferito\n"
                                        "<data> => data documento riferito.\n"
                                        "Rif. preventivo n. <nr> del <data>:"),
                        this, "lblNotaRiferimento"));
    layout->addLayout(note);
}

// Numerators added since the window was built appear in the drop-down once the window is activated
// again.
void TfrmTipiDoc::attivata() { numeratori_->ricarica(); }

ComandiRecord TfrmTipiDoc::comandiRecord()
{
    ComandiRecord c = TfrmMDIChild::comandiRecord();
    // Only New is replaced, with a grid row append, and the other record commands come from the
    // base window.
    c.nuovo = [this] { griglia_->nuovaRiga(); };
    return c;
}

}  // namespace ui
