/*
 * Lists a schedule's instalments from the window's own dataset, read with the filter, the date
 * range and the all-dates choice shown above the grid, and sums amounts, advances and the balance
 * below it. The grid never edits: its current row and the dataset's cursor follow each other.
 * Opening a row, Nuovo and Cancella all go through the schedule's own dataset after restricting it
 * with mostra, and the detail window opens through the apriDettaglio callback. Every re-read goes
 * through leggi, which returns to the instalment that was current. The schedule's cambiato signal
 * re-reads the list and moves to the detail's row.
 */
#include "ui/AttscadeG.h"
#include "ui/Azione.h"
#include "ui/AttscadeModello.h"
#include "ui/EditorData.h"
#include "ui/Griglie.h"

#include "schedules/ListaScadenze.h"
#include "schedules/NomiParti.h"
#include "schedules/Scadenziario.h"
#include "schedules/TipoScadenze.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "store/TdmAzienda.h"
#include "store/TdmGenerale.h"
#include "store/WorkingContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

using schedules::FiltroScadenze;

namespace {

QLabel* etichetta(QWidget* parent, const char* nome)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(nome));
    return l;
}

// RAGIONE and RAGIONE2 of the current company.
std::pair<QString, QString> ragioneAzienda()
{
    // Without a connected general database, or with no row for the current company, both names
    // come back empty.
    store::TdmGenerale* g = store::dmGenerale();
    if (!g || !g->isConnected())
        return {};
    store::Statement q(g->principale(), QStringLiteral("SELECT RAGIONE, RAGIONE2 FROM AZIENDE WHERE IDENTIFICATIVO = ?"));
    q.bind(0, store::contesto().AziendaCorrente);
    if (!q.fetch())
        return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

}  // namespace

TfrmAttscadeG::TfrmAttscadeG(schedules::Scadenziario& scadenze, std::function<void()> apriDettaglio, QWidget* parent)
    : TfrmMDIChild(parent), scadenze_(scadenze), tipo_(scadenze.tipo()), apriDettaglio_(std::move(apriDettaglio))
{
    setObjectName(tipo_.clienti ? QStringLiteral("frmAttscadeG") : QStringLiteral("frmPasscadeG"));
    setWindowTitle(tipo_.clienti ? QStringLiteral("Scadenziario clienti") : QStringLiteral("Scadenziario fornitori"));
    // on the table, so the navigator offers "Nuovo" (which the detail
    // window takes); the grid never edits
    righe_ = std::make_unique<store::Dataset>(QStringLiteral("qScadenze"), store::dmAzienda()->principale(),
                                              selezione(QStringLiteral(" WHERE (status = status)")), tipo_.tabella);
    // Cancel and Refresh re-read it with the module's rows
    store::dmAzienda()->registra(*righe_, true);
    costruisci();
    // The end date starts on the last day of the working month, for example day 30 for a working
    // date in a 30-day month.
    if (tipo_.alFineMese) {
        const QDate oggi = store::contesto().DataLavoro;
        al_->setDate(QDate(oggi.year(), oggi.month(), oggi.daysInMonth()));
    }
    // This first call opens the dataset, since it is not open yet.
    applicaFiltro();
    // a post or delete in the detail: the rows again, on the detail's row
    scadenze_.cambiato.connect([this, vivo = std::weak_ptr<int>(vivo_)](schedules::Scadenziario& s) {
        if (vivo.expired())
            return;
        rileggi();
        const store::Dataset& d = s.dataset();
        // If the detail's ID is not among the filtered rows, the grid stays where the re-read left
        // it.
        if (d.isOpen() && !d.isEmpty() && righe_->locate(QStringLiteral("ID"), d.findField(QStringLiteral("ID"))->value()))
            seguiRiga();
    });
}

TfrmAttscadeG::~TfrmAttscadeG() = default;

