/*
 * Shows the working year's chart of accounts in a grid, narrowed by three filter combos. Choosing
 * an entry sends it to the logic (ImpostaTipo, ImpostaMastro, ImpostaConto), and mostraFiltri then
 * refills all three combos from the logic's state. Posting or deleting an account re-reads the
 * choices. The window registers itself as the logic's view through setVista and answers
 * fuocoSuCodice. The grid is destroyed before the logic in the destructor.
 */
#include "ui/PConti.h"
#include "ui/Azione.h"
#include "ui/Griglie.h"

#include "store/Dataset.h"
#include "store/DatasetTableModel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ui {

namespace {

using accounting::TipoConto;

// Group codes shown by name in the "Gr." column: C, F and P.
std::vector<shell::Voce> gruppi()
{
    return {{QStringLiteral("C"), QStringLiteral("Clienti")},
            {QStringLiteral("F"), QStringLiteral("Fornitori")},
            {QStringLiteral("P"), QStringLiteral("Piano Conti")}};
}

// The FLOAT column offers a single choice, "S".
std::vector<shell::Voce> float_() { return {{QStringLiteral("S"), QStringLiteral("Sì")}}; }

// "Gr." shows the group by name; it follows the parent and is never typed.
class DelegatoGruppo : public DelegatoElenco {
public:
    using DelegatoElenco::DelegatoElenco;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

// Refills the combo while its signals are blocked, so the refill triggers no filter change. Index
// 0 is an empty entry. A value that is not found gives findData -1, and max(0, -1) selects that
// empty entry.
void riempi(QComboBox* c, const std::vector<accounting::PianoConti::Voce>& voci, const QString& scelta)
{
    const QSignalBlocker block(c);
    c->clear();
    c->addItem(QString(), QString());
    for (const auto& v : voci)
        c->addItem(v.testo, v.chiave);
    c->setCurrentIndex(std::max(0, c->findData(scelta)));
}

}  // namespace

TfrmPConti::TfrmPConti(store::TdmAnno& anno, QWidget* parent)
    : TfrmMDIChild(parent), logica_(std::make_unique<accounting::PianoConti>(anno))
{
    setObjectName(QStringLiteral("frmPConti"));
    setWindowTitle(QStringLiteral("Piano dei conti"));
    logica_->setVista(this);
    store::Dataset& conti = logica_->conti();

    tipo_ = scelta("cbTipo");
    // The empty first entry stands for TipoConto::Tutti, which is the state the reset button
    // returns to.
    tipo_->addItem(QString(), int(TipoConto::Tutti));
    for (TipoConto t : {TipoConto::Attivita, TipoConto::Passivita, TipoConto::Costi, TipoConto::Ricavi,
                        TipoConto::Transitori})
        tipo_->addItem(accounting::prefissoTipo(t) + QLatin1Char(' ') + accounting::descrizioneTipo(t), int(t));
    mastro_ = scelta("cbMastro");
    conto_ = scelta("cbConto");
    // activated fires only on a user choice or the reset's explicit emit. The refill done by
    // mostraFiltri therefore never loops back into the logic.
    connect(tipo_, &QComboBox::activated, this, [this] {
        esegui([&] { logica_->ImpostaTipo(TipoConto(tipo_->currentData().toInt())); });
        mostraFiltri();
    });
    connect(mastro_, &QComboBox::activated, this, [this] {
        esegui([&] { logica_->ImpostaMastro(mastro_->currentData().toString()); });
        mostraFiltri();
    });
    connect(conto_, &QComboBox::activated, this, [this] {
        esegui([&] { logica_->ImpostaConto(conto_->currentData().toString()); });
        mostraFiltri();
    });

    // Alt+letter: none of the main menu's letters
    auto* filtro = new QGroupBox(QStringLiteral(" Filtro "), this);
    auto* righe = new QGridLayout(filtro);
    const std::tuple<const char*, QComboBox*, const char*> scelte[] = {
        {"&Tipo", tipo_, "btnResetTipo"}, {"Mastr&o", mastro_, "btnResetMastro"}, {"Co&nto", conto_, "btnResetConto"}};
    int r = 0;
    QWidget* prima = nullptr;
    for (const auto& [caption, combo, nomeReset] : scelte) {
        auto* etichetta = new QLabel(QString::fromUtf8(caption), filtro);
        etichetta->setBuddy(combo);
        auto* reset = new QPushButton(QStringLiteral("<- Reset"), filtro);
        reset->setObjectName(QLatin1String(nomeReset));
        reset->setAutoDefault(false);
        connect(reset, &QPushButton::clicked, this, [this, combo = combo] {
            combo->setCurrentIndex(0);
            // setCurrentIndex does not emit activated, so the signal is raised by hand. The
            // handler then reads the empty entry's data and clears that filter.
            emit combo->activated(0);
        });
        righe->addWidget(etichetta, r, 0);
        righe->addWidget(combo, r, 1);
        righe->addWidget(reset, r, 2);
        // each choice, then its reset
        if (prima)
            setTabOrder(prima, combo);
        setTabOrder(combo, reset);
        prima = reset;
        ++r;
    }
    righe->setColumnStretch(3, 1);

    griglia_ = new GrigliaDataset(conti, this, "grPConti");
    griglia_->setItemDelegateForColumn(griglia_->colonna(QStringLiteral("GRUPPO")), new DelegatoGruppo(gruppi, this));
    griglia_->setItemDelegateForColumn(griglia_->colonna(QStringLiteral("FLOAT")), new DelegatoElenco(float_, this));
    // the columns in the order an operator reads an account
    int posizione = 0;
    // Moves each listed column to the next visual position. Names without a column (index < 0) are
    // skipped without using up a position.
    for (const char* colonna : {"CODICE", "DESC", "TIPO", "GRUPPO", "FLOAT", "DARE", "AVERE", "C_COSTO"}) {
        const int c = griglia_->colonna(QLatin1String(colonna));
        if (c >= 0)
            griglia_->horizontalHeader()->moveSection(griglia_->horizontalHeader()->visualIndex(c), posizione++);
    }
    griglia_->setColumnWidth(griglia_->colonna(QStringLiteral("CODICE")), 110);
    griglia_->setColumnWidth(griglia_->colonna(QStringLiteral("DESC")), 300);
    griglia_->setColumnWidth(griglia_->colonna(QStringLiteral("GRUPPO")), 90);
    ShowPopUpMenuXlsForDataSet(griglia_, conti);
    setDatasetPrincipale(&conti);
    // a new or changed mastro or conto changes what the choices offer
    conti.afterPost.connect([this](store::Dataset&) { rileggiScelte(); });
    conti.afterDelete.connect([this](store::Dataset&) { rileggiScelte(); });

    auto* ricostruzione = new QPushButton(QStringLiteral("&Ricostruzione Conti"), this);
    ricostruzione->setObjectName(QStringLiteral("btnRicostruzione"));
    ricostruzione->setAutoDefault(false);
    // Stops if ConfermaEditor returns false. Otherwise it rebuilds and then runs attivata, so the
    // logic and the combos are read again.
    connect(ricostruzione, &QPushButton::clicked, this, [this] {
        if (!ConfermaEditor())
            return;
        esegui([] { accounting::RicostruzioneConti(); });
        attivata();
    });
    auto* stampa = new QPushButton(QStringLiteral("&Stampa"), this);
    stampa->setObjectName(QStringLiteral("btnStampa"));
    stampa->setEnabled(false);  // the trial balance prints the chart

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(ricostruzione);
    pulsanti->addWidget(stampa);
    pulsanti->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filtro);
    layout->addWidget(griglia_, 1);
    layout->addLayout(pulsanti);
    setTabOrder(prima, griglia_);
    setTabOrder(griglia_, ricostruzione);
    mostraFiltri();
}

