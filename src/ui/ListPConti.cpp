/*
 * A modal chart-of-accounts picker over an accounting::ListaPConti. The search text goes to
 * lista_.cerca, and the grid is rebuilt from lista_.righe() after every search or column switch.
 * Only rows that are sceglibile can be chosen: OK and Enter warn about others, and a double click
 * ignores them. installaListaConti registers a static PresentatoreListPConti as the account
 * presenter. It also sets listaContiGenerali, which cleans up a masked partial code and returns
 * the code ListSearch picks.
 */
#include "ui/ListPConti.h"
#include "ui/Azione.h"
#include "ui/CampiDati.h"
#include "ui/RicercaDaGriglia.h"

#include "store/Dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ui {

namespace {

using accounting::ListaPConti;

QPushButton* pulsante(const QString& testo, const char* name, QWidget* parent, const QString& hint = {})
{
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(QLatin1String(name));
    // No button becomes default when it has the focus, so Enter reaches only the button that
    // setDefault marks.
    b->setAutoDefault(false);
    b->setToolTip(hint);
    return b;
}

class PresentatoreListPConti : public accounting::PresentatoreConti {
public:
    std::optional<ListaPConti::Riga> mostra(ListaPConti& lista, int rigaCorrente) override
    {
        // Parenting on the active modal widget first keeps this dialog above another open modal
        // dialog.
        QWidget* parent = QApplication::activeModalWidget();
        if (!parent)
            parent = QApplication::activeWindow();
        TfrmListPConti finestra(lista, rigaCorrente, parent);
        if (finestra.exec() != QDialog::Accepted)
            return std::nullopt;
        return finestra.scelta();
    }
};

}  // namespace

TfrmListPConti::TfrmListPConti(ListaPConti& lista, int rigaCorrente, QWidget* parent) : QDialog(parent), lista_(lista)
{
    setObjectName(QStringLiteral("frmListPConti"));
    setWindowTitle(QStringLiteral("Piano dei Conti"));
    setModal(true);

    ricerca_ = new QLineEdit(this);
    ricerca_->setObjectName(QStringLiteral("edRicerca"));
    colonna_ = pulsante(QString(), "btnColonnaRicerca", this, QStringLiteral("[F6] Inverti ricerca su codice o descrizione"));
    auto* percento =
        pulsante(QStringLiteral("%"), "btnPercento", this, QStringLiteral("Attiva disattiva ricerca testo in mezzo al campo"));
    percento->setFixedWidth(32);
    griglia_ = nuovaGrigliaLista(this, this, QStringLiteral("Codice"), QStringLiteral("Descrizione"));
    auto* ok = pulsante(QStringLiteral("OK"), "btnOK", this);
    ok->setDefault(true);
    auto* annulla = pulsante(QStringLiteral("Annulla"), "btnAnnulla", this);

    auto* cercaRiga = new QHBoxLayout;
    auto* etichetta = new QLabel(QStringLiteral("&Ricerca"), this);
    etichetta->setBuddy(ricerca_);
    cercaRiga->addWidget(etichetta);
    cercaRiga->addWidget(ricerca_, 1);
    cercaRiga->addWidget(colonna_);
    cercaRiga->addWidget(percento);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(cercaRiga);
    layout->addWidget(griglia_, 1);
    layout->addLayout(pulsanti);
    resize(620, 460);

    {
        // Blocked so the restored text does not run cerca, which would move to row 0 and lose
        // rigaCorrente.
        const QSignalBlocker block(ricerca_);
        ricerca_->setText(lista_.testo());
    }
    connect(ricerca_, &QLineEdit::textChanged, this, &TfrmListPConti::cerca);
    connect(colonna_, &QPushButton::clicked, this, [this] {
        // After the switch, the caption and the rows are refreshed and the cursor goes to the
        // first row.
        esegui([&] { lista_.invertiColonna(); });
        aggiornaColonna();
        mostraRighe(0);
    });
    connect(percento, &QPushButton::clicked, this, [this] {
        const QString t = ricerca_->text();
        // Toggles a leading percent sign: "ab" becomes "%ab" and back again. setText then runs
        // cerca.
        ricerca_->setText(t.startsWith(QLatin1Char('%')) ? t.mid(1) : QLatin1Char('%') + t);
    });
    connect(ok, &QPushButton::clicked, this, [this] { scegli(true); });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    // A double click chooses without a warning, so a grouping row is simply ignored.
    connect(griglia_, &QTableWidget::cellDoubleClicked, this, [this] { scegli(false); });
    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    // F6 clicks the button, so it takes the same path as the mouse.
    connect(f6, &QShortcut::activated, colonna_, &QPushButton::click);

    aggiornaColonna();
    mostraRighe(rigaCorrente);
    griglia_->setFocus();
}