void TfrmAttscadeG::costruisci()
{
    filtro_ = new QComboBox(this);
    filtro_->setObjectName(QStringLiteral("cbFiltro"));
    for (const FiltroScadenze::Voce& v : FiltroScadenze::voci())
        filtro_->addItem(v.testo, int(v.valore));
    // Starts on the unpaid instalments.
    filtro_->setCurrentIndex(filtro_->findData(int(FiltroScadenze::NonPagate)));
    dal_ = new EditorData(this, true);
    dal_->setObjectName(QStringLiteral("edDal"));
    al_ = new EditorData(this, true);
    al_->setObjectName(QStringLiteral("edAl"));
    tutte_ = new QCheckBox(QStringLiteral("&Tutte le date"), this);
    tutte_->setObjectName(QStringLiteral("chkTutteLeDate"));

    griglia_ = new QTableView(this);
    griglia_->setObjectName(QStringLiteral("grScadenze"));
    modello_ = new AttscadeModello(*righe_, tipo_, scadenze_.nomi(), griglia_);
    griglia_->setModel(modello_);
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia_->verticalHeader()->setDefaultSectionSize(griglia_->fontMetrics().height() + 6);
    griglia_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    griglia_->verticalHeader()->hide();
    griglia_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Widths are set once here; after that the user can drag them, since the sections are
    // Interactive.
    larghezzeColonne();

    auto* box = new QGroupBox(tipo_.gruppoLista, this);
    auto* scelta = new QHBoxLayout;
    auto* lblFiltro = new QLabel(QStringLiteral("Visualizza scadenz&e"), box);
    lblFiltro->setBuddy(filtro_);
    auto* lblDal = new QLabel(QStringLiteral("&Dal"), box);
    lblDal->setBuddy(dal_);
    auto* lblAl = new QLabel(QStringLiteral("a&l"), box);
    lblAl->setBuddy(al_);
    for (QWidget* w : std::initializer_list<QWidget*>{lblFiltro, filtro_, lblDal, dal_, lblAl, al_, tutte_})
        scelta->addWidget(w);
    scelta->addStretch();

    lblImporto_ = etichetta(box, "lblImporto");
    lblAcconto_ = etichetta(box, "lblAcconto");
    lblDaPagare_ = etichetta(box, "lblDaPagare");
    lblRighe_ = etichetta(box, "lblRighe");
    auto* piede = new QHBoxLayout;
    piede->addStretch();
    for (QLabel* l : {lblImporto_, lblAcconto_, lblDaPagare_, lblRighe_})
        piede->addWidget(l);

    auto* dentro = new QVBoxLayout(box);
    dentro->addLayout(scelta);
    dentro->addWidget(griglia_, 1);
    dentro->addLayout(piede);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    // Tab moves through the filter controls in their visual order and then to the grid.
    setTabOrder(filtro_, dal_);
    setTabOrder(dal_, al_);
    setTabOrder(al_, tutte_);
    setTabOrder(tutte_, griglia_);

    // Every change to a filter control goes through applicaFiltro, which does nothing when the
    // condition is unchanged.
    auto applica = [this] { esegui([this] { applicaFiltro(); }); };
    connect(filtro_, &QComboBox::currentIndexChanged, this, applica);
    connect(dal_, &EditorData::dateChanged, this, applica);
    connect(al_, &EditorData::dateChanged, this, applica);
    connect(tutte_, &QCheckBox::toggled, this, applica);
    // a double click or Enter on a row
    connect(griglia_, &QTableView::activated, this, [this](const QModelIndex& i) { esegui([&] { apriRiga(i.row()); }); });
    // The cursor moves only to a row different from its own, and only while the dataset is open.
    connect(griglia_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && righe_->isOpen() && righe_->recNo() != i.row())
            righe_->moveTo(i.row());
    });
    // After a reset the grid selects the dataset's current row again, and every row reset sums the
    // footer again.
    connect(modello_, &QAbstractItemModel::modelReset, this, [this] { seguiRiga(); });
    connect(righe_.get(), &store::Dataset::rowsReset, this, [this] { aggiornaTotali(); });

    ShowPopUpMenuXlsForDataSet(griglia_, *righe_);
    setDatasetPrincipale(righe_.get());
    stampa = [this] { StampaLista(); };
    // cambiaVista opens the detail on the cursor's row; apriRiga ignores -1 and any out-of-range
    // row.
    cambiaVista = [this] { apriRiga(righe_->recNo()); };
}

// Each column as wide as what it shows, and at least as its caption.
void TfrmAttscadeG::larghezzeColonne()
{
    using Tipo = AttscadeModello::Tipo;
    const QFontMetrics fm = griglia_->fontMetrics();
    const auto& colonne = modello_->colonne();
    for (size_t i = 0; i < colonne.size(); ++i) {
        QString campione;
        // Each sample is the widest text expected for its type: a party code pattern, three
        // digits, a grouped amount, a date, or 26 or 16 letters.
        switch (colonne[i].tipo) {
        case Tipo::Testo: campione = QStringLiteral("WW.WW.000000"); break;
        case Tipo::Numero: campione = QStringLiteral("000"); break;
        case Tipo::Importo:
        case Tipo::DaPagare: campione = QStringLiteral("9.999.999,99"); break;
        case Tipo::Data: campione = QStringLiteral("00/00/0000"); break;
        case Tipo::Nome: campione = QString(26, QLatin1Char('n')); break;
        default: campione = QString(16, QLatin1Char('n')); break;
        }
        // Adds 16 pixels of margin to the wider of the sample and the caption, so a long caption
        // widens a narrow column.
        const int larghezza = std::max(fm.horizontalAdvance(campione), fm.horizontalAdvance(colonne[i].titolo)) + 16;
        griglia_->horizontalHeader()->resizeSection(int(i), larghezza);
    }
}

