/*
 * Shows a modal picker over rows that a source callback supplies. Every change of the search box
 * reads the rows again through leggi: the text is upper-cased and stripped of leading blanks
 * first. mostra then sorts the rows by the chosen order and refills the grid, and tries to keep
 * the previously current code selected. OK and a double-click close the dialog only while a row is
 * current. Grid key presses that reach eventFilter either get a warning (Ctrl+Insert) or are
 * passed to scriviInRicerca.
 */
#include "ui/MDIList.h"
#include "ui/RicercaDaGriglia.h"
#include "ui/Azione.h"

#include "store/Dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

TfrmMDIList::TfrmMDIList(Sorgente sorgente, QWidget* parent) : QDialog(parent), sorgente_(std::move(sorgente))
{
    setModal(true);
    ricerca_ = new QLineEdit(this);
    ricerca_->setObjectName(QStringLiteral("edRicerca"));
    griglia_ = nuovaGrigliaLista(this, this, QStringLiteral("Codice"), QStringLiteral("Descrizione"));

    auto* perCodice = new QPushButton(QStringLiteral("Codice"), this);
    perCodice->setObjectName(QStringLiteral("btnCodice"));
    auto* perDescrizione = new QPushButton(QStringLiteral("Descrizione"), this);
    perDescrizione->setObjectName(QStringLiteral("btnDescrizione"));
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("btnOK"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("btnAnnulla"));
    // In a QDialog an autoDefault button becomes the default while it has focus and would take
    // Enter. Switching it off on all four buttons leaves OK as the only default.
    for (QPushButton* b : {perCodice, perDescrizione, ok_, annulla})
        b->setAutoDefault(false);
    // Enter in the search box or the list confirms the current row
    ok_->setDefault(true);

    auto* cerca = new QHBoxLayout;
    cerca->addWidget(new QLabel(QStringLiteral("Ricerca"), this));
    cerca->addWidget(ricerca_, 1);
    pulsanti_ = new QHBoxLayout;
    pulsanti_->addWidget(new QLabel(QStringLiteral("Ordina per:"), this));
    pulsanti_->addWidget(perCodice);
    pulsanti_->addWidget(perDescrizione);
    pulsanti_->addStretch();
    pulsanti_->addWidget(ok_);
    pulsanti_->addWidget(annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(cerca);
    layout->addWidget(griglia_, 1);
    layout->addLayout(pulsanti_);
    resize(520, 360);

    // Every keystroke in the box queries the source again. The order buttons below only re-sort
    // the rows already held.
    connect(ricerca_, &QLineEdit::textChanged, this, &TfrmMDIList::leggi);
    connect(perCodice, &QPushButton::clicked, this, [this] {
        ordine_ = Ordine::Codice;
        mostra();
    });
    connect(perDescrizione, &QPushButton::clicked, this, [this] {
        ordine_ = Ordine::Descrizione;
        mostra();
    });
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(griglia_, &QTableWidget::cellDoubleClicked, this, [this] { conferma(); });
    // Initial read with an empty box, so the grid starts with whatever the source returns for no
    // text.
    leggi();
    // Focus goes to the grid so typing passes through eventFilter into the search box.
    griglia_->setFocus();
}

void TfrmMDIList::leggi()
{
    righe_.clear();
    // blanks before the text search nothing: the list stays whole
    QString testo = ricerca_->text().toUpper();
    while (testo.startsWith(QLatin1Char(' ')))
        testo.remove(0, 1);
    esegui([&] { righe_ = sorgente_(testo); });
    mostra();
}

void TfrmMDIList::mostra()
{
    // The code is read here, before the sort and the refill move rows. It is empty when no row is
    // current, and posiziona ignores an empty code.
    const QString corrente = rigaCorrente() ? rigaCorrente()->codice : QString();
    // stable_sort keeps the source order among equal keys. Ordine::Sorgente skips sorting
    // entirely. Codice compares code units with QString's operator<, while Descrizione compares
    // with the locale.
    if (ordine_ == Ordine::Descrizione)
        std::stable_sort(righe_.begin(), righe_.end(), [](const Riga& a, const Riga& b) {
            return QString::localeAwareCompare(a.descrizione, b.descrizione) < 0;
        });
    else if (ordine_ == Ordine::Codice)
        std::stable_sort(righe_.begin(), righe_.end(), [](const Riga& a, const Riga& b) { return a.codice < b.codice; });
    // setRowCount trims or extends the grid, and every cell is then replaced with a new item that
    // the table takes ownership of.
    griglia_->setRowCount(int(righe_.size()));
    for (int r = 0; r < int(righe_.size()); ++r) {
        griglia_->setItem(r, 0, new QTableWidgetItem(righe_[size_t(r)].codice));
        griglia_->setItem(r, 1, new QTableWidgetItem(righe_[size_t(r)].descrizione));
    }
    // The first row is the fallback current row; an empty list leaves no current cell at all.
    if (!righe_.empty())
        griglia_->setCurrentCell(0, 0);
    posiziona(corrente);
}

std::optional<TfrmMDIList::Riga> TfrmMDIList::rigaCorrente() const
{
    const int r = griglia_->currentRow();
    if (r < 0 || r >= int(righe_.size()))
        return std::nullopt;
    return righe_[size_t(r)];
}

void TfrmMDIList::posiziona(const QString& codice)
{
    // The scan does not stop at a match, so with duplicate codes the last matching row becomes
    // current.
    for (int r = 0; r < int(righe_.size()); ++r)
        if (!codice.isEmpty() && righe_[size_t(r)].codice == codice)
            griglia_->setCurrentCell(r, 0);
}

void TfrmMDIList::conferma()
{
    // With no current row, for example on an empty list, OK and a double-click do nothing.
    // Subclasses may override this through the virtual.
    if (rigaCorrente())
        accept();
}

bool TfrmMDIList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != griglia_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Only Ctrl and Alt are compared, so Ctrl+Shift+Insert also gives the warning, while
    // Ctrl+Alt+Insert does not.
    const auto mods = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (key->key() == Qt::Key_Insert && mods == Qt::ControlModifier) {
        store::showMessage(QStringLiteral("Inserimento di un nuovo record non previsto!"), store::DialogIcon::Warning);
        return true;
    }
    // A key that scriviInRicerca takes is consumed here, so the grid never sees it.
    if (scriviInRicerca(*key, *ricerca_))
        return true;
    return QDialog::eventFilter(watched, event);
}

}  // namespace ui
