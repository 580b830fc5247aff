/*
 * Lists the open due dates in a read-only grid, with their count and totals, above an amount field
 * and a description field. Moving to a row, or double-clicking it, puts that row's remainder into
 * the amount. Each change of the amount rebuilds the description through
 * SceltaScadenza::descrizione. registra requires a chosen row and an amount above zero, then
 * stores the button, row index, amount and description in scelta_ and accepts. While it lives,
 * DialogoScadenzeQt is installed as the schedules' dialog, and scegli runs the window modally.
 */
#include "ui/SelScade.h"
#include "ui/VirgolaDecimale.h"

#include "schedules/NomiParti.h"
#include "schedules/TipoScadenze.h"
#include "store/Dialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ui {

using schedules::SceltaOperatore;
using store::Money;

namespace {

// Column order of the grid. The header labels follow the same order, and NumColonne, the column
// count used to size the table, must stay last.
enum Colonna { Codice, Ragione, Numero, Data, Scadenza, DaPagare, Rata, Rate, Importo, Acconto, NumColonne };

// A date that is not set shows as an empty cell.
QString testoData(QDate d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// The label is right-aligned and looked up later by its object name.
QLabel* etichettaTotale(QWidget* parent, const char* nome)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace

TfrmSelScade::TfrmSelScade(const schedules::TipoScadenze& tipo, std::vector<schedules::ScadenzaAperta> scadenze,
                           const schedules::NomiParti& nomi, QWidget* parent)
    : QDialog(parent), scadenze_(std::move(scadenze))
{
    // Both object names give the same window; only clienti chooses between them.
    setObjectName(tipo.clienti ? QStringLiteral("TfrmSelAScade") : QStringLiteral("TfrmSelPScade"));
    setWindowTitle(tipo.titoloSelezione);
    auto* gruppo = new QGroupBox(tipo.gruppoSelezione, this);
    // There is one row per due date, so grid row r is scadenze_[r]. Sorting is left off, which
    // keeps currentRow usable as an index into scadenze_.
    griglia_ = new QTableWidget(int(scadenze_.size()), NumColonne, gruppo);
    griglia_->setObjectName(QStringLiteral("grScadenze"));
    griglia_->setHorizontalHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Ragione sociale"),
                                         QStringLiteral("Numero"), QStringLiteral("Data"), QStringLiteral("Scadenza"),
                                         QStringLiteral("Da pagare"), QStringLiteral("Rata"), QStringLiteral("Rate"),
                                         QStringLiteral("Importo"), QStringLiteral("Acconto")});
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia_->verticalHeader()->hide();
    riempi(nomi);

    auto* piede = new QHBoxLayout;
    piede->addWidget(etichettaTotale(gruppo, "lblConta"));
    piede->addStretch();
    // These names are read back through findChild below, so the two lists must match.
    for (const char* nome : {"lblTotDaPagare", "lblTotImporto", "lblTotAcconto"})
        piede->addWidget(etichettaTotale(gruppo, nome));
    Money daPagare, importi, acconti;
    // Each listed due date adds its remainder, its amount and its instalments on account to the
    // three totals.
    for (const auto& s : scadenze_) {
        daPagare += s.daPagare();
        importi += s.impScad;
        acconti += s.accontiCont;
    }
    // findChild searches all descendants, which reaches labels parented to gruppo.
    findChild<QLabel*>(QStringLiteral("lblConta"))->setText(QString::number(scadenze_.size()));
    findChild<QLabel*>(QStringLiteral("lblTotDaPagare"))->setText(QStringLiteral("Da pagare: ") + daPagare.toItalian());
    findChild<QLabel*>(QStringLiteral("lblTotImporto"))->setText(QStringLiteral("Importo: ") + importi.toItalian());
    findChild<QLabel*>(QStringLiteral("lblTotAcconto"))->setText(QStringLiteral("Acconto: ") + acconti.toItalian());

    importo_ = new QLineEdit(gruppo);
    importo_->setObjectName(QStringLiteral("edtImporto"));
    importo_->setAlignment(Qt::AlignRight);
    virgolaDecimale(importo_);
    descrizione_ = new QLineEdit(gruppo);
    descrizione_->setObjectName(QStringLiteral("edtDescrizione"));
    descrizione_->setMaxLength(30);  // MOVRIG.DES_OPER
    auto* campi = new QHBoxLayout;
    auto* lblImporto = new QLabel(tipo.importoSelezione, gruppo);
    lblImporto->setBuddy(importo_);
    auto* lblDescrizione = new QLabel(QStringLiteral("Descrizione"), gruppo);
    lblDescrizione->setBuddy(descrizione_);
    campi->addWidget(lblImporto);
    campi->addWidget(importo_);
    campi->addWidget(lblDescrizione);
    campi->addWidget(descrizione_, 1);

    auto* corpo = new QVBoxLayout(gruppo);
    corpo->addWidget(griglia_);
    corpo->addLayout(piede);
    corpo->addLayout(campi);