QString TfrmAttscadeG::selezione(const QString& condizione) const
{
    // Table and order are lowered and the condition goes between them; for example " WHERE x"
    // gives "SELECT * FROM <table> WHERE x ORDER BY <order>".
    return QStringLiteral("SELECT * FROM ") + tipo_.tabella.toLower() + condizione + QStringLiteral(" ORDER BY ")
           + tipo_.ordine.toLower();
}

FiltroScadenze TfrmAttscadeG::filtroScelto() const
{
    FiltroScadenze f;
    // The combo box holds each filter's value as its item data, so the value converts straight
    // back.
    f.valore = FiltroScadenze::Valore(filtro_->currentData().toInt());
    f.dal = dal_->date();
    f.al = al_->date();
    f.tutteLeDate = tutte_->isChecked();
    return f;
}

bool TfrmAttscadeG::applicaFiltro()
{
    const FiltroScadenze::Condizione c = filtroScelto().condizione();
    // Returns false without reading when the dataset is open and the condition equals the last one
    // applied.
    if (righe_->isOpen() && c == condizione_)
        return false;
    QStringList nomi;
    // conNomi turns the condition into SQL with named parameters and lists their names in nomi;
    // the loop below pairs nomi[i] with c.valori[i].
    const QString sql = selezione(c.conNomi(QStringLiteral("FILTRO"), &nomi));
    // Stored before reading, so the next call with the same choice is skipped.
    condizione_ = c;
    leggi([&] {
        // the same text with other dates only binds them again
        if (sql != righe_->sql())
            righe_->setSql(sql);
        for (int i = 0; i < nomi.size(); ++i)
            righe_->setParam(nomi[i], c.valori[size_t(i)]);
        // An open dataset is refreshed in place; the first read opens it.
        if (righe_->isOpen())
            righe_->refresh();
        else
            righe_->open();
    });
    return true;
}

void TfrmAttscadeG::rileggi()
{
    // A closed dataset is opened through the filter; an open one is refreshed with its current SQL
    // and parameters.
    if (!righe_->isOpen())
        applicaFiltro();
    else
        leggi([this] { righe_->refresh(); });
}

// Reads the rows through `lettura`, then returns to the instalment that was
// current and sums the footer.
void TfrmAttscadeG::leggi(const std::function<void()>& lettura)
{
    // Only an open, non-empty dataset has an ID to come back to; otherwise the null value skips
    // the locate.
    const store::SqlValue id = righe_->isOpen() && !righe_->isEmpty() ? righe_->field(QStringLiteral("ID")).value()
                                                                      : store::SqlValue();
    lettura();
    // If the instalment no longer passes the filter, the locate fails and the cursor stays where
    // the read put it.
    if (!id.isNull() && righe_->locate(QStringLiteral("ID"), id))
        seguiRiga();
}

void TfrmAttscadeG::aggiornaTotali()
{
    // Recomputed over every row of the dataset. For example, amounts 100,00 and 50,00 with
    // advances 30,00 and 0 give 150,00, 30,00 and 120,00 to pay.
    totali_ = {};
    const int importo = righe_->field(QStringLiteral("IMP_SCAD")).index();
    const int acconto = righe_->field(QStringLiteral("ACCONTI")).index();
    totali_.righe = righe_->recordCount();
    for (int r = 0; r < totali_.righe; ++r) {
        totali_.importo += righe_->valueAt(r, importo).toMoney();
        totali_.acconto += righe_->valueAt(r, acconto).toMoney();
    }
    totali_.daPagare = totali_.importo - totali_.acconto;
    lblImporto_->setText(QStringLiteral("Importo: ") + totali_.importo.toItalian(2));
    lblAcconto_->setText(QStringLiteral("Acconto: ") + totali_.acconto.toItalian(2));
    lblDaPagare_->setText(tipo_.daPagareLista + QStringLiteral(": ") + totali_.daPagare.toItalian(2));
    lblRighe_->setText(QStringLiteral("Scadenze: ") + QString::number(totali_.righe));
}

