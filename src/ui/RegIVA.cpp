/*
 * A window over the VAT registers, the current year's settlements and the pro-rata percentages,
 * each in its own grid over a dataset owned by a vat::RegistriIva object. The grid that last
 * received focus supplies the window's main dataset and receives new rows. A label sums four
 * settlement columns and is rebuilt on every reset of that dataset. An ADMIN password asked here
 * lets the logic unlock protected data, which also enables the all-years view.
 */
#include "ui/RegIVA.h"
#include "ui/Azione.h"
#include "ui/ContoInGriglia.h"
#include "ui/Griglie.h"

#include "store/Dataset.h"
#include "store/Money.h"
#include "vat/RegistriIva.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// Sets display labels by column name; names the dataset lacks are skipped silently.
void etichette(store::Dataset& ds, std::initializer_list<std::pair<const char*, const char*>> colonne)
{
    for (const auto& [colonna, etichetta] : colonne)
        if (store::Field* f = ds.findField(QLatin1String(colonna)))
            f->setDisplayLabel(QString::fromUtf8(etichetta));
}

// Hides every field, then shows and labels only the listed ones, so any other column of the
// dataset stays hidden in the grid.
void soloQueste(store::Dataset& ds, std::initializer_list<std::pair<const char*, const char*>> colonne)
{
    for (int i = 0; i < ds.fieldCount(); ++i)
        ds.fieldAt(i).setVisible(false);
    for (const auto& c : colonne)
        if (store::Field* f = ds.findField(QLatin1String(c.first)))
            f->setVisible(true);
    etichette(ds, colonne);
}

std::vector<shell::Voce> tipiRegistro()
{
    return {{QStringLiteral("-"), QStringLiteral("-")}, {QStringLiteral("+"), QStringLiteral("+")},
            {QStringLiteral("S"), QStringLiteral("S")}};
}

