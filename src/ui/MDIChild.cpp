/*
 * Implements the base of the task windows together with helpers that wire their editors.
 * UscitaCampo objects check required fields when the operator leaves an editor. ListaValori
 * registers editor and field pairs in liste_, which tasto scans on F3; each entry is removed when
 * its editor is destroyed. tasto turns keys into main-window navigator and save commands for the
 * window's main dataset. closeEvent first confirms the edit in progress, then asks puoChiudere.
 * The export helpers write a dataset to a spreadsheet and open the file through the replaceable
 * aperturaFile.
 */
#include "ui/MDIChild.h"
#include "ui/Azione.h"
#include "ui/CampiDati.h"
#include "ui/Main.h"

#include "shell/EsportaXls.h"
#include "store/Dataset.h"
#include "store/Lookup.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace ui {

namespace {

// Leaving a required field empty: the message, and the focus goes back once
// the focus change that was under way is over. Only a move the operator
// made counts, so that the program's own focus moves (and the return
// itself) never start the check again.
class UscitaCampo : public QObject {
public:
    // The filter is parented to the editor, so it is deleted with it, and editor_ stays valid for
    // as long as the filter exists.
    UscitaCampo(QLineEdit* editor, std::function<const store::Field*()> campo)
        : QObject(editor), editor_(editor), campo_(std::move(campo))
    {
        editor->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::FocusOut)
            return false;
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::MouseFocusReason:
        case Qt::ShortcutFocusReason:
            break;
        default:
            return false;
        }
        // a field hidden with its tab is not being left by the operator
        if (!editor_->isVisibleTo(editor_->window()))
            return false;
        // The refocus is posted with a zero timer so that the focus change under way finishes
        // first. The QPointer skips the refocus if the editor is destroyed before the timer fires.
        if (!CheckRequired(editor_, campo_())) {
            QPointer<QLineEdit> editor(editor_);
            QTimer::singleShot(0, editor_, [editor] {
                if (editor)
                    editor->setFocus(Qt::OtherFocusReason);
            });
        }
        // The focus-out is never consumed, so the editor still handles it normally.
        return false;
    }

private:
    QLineEdit* editor_;
    std::function<const store::Field*()> campo_;
};

// True for the container itself or any of its descendants, and false for a null widget.
bool dentro(QWidget* contenitore, QWidget* w) { return w && (w == contenitore || contenitore->isAncestorOf(w)); }

}  // namespace

bool CheckRequired(QLineEdit* editor, const store::Field* campo)
{
    // A missing editor or field, or any text besides spaces, passes. Text of only spaces counts as
    // empty, and fails only when IsRequired holds for the field.
    if (!editor || !campo || !editor->text().trimmed().isEmpty())
        return true;
    return !store::IsRequired(*campo);
}