TfrmPConti::~TfrmPConti()
{
    // the grid's model follows the window's own dataset: it goes first
    delete griglia_;
}

QComboBox* TfrmPConti::scelta(const char* name)
{
    auto* c = new QComboBox(this);
    c->setObjectName(QLatin1String(name));
    // A minimum length of 40 characters keeps long account descriptions readable in the combos.
    c->setMinimumContentsLength(40);
    return c;
}

void TfrmPConti::mostraFiltri()
{
    {
        // The signal blocker keeps setting the index from the logic from being seen as a user
        // choice.
        const QSignalBlocker block(tipo_);
        tipo_->setCurrentIndex(std::max(0, tipo_->findData(int(logica_->tipo()))));
    }
    riempi(mastro_, logica_->mastri(), logica_->mastro());
    riempi(conto_, logica_->contiDelMastro(), logica_->conto());
}

void TfrmPConti::rileggiScelte()
{
    // Setting the current type again makes the logic re-read the mastri and conti it offers.
    esegui([&] { logica_->ImpostaTipo(logica_->tipo()); });
    mostraFiltri();
}

void TfrmPConti::attivata()
{
    esegui([&] { logica_->Attiva(); });
    mostraFiltri();
}

ComandiRecord TfrmPConti::comandiRecord()
{
    ComandiRecord c = TfrmMDIChild::comandiRecord();
    c.nuovo = [this] { griglia_->nuovaRiga(); };
    return c;
}

void TfrmPConti::fuocoSuCodice()
{
    // Nothing happens when there is no CODICE column or no current row. Otherwise the grid gets
    // focus on that row's code cell.
    const int colonna = griglia_->colonna(QStringLiteral("CODICE"));
    const int riga = logica_->conti().recNo();
    if (colonna < 0 || riga < 0)
        return;
    griglia_->setFocus();
    griglia_->setCurrentIndex(griglia_->modello()->index(riga, colonna));
}

}  // namespace ui