void TfrmListPConti::cerca()
{
    esegui([&] { lista_.cerca(ricerca_->text()); });
    mostraRighe(0);
}

void TfrmListPConti::mostraRighe(int corrente)
{
    const auto& righe = lista_.righe();
    // Rebuilt in full each time. setRowCount drops the surplus rows, and the table takes ownership
    // of the new items.
    griglia_->setRowCount(int(righe.size()));
    for (int r = 0; r < int(righe.size()); ++r) {
        const ListaPConti::Riga& riga = righe[size_t(r)];
        auto* codice = new QTableWidgetItem(riga.codice);
        auto* descrizione = new QTableWidgetItem(riga.descrizione);
        if (!riga.sceglibile()) {
            // mastri and conti only group: shown in bold, never chosen
            QFont f = codice->font();
            f.setBold(true);
            codice->setFont(f);
            descrizione->setFont(f);
        }
        griglia_->setItem(r, 0, codice);
        griglia_->setItem(r, 1, descrizione);
    }
    if (!righe.empty())
        griglia_->setCurrentCell(std::clamp(corrente, 0, int(righe.size()) - 1), 0);
}

void TfrmListPConti::aggiornaColonna()
{
    colonna_->setText(lista_.colonna() == ListaPConti::Colonna::Codice ? QStringLiteral("Codice")
                                                                        : QStringLiteral("Descrizione"));
}

void TfrmListPConti::scegli(bool avvisa)
{
    const int r = griglia_->currentRow();
    const auto& righe = lista_.righe();
    // No valid current row: nothing is chosen and the dialog stays open.
    if (r < 0 || r >= int(righe.size()))
        return;
    // avvisa is true for OK and Enter and false for a double click.
    if (!righe[size_t(r)].sceglibile()) {
        if (avvisa)
            store::showMessage(QStringLiteral("Selezionare un sottoconto!"), store::DialogIcon::Warning);
        return;
    }
    scelta_ = righe[size_t(r)];
    accept();
}

bool TfrmListPConti::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the grid are handled here.
    if (watched != griglia_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Consumed, so the grid does not also act on Enter.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        scegli(true);
        return true;
    }
    // When scriviInRicerca reports that it took the key into the search box, the grid does not see
    // it.
    if (scriviInRicerca(*key, *ricerca_))
        return true;
    return QDialog::eventFilter(watched, event);
}

void installaListaConti()
{
    // A static object lasts for the whole program, so the pointer given to setPresentatoreConti
    // stays valid.
    static PresentatoreListPConti presentatore;
    accounting::setPresentatoreConti(&presentatore);
    listaContiGenerali() = [](QWidget*, const QString& codice) -> std::optional<QString> {
        // what the mask shows of a partial code: its blanks and trailing
        // dots are no part of the search
        QString testo = QString(codice).remove(QLatin1Char(' '));
        // Example: "12.3 ." loses its space to become "12.3.", then its trailing dot to become
        // "12.3".
        while (testo.endsWith(QLatin1Char('.')))
            testo.chop(1);
        std::optional<accounting::ContoScelto> scelto;
        // If ListSearch throws or nothing is chosen, scelto stays empty and the result is nullopt.
        esegui([&] {
            scelto = accounting::ListSearch(testo, {}, accounting::TipoConto::Tutti,
                                            {accounting::Gruppo::PianoConti});
        });
        if (!scelto)
            return std::nullopt;
        return scelto->codice;
    };
}

}  // namespace ui