std::function<void(const QString&)>& aperturaFile()
{
    // This is a static function-local object: it is created once, and assigning through the
    // returned reference replaces it for every later caller.
    static std::function<void(const QString&)> apri = [](const QString& path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return apri;
}

void esportaDataset(const store::Dataset& dataset, const QString& nome)
{
    // the name becomes part of a file name: letters and digits only
    QString base;
    // Only ASCII letters and digits are kept. Example: "Cli-enti à2" gives "Clienti2".
    for (QChar c : nome)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            base += c;
    if (base.isEmpty())
        base = QStringLiteral("Esporta");
    const QString path = shell::fileEsportazione(base);
    shell::esportaXls(dataset, path);
    // An empty aperturaFile only skips opening the file; the export has still been written.
    if (aperturaFile())
        aperturaFile()(path);
}

TfrmMDIChild::TfrmMDIChild(QWidget* parent) : QWidget(parent) {}

TfrmMDIChild::~TfrmMDIChild()
{
    // Tells the main window this window is going, but only while a main window exists.
    if (TfrmMain* main = frmMain())
        main->finestraDistrutta(this);
}

void TfrmMDIChild::setDatasetPrincipale(store::Dataset* dataset)
{
    // The signal fires only on a real change of dataset.
    if (principale_ == dataset)
        return;
    principale_ = dataset;
    emit datasetPrincipaleCambiato();
}

ComandiRecord TfrmMDIChild::comandiRecord()
{
    return comandiDataset([this] { return datasetPrincipale(); });
}

void TfrmMDIChild::vaiA(int riga)
{
    // A closed or missing dataset, or a row outside 0 to recordCount-1, is ignored.
    if (store::Dataset* d = datasetPrincipale(); d && d->isOpen() && riga >= 0 && riga < d->recordCount())
        d->moveTo(riga);
}

bool TfrmMDIChild::ConfermaEditor() { return confermaCampo(focusWidget()); }

void TfrmMDIChild::ScartaEditor() { scartaCampo(focusWidget()); }

void TfrmMDIChild::ConfermaEdit(TfrmMDIChild* attiva)
{
    // When there is no active task window, confermaCampoAttivo stands in for ConfermaEditor.
    if (attiva ? !attiva->ConfermaEditor() : !confermaCampoAttivo())
        store::abortSilently();
}

void TfrmMDIChild::closeEvent(QCloseEvent* event)
{
    bool puo = false;
    // puoChiudere is asked only after the editor's value has been accepted. If either step fails,
    // or the call inside esegui does not complete, the close is refused.
    esegui([&] { puo = ConfermaEditor() && puoChiudere(); });
    if (puo)
        event->accept();
    else
        event->ignore();
}

bool TfrmMDIChild::tasto(QKeyEvent* event, QWidget* ricevente)
{
    TfrmMain* main = frmMain();
    if (!main)
        return false;
    // Only Ctrl, Alt and Shift are kept, so a keypad PageUp still counts as unmodified.
    const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    const store::Dataset* d = datasetPrincipale();
    const bool modificabile = d && d->isOpen() && !d->isReadOnly();
    switch (event->key()) {
    case Qt::Key_Insert:
        if (mods == Qt::ControlModifier && modificabile) {
            main->navigatore(TfrmMain::Navigatore::Nuovo);
            return true;
        }
        return false;
    case Qt::Key_Delete:
        // Ctrl+Delete is consumed even on a read-only or closed dataset, so it never reaches the
        // control. Ctrl+Insert in the same case passes on.
        if (mods == Qt::ControlModifier) {
            if (modificabile)
                main->navigatore(TfrmMain::Navigatore::Cancella);
            return true;
        }
        return false;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (mods != Qt::NoModifier)
            return false;
        main->navigatore(event->key() == Qt::Key_PageUp ? TfrmMain::Navigatore::Precedente
                                                        : TfrmMain::Navigatore::Successivo);
        return true;
    case Qt::Key_F10:
        if (mods != Qt::NoModifier)
            return false;
        main->SalvaExecute();
        return true;
    case Qt::Key_F3:
        if (mods != Qt::NoModifier)
            return false;
        // The first registered editor that contains the receiving widget wins. The key counts as
        // used even when campo() returns null.
        for (auto& [editor, campo] : liste_) {
            if (!dentro(editor, ricevente))
                continue;
            esegui([&] {
                store::Field* f = campo();
                if (!f)
                    return;
                // The list opens on the field that GetFieldDesc returns for f when it is not null,
                // and on f itself otherwise.
                store::Field* desc = store::GetFieldDesc(*f);
                store::ListaDB(desc ? *desc : *f, false);
            });
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TfrmMDIChild::EditExit(QLineEdit* editor, std::function<const store::Field*()> campo)
{
    new UscitaCampo(editor, std::move(campo));
}

void TfrmMDIChild::ListaValori(QWidget* editor, std::function<store::Field*()> campo)
{
    liste_.emplace_back(editor, std::move(campo));
    // Dropping the entry when its editor is destroyed keeps tasto from testing a deleted widget.
    connect(editor, &QObject::destroyed, this, [this, editor] {
        std::erase_if(liste_, [editor](const auto& l) { return l.first == editor; });
    });
}

void TfrmMDIChild::ShowPopUpMenuXlsForDataSet(QAbstractItemView* view, store::Dataset& dataset)
{
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The dataset is captured by reference, so it must outlive the view's menu connection.
    connect(view, &QWidget::customContextMenuRequested, this, [this, view, &dataset](const QPoint& pos) {
        QMenu menu(view);
        QAction* xls = menu.addAction(QStringLiteral("Esporta XLS"));
        xls->setObjectName(QStringLiteral("actExportXLS"));
        // The request position is in viewport coordinates, hence the mapping from the viewport.
        // The export name is the window's object name from its fourth character: "frmClienti"
        // gives "Clienti".
        if (menu.exec(view->viewport()->mapToGlobal(pos)) == xls)
            esegui([&] { esportaDataset(dataset, objectName().mid(3)); });
    });
}

}  // namespace ui