void TfrmAttscadeG::seguiRiga()
{
    const int r = righe_->isOpen() ? righe_->recNo() : -1;
    // Keeps the grid's column, using 0 when no cell is current (column -1).
    if (r >= 0 && griglia_->currentIndex().row() != r)
        griglia_->setCurrentIndex(modello_->index(r, std::max(0, griglia_->currentIndex().column())));
}

void TfrmAttscadeG::attivata()
{
    // On activation the descriptions, the party names and the rows are all read again, so changes
    // made elsewhere show.
    modello_->descrizioni().leggi();
    scadenze_.nomi().rileggi();
    rileggi();
}

void TfrmAttscadeG::apriRiga(int riga)
{
    // Rows outside the dataset, including -1, open nothing.
    if (riga < 0 || riga >= righe_->recordCount())
        return;
    righe_->moveTo(riga);
    // The schedule then shows only that ID, so the detail window opens on this instalment.
    scadenze_.mostra(QStringLiteral("ID"), righe_->field(QStringLiteral("ID")).asInteger());
    if (apriDettaglio_)
        apriDettaglio_();
}

ComandiRecord TfrmAttscadeG::comandiRecord()
{
    // the list never inserts: the new row is typed in the detail window
    ComandiRecord c;
    c.nuovo = [this] {
        // ID 0 is shown before the append, so the detail window opens for the new row.
        scadenze_.mostra(QStringLiteral("ID"), 0);
        if (apriDettaglio_)
            apriDettaglio_();
        // The append comes after the window is opened, as in the article grid.
        scadenze_.dataset().append();
    };
    // the row shown is deleted through the schedule's dataset, so its rules
    // and the pending changes follow; the list re-reads after it
    c.cancella = [this] {
        // An empty list deletes nothing.
        if (righe_->isEmpty())
            return;
        // The schedule is first restricted to the listed row, so that row is the one the delete
        // reaches.
        scadenze_.mostra(QStringLiteral("ID"), righe_->field(QStringLiteral("ID")).asInteger());
        comandiDataset([this] { return &scadenze_.dataset(); }).cancella();
    };
    return c;
}

void TfrmAttscadeG::StampaLista()
{
    schedules::ListaScadenze::Testata t;
    t.titolo = tipo_.titoloStampa;
    t.rigaTotali = tipo_.totaleStampa;
    // A missing company record leaves both names empty.
    std::tie(t.ragione, t.ragione2) = ragioneAzienda();
    t.dataStampa = store::contesto().DataLavoro;
    t.dal = dal_->date();
    t.al = al_->date();
    t.tutteLeDate = tutte_->isChecked();

    std::vector<schedules::ListaScadenze::Riga> righe;
    righe.reserve(size_t(righe_->recordCount()));
    // Column positions are resolved once and reused for every row.
    auto colonna = [this](const char* nome) { return righe_->field(QLatin1String(nome)).index(); };
    const int codice = colonna("CODICE"), numero = colonna("NUM_FATT"), data = colonna("DATA_FATT"),
              totale = colonna("IMP_FATT"), scadenza = colonna("DATA_SCAD"), importo = colonna("IMP_SCAD"),
              acconto = colonna("ACCONTI"), tipoEff = colonna("TIPO_EFF"), rata = colonna("RATA"),
              rate = colonna("RATE"), stato = colonna("STATUS");
    const std::vector<shell::Voce>& effetti = modello_->descrizioni().tipiEffetto;
    for (int r = 0; r < righe_->recordCount(); ++r) {
        auto v = [&](int c) { return righe_->valueAt(r, c); };
        schedules::ListaScadenze::Riga x;
        x.codice = v(codice).toString();
        x.nome = scadenze_.nomi().ragione(x.codice);
        x.telefono = scadenze_.nomi().telefono(x.codice);
        x.numero = v(numero).toString();
        x.data = v(data).toDate();
        x.totale = v(totale).toMoney();
        x.scadenza = v(scadenza).toDate();
        x.importo = v(importo).toMoney();
        x.acconto = v(acconto).toMoney();
        // The amount still to collect is the instalment less its advances.
        x.daIncassare = x.importo - x.acconto;
        x.tipoEffetto = int(v(tipoEff).toInt());
        // An effect code missing from the list gives an empty description.
        x.descrizioneEffetto = AttscadeDescrizioni::di(effetti, x.tipoEffetto);
        x.rata = int(v(rata).toInt());
        x.rate = int(v(rate).toInt());
        // A status of 2 or more marks the instalment as closed in the printout.
        x.chiusa = v(stato).toInt() >= 2;
        righe.push_back(std::move(x));
    }
    schedules::ListaScadenze::stampa(t, righe);
}

}  // namespace ui