    auto* registra = new QPushButton(QStringLiteral("Registra"), this);
    registra->setObjectName(QStringLiteral("btnRegistra"));
    registra->setDefault(true);
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("btnAnnulla"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(registra);
    // The extra button is shown only for types with riapri. It stays disabled when zero or one due
    // date is listed.
    if (tipo.riapri) {
        auto* riapri = new QPushButton(QStringLiteral("Registra e riapri"), this);
        riapri->setObjectName(QStringLiteral("btnRiapri"));
        riapri->setEnabled(scadenze_.size() > 1);
        pulsanti->addWidget(riapri);
        // Each button passes its own Pulsante, so the caller can tell Registra from Registra e
        // riapri.
        connect(riapri, &QPushButton::clicked, this, [this] { this->registra(SceltaOperatore::Pulsante::RegistraERiapri); });
    }
    pulsanti->addWidget(annulla);
    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(gruppo);
    tutto->addLayout(pulsanti);

    connect(registra, &QPushButton::clicked, this, [this] { this->registra(SceltaOperatore::Pulsante::Registra); });
    // F10 does the same as the Registra button.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { this->registra(SceltaOperatore::Pulsante::Registra); });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before setCurrentCell below, so selecting the first row already fills the amount
    // and description.
    connect(griglia_, &QTableWidget::currentCellChanged, this, [this] { rigaCambiata(); });
    // A double-click refills the amount even on the current row, replacing whatever was typed by
    // hand.
    connect(griglia_, &QTableWidget::cellDoubleClicked, this, [this] { rigaCambiata(); });
    connect(importo_, &QLineEdit::textChanged, this, [this] { importoCambiato(); });
    resize(900, 400);
    // With an empty list there is no current row: the amount stays empty and registra warns.
    if (!scadenze_.empty())
        griglia_->setCurrentCell(0, 0);
    griglia_->setFocus();
}

void TfrmSelScade::riempi(const schedules::NomiParti& nomi)
{
    // Amounts and counts are right-aligned; text columns keep the default alignment.
    auto cella = [this](int r, int c, const QString& t, bool numero = false) {
        auto* item = new QTableWidgetItem(t);
        if (numero)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        griglia_->setItem(r, c, item);
    };
    for (int r = 0; r < int(scadenze_.size()); ++r) {
        const auto& s = scadenze_[size_t(r)];
        cella(r, Codice, s.codice);
        cella(r, Ragione, nomi.ragione(s.codice));
        cella(r, Numero, s.numFatt);
        cella(r, Data, testoData(s.dataFatt));
        cella(r, Scadenza, testoData(s.dataScad));
        cella(r, DaPagare, s.daPagare().toItalian(), true);
        cella(r, Rata, QString::number(s.rata), true);
        cella(r, Rate, QString::number(s.rate), true);
        cella(r, Importo, s.impScad.toItalian(), true);
        cella(r, Acconto, s.accontiCont.toItalian(), true);
    }
    // Sized after filling, so the widths fit the contents.
    griglia_->resizeColumnsToContents();
}

void TfrmSelScade::rigaCambiata()
{
    const int r = griglia_->currentRow();
    // currentRow is -1 when no row is current.
    if (r < 0 || r >= int(scadenze_.size()))
        return;
    // Replacing the text fires textChanged only when it differs, which is why importoCambiato is
    // also called directly.
    importo_->setText(scadenze_[size_t(r)].daPagare().toItalian(2, false));
    importoCambiato();  // the same amount on another row
}

void TfrmSelScade::importoCambiato()
{
    const int r = griglia_->currentRow();
    if (r < 0 || r >= int(scadenze_.size()))
        return;
    Money m;
    try {
        m = Money::parse(importo_->text());
    } catch (const std::exception&) {
        // Text that does not parse leaves the last description in place.
        return;  // still being typed
    }
    // The description is built within the field's maximum length, so the field never truncates it.
    descrizione_->setText(schedules::SceltaScadenza::descrizione(scadenze_[size_t(r)], m, descrizione_->maxLength()));
}

void TfrmSelScade::registra(SceltaOperatore::Pulsante pulsante)
{
    const int r = griglia_->currentRow();
    if (r < 0 || r >= int(scadenze_.size())) {
        store::showMessage(QStringLiteral("Selezionare una scadenza prima di continuare!"), store::DialogIcon::Warning);
        return;
    }
    Money m;
    try {
        m = Money::parse(importo_->text());
    } catch (const std::exception&) {
        // Unparsable text counts as zero, so an empty or malformed amount gets the same warning as
        // zero.
        m = Money();
    }
    // Zero and negative amounts are refused, and focus goes back to the amount.
    if (m <= Money()) {
        store::showMessage(QStringLiteral("Inserire un importo maggiore di zero!"), store::DialogIcon::Warning);
        importo_->setFocus();
        return;
    }
    // r is an index into the due dates this dialog was given, in the same order.
    scelta_ = SceltaOperatore{pulsante, r, m, descrizione_->text()};
    accept();
}

DialogoScadenzeQt::DialogoScadenzeQt() { schedules::setDialogoScadenze(this); }

DialogoScadenzeQt::~DialogoScadenzeQt()
{
    // Clears the global only if it still points here, so a dialog installed later is not removed.
    if (schedules::dialogoScadenze() == this)
        schedules::setDialogoScadenze(nullptr);
}

SceltaOperatore DialogoScadenzeQt::scegli(const schedules::TipoScadenze& tipo,
                                          const std::vector<schedules::ScadenzaAperta>& scadenze,
                                          const schedules::NomiParti& nomi)
{
    // The due dates are copied into the window. The active window may be null, in which case the
    // dialog has no parent.
    TfrmSelScade d(tipo, scadenze, nomi, QApplication::activeWindow());
    if (d.exec() != QDialog::Accepted)
        return {};
    return d.scelta();
}

}  // namespace ui
