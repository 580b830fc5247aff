/*
 * Builds the "Modelli" window: an editable grid over the company's templates dataset. The GENERE
 * column offers a fixed list of document genres, and the two file-name columns use an editor with
 * a button that picks a file from the templates folder. The templates dataset is set as the
 * window's main dataset. The record commands come from the base window, except that "new" appends
 * a grid row.
 */
#include "ui/Modelli.h"
#include "ui/Griglie.h"

#include "store/Dataset.h"
#include "store/TdmAzienda.h"
#include "store/WorkingContext.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace ui {

namespace {

// A template file column: the text can be typed, and the button chooses a
// file of the templates folder, whose name without ".rtf" is stored.
class DelegatoFile : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The editor is a line edit with a trailing open-file button; typing still works, and the
    // button fills in the chosen name and ends editing.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        QAction* scegli = editor->addAction(editor->style()->standardIcon(QStyle::SP_DialogOpenButton),
                                            QLineEdit::TrailingPosition);
        scegli->setToolTip(QStringLiteral("Scegli il file del modello"));
        // The file dialog is modal, so the editor can be destroyed before it returns; the QPointer
        // turns null in that case and the handler stops before touching it.
        QPointer<QLineEdit> guard(editor);
        // commitData and closeEditor are signals and createEditor is const, so constness is cast
        // away to emit them from this delegate.
        auto* self = const_cast<DelegatoFile*>(this);
        QObject::connect(scegli, &QAction::triggered, editor, [self, guard] {
            const QString path = QFileDialog::getOpenFileName(guard, QStringLiteral("Modelli"),
                                                              store::contesto().CartellaModelli,
                                                              QStringLiteral("Modelli (*.rtf)"));
            // A cancelled dialog returns an empty path and leaves the text as it was.
            if (path.isEmpty() || !guard)
                return;
            guard->setText(store::nomeFileModello(path));
            // The text is committed before the editor is closed, so the model receives the new
            // name; a close alone would discard it.
            emit self->commitData(guard);
            emit self->closeEditor(guard);
        });
        return editor;
    }
};

// Code and caption pairs offered by the GENERE column's list, in this order.
std::vector<shell::Voce> generi()
{
    return {{QStringLiteral("F"), QStringLiteral("Fatture")},
            {QStringLiteral("B"), QStringLiteral("Bolle")},
            {QStringLiteral("P"), QStringLiteral("Preventivi clienti")},
            {QStringLiteral("D"), QStringLiteral("Dettaglio")},
            {QStringLiteral("R"), QStringLiteral("Preventivi fornitori")},
            {QStringLiteral("O"), QStringLiteral("Ordini fornitori")},
            {QStringLiteral("V"), QStringLiteral("Ric.Versam")}};
}

}  // namespace

TfrmModelli::TfrmModelli(store::TdmAzienda& dm, QWidget* parent) : TfrmMDIChild(parent), dm_(dm)
{
    setObjectName(QStringLiteral("frmModelli"));
    setWindowTitle(QStringLiteral("Modelli"));
    store::Dataset& modelli = dm_.tabModelli;
    griglia_ = new GrigliaDataset(modelli, this, "grModelli");
    griglia_->setItemDelegateForColumn(griglia_->colonna(QStringLiteral("GENERE")), new DelegatoElenco(generi, this));
    // One delegate instance serves both file columns; the window is its QObject parent and deletes
    // it.
    auto* file = new DelegatoFile(this);
    for (const char* colonna : {"NOME_FILE", "NOME_FILEPDF"}) {
        griglia_->setItemDelegateForColumn(griglia_->colonna(QLatin1String(colonna)), file);
        // Both file columns are given the same width of 150 pixels.
        griglia_->setColumnWidth(griglia_->colonna(QLatin1String(colonna)), 150);
    }
    griglia_->setColumnWidth(griglia_->colonna(QStringLiteral("GENERE")), 150);
    griglia_->setColumnWidth(griglia_->colonna(QStringLiteral("DESCRIZIONE")), 240);
    ShowPopUpMenuXlsForDataSet(griglia_, modelli);
    setDatasetPrincipale(&modelli);

    auto* layout = new QVBoxLayout(this);
    auto* titolo = new QLabel(QStringLiteral("Modelli di stampa dei documenti"), this);
    titolo->setObjectName(QStringLiteral("lblTitolo"));
    layout->addWidget(titolo);
    // Stretch factor 1 gives the grid all extra height, while the title keeps its natural size.
    layout->addWidget(griglia_, 1);
}

ComandiRecord TfrmModelli::comandiRecord()
{
    // Starts from the base window's record commands and replaces only nuovo, which appends a row
    // through the grid.
    ComandiRecord c = TfrmMDIChild::comandiRecord();
    c.nuovo = [this] { griglia_->nuovaRiga(); };
    return c;
}

}  // namespace ui
