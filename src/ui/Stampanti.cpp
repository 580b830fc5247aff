/*
 * Shows the printer table attached through shell::Aziende, with the user column hidden. Two
 * columns are edited through drop-down delegates: print kinds from the "STAMPE" domain, and the
 * printer names Qt reports. LocateUtente runs when the window opens and again on each activation.
 * Activation also reloads both lists and repaints the grid.
 */
#include "ui/Stampanti.h"
#include "ui/Azione.h"
#include "ui/Griglie.h"

#include "shell/Elenchi.h"
#include "shell/Aziende.h"
#include "store/Dataset.h"
#include "store/TdmGenerale.h"

#include <QLabel>
#include <QPrinterInfo>
#include <QVBoxLayout>

namespace ui {

namespace {

// The printers installed on this computer, by the name CUPS gives them; the
// empty entry is the default printer.
std::vector<shell::Voce> stampantiInstallate()
{
    std::vector<shell::Voce> out;
    // Each printer name serves as both code and shown text.
    for (const QString& nome : QPrinterInfo::availablePrinterNames())
        out.push_back({nome, nome});
    return out;
}

}  // namespace

TfrmStampanti::TfrmStampanti(store::TdmGenerale& dm, QWidget* parent) : TfrmMDIChild(parent), dm_(dm)
{
    setObjectName(QStringLiteral("frmStampanti"));
    setWindowTitle(QStringLiteral("Stampanti"));
    store::Dataset& righe = shell::Aziende::attacca(dm_).tabStampanti;
    righe.field(QStringLiteral("UTENTE")).setVisible(false);
    righe.field(QStringLiteral("STAMPA")).setDisplayLabel(QStringLiteral("Tipo di stampa"));
    righe.field(QStringLiteral("STAMPANTE")).setDisplayLabel(QStringLiteral("Nome stampante"));
    righe.field(QStringLiteral("COPIE")).setDisplayLabel(QStringLiteral("Nr. copie"));
    // Runs after the fields are labelled and before the grid is built on the dataset.
    dm_.LocateUtente();

    griglia_ = new GrigliaDataset(righe, this, "grStampanti");
    // Both delegates get a function, not a fixed list, so each ricarica can read the values anew.
    stampe_ = new DelegatoElenco([] { return shell::vociDominio(QStringLiteral("STAMPE")); }, this);
    stampanti_ = new DelegatoElenco(stampantiInstallate, this);
    // The delegates are bound by column index, which colonna looks up from the field name.
    griglia_->setItemDelegateForColumn(griglia_->colonna(QStringLiteral("STAMPA")), stampe_);
    griglia_->setItemDelegateForColumn(griglia_->colonna(QStringLiteral("STAMPANTE")), stampanti_);
    griglia_->setColumnWidth(griglia_->colonna(QStringLiteral("STAMPA")), 220);
    griglia_->setColumnWidth(griglia_->colonna(QStringLiteral("STAMPANTE")), 300);

    // Tells the user what a copy count of 0 means.
    auto* nota = new QLabel(QStringLiteral("Con \"Nr. copie\" uguale a 0 viene stampato il numero di copie "
                                           "preimpostato nel programma."),
                            this);
    nota->setObjectName(QStringLiteral("lblNota"));
    nota->setWordWrap(true);

    ShowPopUpMenuXlsForDataSet(griglia_, righe);
    setDatasetPrincipale(&righe);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(griglia_, 1);
    layout->addWidget(nota);
}

ComandiRecord TfrmStampanti::comandiRecord()
{
    ComandiRecord c = TfrmMDIChild::comandiRecord();
    // "New" appends a row through the grid; the other commands stay those of TfrmMDIChild.
    c.nuovo = [this] { griglia_->nuovaRiga(); };
    return c;
}

void TfrmStampanti::attivata()
{
    // The user is located before the lists are reloaded, and the repaint comes last so the cells
    // are drawn again after both reloads.
    esegui([&] {
        dm_.LocateUtente();
        stampe_->ricarica();
        stampanti_->ricarica();
        griglia_->viewport()->update();
    });
}

}  // namespace ui