// The administrator's password, asked with the operator fixed to ADMIN;
// nothing when cancelled. The login check itself is the caller's.
std::optional<QString> chiediPasswordAdmin(QWidget* parent)
{
    QDialog d(parent);
    d.setObjectName(QStringLiteral("frmLoginAdmin"));
    d.setWindowTitle(QStringLiteral("Login"));
    auto* utente = new QLineEdit(QStringLiteral("ADMIN"), &d);
    utente->setObjectName(QStringLiteral("edUtente"));
    utente->setReadOnly(true);
    utente->setFocusPolicy(Qt::NoFocus);
    auto* password = new QLineEdit(&d);
    password->setObjectName(QStringLiteral("edPassword"));
    password->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Utente"), utente);
    form->addRow(QStringLiteral("&Password"), password);
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    QObject::connect(pulsanti, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(pulsanti, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto* layout = new QVBoxLayout(&d);
    layout->addLayout(form);
    layout->addWidget(pulsanti);
    password->setFocus();
    // Any result other than Accepted, Escape included, counts as cancelled; OK returns the text as
    // typed.
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return password->text();
}

}  // namespace

TfrmRegIVA::TfrmRegIVA(store::TdmAnno& anno, store::TdmAzienda& azienda, QWidget* parent)
    : TfrmMDIChild(parent), logica_(std::make_unique<vat::RegistriIva>(anno, azienda))
{
    setObjectName(QStringLiteral("frmRegIVA"));
    setWindowTitle(QStringLiteral("Registri e Liquidazioni I.V.A."));
    store::Dataset& reg = logica_->registri();
    store::Dataset& liq = logica_->liquidazioni();
    store::Dataset& pro = logica_->prorata();
    etichette(reg, {{"CODICE", "Reg."},
                    {"DESC", "Nome registro"},
                    {"CONTO", "Conto IVA norm."},
                    {"CONTOSOSP", "Conto IVA sosp."},
                    {"PROG", "Prog."},
                    {"CHIUSURA", "+/-/S"},
                    {"LAST_DATA", "Data"},
                    {"LAST_NUM", "Riga"},
                    {"LAST_PAGE", "Pag."},
                    {"LAST_PROT", "Prot."}});
    // Only the listed settlement columns stay visible; the registers dataset keeps all its fields
    // and only gets labels.
    soloQueste(liq, {{"DATA1", "Dal"},
                     {"DATA2", "Al"},
                     {"CREDITO", "IVA acquisti"},
                     {"PRO_RATA", "Prorata"},
                     {"INDETRAIB", "Ind.prorata"},
                     {"DEBITO", "IVA vendite"},
                     {"ACCONTO", "Acconto"},
                     {"RIPORTO_PREC", "Riporto pr."},
                     {"INTERESSI", "Interessi"},
                     {"RIPORTO", "A riporto"},
                     {"VERSATO", "Versata"}});
    if (store::Field* f = liq.findField(QStringLiteral("PRO_RATA")))
        f->setDisplayFormat(QStringLiteral("0 %"));
    soloQueste(pro, {{"ANNO", "Anno"}, {"PERC_PROV", "% provv."}, {"PERC_DEF", "% definit."}});

    registri_ = new GrigliaDataset(reg, this, "grRegistri");
    registri_->setItemDelegateForColumn(registri_->colonna(QStringLiteral("CHIUSURA")),
                                        new DelegatoElenco(tipiRegistro, this));
    const std::pair<const char*, int> larghezze[] = {{"CODICE", 45},    {"DESC", 190},     {"CONTO", 115},
                                                     {"CONTOSOSP", 115}, {"PROG", 60},     {"CHIUSURA", 50},
                                                     {"LAST_DATA", 90},  {"LAST_NUM", 60}, {"LAST_PAGE", 60}};
    for (const auto& [colonna, larghezza] : larghezze)
        registri_->setColumnWidth(registri_->colonna(QLatin1String(colonna)), larghezza);
    liquidazioni_ = new GrigliaDataset(liq, this, "grLiquidazioni");
    prorata_ = new GrigliaDataset(pro, this, "grProRata");
    for (int c = 0; c < 3; ++c)
        prorata_->setColumnWidth(c, 70);
    // The window filters each grid's events so that eventFilter can track focus and the Enter key.
    for (GrigliaDataset* g : {registri_, liquidazioni_, prorata_}) {
        g->installEventFilter(this);
        ShowPopUpMenuXlsForDataSet(g, g->dataset());
    }
    totali_ = new QLabel(this);
    totali_->setObjectName(QStringLiteral("lblTotali"));
    // Totals follow every reset of the settlements rows; the call below fills the label once at
    // opening.
    connect(&liq, &store::Dataset::rowsReset, this, &TfrmRegIVA::aggiornaTotali);
    aggiornaTotali();

    sblocca_ = new QPushButton(QStringLiteral("Modifica &dati protetti (ADMIN)"), this);
    sblocca_->setObjectName(QStringLiteral("btnDatiProtetti"));
    sblocca_->setAutoDefault(false);
    connect(sblocca_, &QPushButton::clicked, this, &TfrmRegIVA::sblocca);
    tuttiGliAnni_ = new QCheckBox(QStringLiteral("Visualizza &tutti gli anni"), this);
    tuttiGliAnni_->setObjectName(QStringLiteral("cbTuttiGliAnni"));
    tuttiGliAnni_->setEnabled(false);
    connect(tuttiGliAnni_, &QCheckBox::toggled, this, [this](bool tutti) {
        esegui([&] { logica_->VisualizzaTuttiGliAnni(tutti); });
        aggiornaTotali();
    });

    auto* boxRegistri = new QGroupBox(QStringLiteral("Registri IVA / Registro stampato fino a"), this);
    (new QVBoxLayout(boxRegistri))->addWidget(registri_);
    auto* boxLiq = new QGroupBox(QStringLiteral("Liquidazione IVA anno in corso"), this);
    auto* colLiq = new QVBoxLayout(boxLiq);
    colLiq->addWidget(liquidazioni_, 1);
    colLiq->addWidget(totali_);
    auto* boxPro = new QGroupBox(QStringLiteral("Percentuale pro-rata"), this);
    (new QVBoxLayout(boxPro))->addWidget(prorata_);
    auto* basso = new QHBoxLayout;
    basso->addWidget(boxLiq, 3);
    basso->addWidget(boxPro, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(sblocca_);
    pulsanti->addWidget(tuttiGliAnni_);
    pulsanti->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(boxRegistri, 1);
    layout->addLayout(basso, 1);
    layout->addLayout(pulsanti);
    usa(registri_);
}

// Members are destroyed before the QWidget base deletes its child widgets, so logica_ and its
// datasets would be gone while these two grids still referred to them.
TfrmRegIVA::~TfrmRegIVA()
{
    // the settlements and pro-rata grids show datasets of the logic
    delete liquidazioni_;
    delete prorata_;
}

void TfrmRegIVA::usa(GrigliaDataset* griglia)
{
    attiva_ = griglia;
    setDatasetPrincipale(&griglia->dataset());
}

// The window may close only when the logic's Chiudi returns true; chiusa stays false if that call
// does not complete.
bool TfrmRegIVA::puoChiudere()
{
    bool chiusa = false;
    esegui([&] { chiusa = logica_->Chiudi(); });
    return chiusa;
}

ComandiRecord TfrmRegIVA::comandiRecord()
{
    ComandiRecord c = TfrmMDIChild::comandiRecord();
    // Only the new-record command is replaced, so New adds a row to whichever grid is active while
    // the other commands stay the base window's.
    c.nuovo = [this] { attiva_->nuovaRiga(); };
    return c;
}

void TfrmRegIVA::sblocca()
{
    bool sbloccati = false;
    // The logic receives chiediPasswordAdmin as the way to ask for the password and decides by
    // itself whether the answer unlocks.
    esegui([&] { sbloccati = logica_->SbloccaDatiProtetti([this] { return chiediPasswordAdmin(this); }); });
    if (!sbloccati)
        return;
    sblocca_->setEnabled(false);
    tuttiGliAnni_->setEnabled(true);
}

void TfrmRegIVA::aggiornaTotali()
{
    store::Dataset& liq = logica_->liquidazioni();
    QStringList parti;
    for (const auto& [colonna, etichetta] :
         {std::pair{"CREDITO", "IVA acquisti"}, {"DEBITO", "IVA vendite"}, {"RIPORTO", "A riporto"}, {"VERSATO", "Versata"}}) {
        // Each column starts from a default Money and adds its value from every row: CREDITO rows
        // of 100 and 50 give 150 after "IVA acquisti".
        store::Money somma;
        const store::Field* f = liq.findField(QLatin1String(colonna));
        // A missing column or a closed dataset leaves that part out of the label rather than
        // showing zero.
        if (!f || !liq.isOpen())
            continue;
        int indice = -1;
        for (int i = 0; i < liq.fieldCount(); ++i)
            if (&liq.fieldAt(i) == f)
                indice = i;
        for (int r = 0; r < liq.recordCount(); ++r)
            somma = somma + liq.valueAt(r, indice).toMoney();
        parti << QStringLiteral("%1: %2").arg(QLatin1String(etichetta), somma.toItalian());
    }
    totali_->setText(parti.join(QStringLiteral("    ")));
}

bool TfrmRegIVA::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the registers (no cell being typed into) goes to the next cell
    if (watched == registri_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex cella = registri_->currentIndex();
        // Only plain Enter or Return on a current cell is taken; with a modifier or no current
        // cell the event falls through to the focus check and the base filter.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier
            && cella.isValid()) {
            const int colonne = registri_->model()->columnCount();
            const bool fineRiga = cella.column() + 1 >= colonne;
            // Past the last column the move wraps to column 0 of the next row, held at the last
            // row: with 10 columns (2,9) goes to (3,0), and on the last of 4 rows (3,9) goes to
            // (3,0).
            const int riga = fineRiga ? std::min(cella.row() + 1, registri_->model()->rowCount() - 1) : cella.row();
            registri_->setCurrentIndex(registri_->model()->index(riga, fineRiga ? 0 : cella.column() + 1));
            // Returning true consumes the key, so the grid does not act on Enter itself.
            return true;
        }
    }
    // Focus on any of the three grids makes it the active one before the event goes on to the base
    // filter.
    if (event->type() == QEvent::FocusIn
        && (watched == registri_ || watched == liquidazioni_ || watched == prorata_))
        usa(static_cast<GrigliaDataset*>(watched));
    return TfrmMDIChild::eventFilter(watched, event);
}

bool TfrmRegIVA::tasto(QKeyEvent* event, QWidget* ricevente)
{
    // contoDaLista gets first use of the key for the CONTO and CONTOSOSP columns of the registers
    // grid; when it returns false the base window handles the key.
    return contoDaLista(event, ricevente, registri_, {QStringLiteral("CONTO"), QStringLiteral("CONTOSOSP")})
           || TfrmMDIChild::tasto(event, ricevente);
}

}  // namespace ui
