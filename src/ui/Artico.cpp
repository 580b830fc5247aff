/*
 * Runs the article entry window: a header form and three tabs, all bound through LegameDati to the
 * article dataset. Computed or read-only values are kept in valori_ as pairs of a label and a
 * function that produces its text. Every time the binding shows a record (mostrato), mostraCalcoli
 * reruns each of those functions. The article count is refreshed on construction, on activation
 * and whenever the articles report a change. Opening the supplier tab runs entraFornitori through
 * esegui, and that step needs an article code to be present first.
 */
#include "ui/Artico.h"
#include "ui/VirgolaDecimale.h"
#include "ui/Azione.h"
#include "ui/CampiDati.h"
#include "ui/Griglie.h"

#include "sales/Articoli.h"
#include "shell/Aziende.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Statement.h"
#include "store/TdmGenerale.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ui {

namespace {

// Reads ART_COD_LEN from the company data and falls back to 20 in these cases: no general data
// module, a closed or empty dataset, a missing field, or a value outside 1..20. For example, 12
// gives 12, while 0 or 25 give 20.
int lunghezzaCodice()
{
    if (!store::dmGenerale())
        return 20;
    const store::Dataset& dati = shell::aziende().tabAzDati;
    if (!dati.isOpen() || dati.isEmpty())
        return 20;
    const store::Field* f = dati.findField(QStringLiteral("ART_COD_LEN"));
    const int n = f ? int(f->asInteger()) : 0;
    return n > 0 && n <= 20 ? n : 20;
}

QString soldi(const store::Money& m, int decimali) { return m.toItalian(decimali); }

// The description of a looked-up code (sector, VAT code); table and columns
// are the program's own.
QString descrizioneDi(const store::Field& f)
{
    // An empty result when the field has no lookup or is null, so the label is cleared.
    const store::LookupInfo* info = f.lookup();
    if (!info || f.isNull())
        return {};
    // The lookup's own transaction is used when it has one; otherwise the query runs in the
    // transaction of the field's dataset.
    store::Transaction& tr = info->transaction ? *info->transaction : f.dataset().transaction();
    try {
        return store::Statement::scalar(tr, QStringLiteral("SELECT \"%1\" FROM %2 WHERE %3 = ?")
                                                .arg(info->resultColumn, info->table, info->keyColumn),
                                        {f.value()})
            .toString();
    } catch (const std::exception&) {
        // Any query failure leaves the description blank instead of raising an error to the
        // operator.
        return {};
    }
}

}  // namespace

// This static slot starts out empty. Until something assigns it, the "..." supplier button does
// nothing (checked before the call).
std::function<void(const QString&)>& TfrmArtico::aperturaFornitore()
{
    static std::function<void(const QString&)> apri;
    return apri;
}

TfrmArtico::TfrmArtico(sales::Articoli& articoli, QWidget* parent) : TfrmMDIChild(parent), articoli_(articoli)
{
    setObjectName(QStringLiteral("frmArtico"));
    setWindowTitle(QStringLiteral("Immissione articoli"));
    store::Dataset& a = articoli_.tabArtico();
    // The binding must exist before the first testo call, because every editor is registered with
    // it.
    legame_ = new LegameDati(a, this);
    setDatasetPrincipale(&a);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intestazione());
    schede_ = new QTabWidget(this);
    schede_->setObjectName(QStringLiteral("pcSchede"));
    auto* lunga = new QWidget(schede_);
    auto* ll = new QVBoxLayout(lunga);
    ll->addWidget(testo("DESC_LUNGA", lunga));
    ll->addStretch(1);
    schede_->addTab(lunga, QStringLiteral("Descrizione lunga"));
    schede_->addTab(schedaStatistiche(), QStringLiteral("Informazioni statistiche"));
    schede_->addTab(schedaFornitori(), QStringLiteral("Tutti i fornitori"));
    layout->addWidget(schede_, 1);

    // A page is recognised as the supplier tab by comparing it with the grid's parent widget,
    // which is the page built in schedaFornitori.
    connect(schede_, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (schede_->widget(pagina) == fornitori_->parentWidget())
            esegui([this] { entraFornitori(); });
    });
    // mostrato is set before the first mostra, so the computed labels are already filled on the
    // first display.
    legame_->mostrato = [this] { mostraCalcoli(); };
    articoli_.articoliCambiati = [this] { aggiornaTotale(); };
    legame_->mostra();
    aggiornaTotale();
}

// Each editor is named "ed" plus its field, for example "edART_COD". entraFornitori and tasto find
// the code field by that name.
QLineEdit* TfrmArtico::testo(const char* campo, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("ed") + QLatin1String(campo));
    return legame_->testo(e, QLatin1String(campo));
}

QLineEdit* TfrmArtico::prezzo(const char* campo, QWidget* parent)
{
    QLineEdit* e = testo(campo, parent);
    virgolaDecimale(e);
    return e;
}

QLabel* TfrmArtico::valore(const char* nome, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("lbl") + QLatin1String(nome));
    return l;
}

QWidget* TfrmArtico::intestazione()
{
    auto* w = new QWidget(this);
    auto* form = new QFormLayout(w);
    QLineEdit* codice = testo("ART_COD", w);
    // The code editor's limit follows the company setting (20 at most, see lunghezzaCodice).
    codice->setMaxLength(lunghezzaCodice());
    auto* cerca = new QPushButton(QStringLiteral("Cerca"), w);
    cerca->setObjectName(QStringLiteral("btnCerca"));
    connect(cerca, &QPushButton::clicked, this, [this] {
        // The search runs only when ConfermaEditor returns true.
        if (ConfermaEditor())
            articoli_.CercaArticolo();
    });
    auto* riga = new QHBoxLayout;
    riga->addWidget(codice);
    riga->addWidget(cerca);
    form->addRow(QStringLiteral("Codice articolo"), riga);
    form->addRow(QStringLiteral("Descrizione"), testo("DESC", w));
    form->addRow(QStringLiteral("Codice a barre"), testo("BARCODE", w));
    form->addRow(QStringLiteral("Unità di misura"), testo("UNITA_MIS", w));
    store::Dataset& a = articoli_.tabArtico();
    // Both fields get a lookup list and a description label. The lambdas capture the field name,
    // so the field is fetched anew each time the list opens or the labels refresh.
    for (auto [campo, etichetta] : {std::pair{"COD_IVA", "Codice Aliquota IVA"}, {"SETT_MERCE", "Sett. merce [gruppo]"}}) {
        QLineEdit* e = testo(campo, w);
        ListaValori(e, [&a, c = campo] { return &a.field(QLatin1String(c)); });
        QLabel* desc = valore(campo, w);
        valori_.push_back({desc, [&a, c = QLatin1String(campo)] { return descrizioneDi(a.field(c)); }});
        auto* r = new QHBoxLayout;
        r->addWidget(e);
        r->addWidget(desc, 1);
        form->addRow(QString::fromUtf8(etichetta), r);
    }
    // Builds four price lists. For n = 3 the editor is PRE3 and the label RIC3, which shows
    // calcoli().ricarico[2] with two decimals followed by " %".
    for (int n = 1; n <= 4; ++n) {
        const QByteArray campo = "PRE" + QByteArray::number(n);
        auto* r = new QHBoxLayout;
        r->addWidget(prezzo(campo.constData(), w));
        r->addWidget(new QLabel(QStringLiteral("Ricarico su ultimo aq."), w));
        QLabel* ric = valore(("RIC" + QByteArray::number(n)).constData(), w);
        valori_.push_back({ric, [this, n] { return soldi(articoli_.calcoli().ricarico[size_t(n - 1)], 2) + QStringLiteral(" %"); }});
        r->addWidget(ric, 1);
        form->addRow(QStringLiteral("Listino %1").arg(n), r);
    }
    auto* box = new QGroupBox(QStringLiteral(" Fornitore principale "), w);
    auto* bf = new QFormLayout(box);
    bf->addRow(QStringLiteral("Cod. articolo fornitore"), testo("COD_ART_F", box));
    auto* rf = new QHBoxLayout;
    rf->addWidget(testo("COD_FOR1", box));
    QLabel* nome = valore("COD_FOR1_DESC", box);
    // The supplier's name is read from the article's COD_FOR1_DESC field, not looked up.
    valori_.push_back({nome, [this] { return articoli_.tabArtico().field(QStringLiteral("COD_FOR1_DESC")).asString(); }});
    rf->addWidget(nome, 1);
    auto* vai = new QPushButton(QStringLiteral("..."), box);
    vai->setObjectName(QStringLiteral("btnFornitore"));
    vai->setToolTip(QStringLiteral("Vai all'anagrafica del fornitore"));
    connect(vai, &QPushButton::clicked, this, [this] {
        // Sends the operator to the main supplier, COD_FOR1, through aperturaFornitore once the
        // editor is confirmed.
        const QString codice = articoli_.tabArtico().field(QStringLiteral("COD_FOR1")).asString();
        if (ConfermaEditor() && aperturaFornitore())
            aperturaFornitore()(codice);
    });
    rf->addWidget(vai);
    bf->addRow(QStringLiteral("Fornitore"), rf);
    form->addRow(box);
    totale_ = valore("Totale", w);
    form->addRow(QStringLiteral("Totale articoli presenti"), totale_);
    return w;
}

QWidget* TfrmArtico::schedaStatistiche()
{
    auto* w = new QWidget(schede_);
    auto* form = new QFormLayout(w);
    store::Dataset& a = articoli_.tabArtico();
    // campo shows a field's display text, and quantita formats the field as money with the given
    // number of decimals. Both read the field again on every refresh.
    auto campo = [&a](const char* c) { return [&a, c] { return a.field(QLatin1String(c)).displayText(); }; };
    auto quantita = [&a](const char* c, int dec) {
        return [&a, c, dec] { return soldi(a.field(QLatin1String(c)).asMoney(), dec); };
    };
    // Adds one label per part, named "lbl" plus the part's name, and registers it in valori_, so
    // several values can share a row (quantity and value).
    auto riga = [&](const char* etichetta, std::vector<std::pair<const char*, std::function<QString()>>> parti) {
        auto* r = new QHBoxLayout;
        for (auto& [nome, testo] : parti) {
            QLabel* l = valore(nome, w);
            valori_.push_back({l, testo});
            r->addWidget(l);
        }
        form->addRow(QString::fromUtf8(etichetta), r);
    };
    riga("Data ultima vendita", {{"ULDATAVEND", campo("ULDATAVEND")}});
    riga("Data 1° inserimento", {{"DATA_INS", campo("DATA_INS")}});
    riga("Data ultima modifica", {{"DATA_MOD", campo("DATA_MOD")}});
    form->addRow(QStringLiteral("Provvigione %"), testo("PROVV", w));
    form->addRow(QStringLiteral("Sotto scorta minima"), testo("SCORT_MIN", w));
    riga("Q.ta giacenza reale", {{"GIAC", quantita("GIAC", 2)}});
    riga("Progr. carico q.ta e valore", {{"P_CAR_QTA", quantita("P_CAR_QTA", 2)}, {"P_CAR_VAL", quantita("P_CAR_VAL", 2)}});
    riga("Progr. scarico q.ta e valore", {{"P_SCAR_QTA", quantita("P_SCAR_QTA", 2)}, {"P_SCAR_VAL", quantita("P_SCAR_VAL", 2)}});
    // The average prices come from the article's calculations and are shown with three decimals.
    riga("Prezzo medio carico", {{"PR_MED_CAR", [this] { return soldi(articoli_.calcoli().prezzoMedioCarico, 3); }}});
    riga("Prezzo medio scarico", {{"PR_MED_SCAR", [this] { return soldi(articoli_.calcoli().prezzoMedioScarico, 3); }}});
    riga("% media ricarico", {{"PERC_MED_RIC", [this] { return soldi(articoli_.calcoli().percentualeMediaRicarico, 2); }}});
    riga("Q.ta e data ultimo acquisto", {{"QTA_ULT_AC", quantita("QTA_ULT_AC", 2)}, {"ULT_DAT_AC", campo("ULT_DAT_AC")}});
    riga("Prezzo ultimo acquisto", {{"ULT_PRE_AC", quantita("ULT_PRE_AC", 3)}});
    return w;
}

QWidget* TfrmArtico::schedaFornitori()
{
    auto* w = new QWidget(schede_);
    store::Dataset& r = articoli_.tabArtFor();
    const std::pair<const char*, const char*> etichette[] = {
        {"COD_FOR", "Codice fornitore"}, {"COD_FOR_DESC", "Ragione sociale"}, {"ART_COD_F", "Codice articolo for."},
        {"DATA_ACQ", "Data u. acq."},    {"QTA_ACQ", "Q.tà u. acq."},      {"PRE_ACQ", "Prezzo acq."},
    };
    // The grid's column titles come from these display labels. ART_COD is hidden because every row
    // belongs to the current article.
    for (auto [campo, etichetta] : etichette)
        r.field(QLatin1String(campo)).setDisplayLabel(QString::fromUtf8(etichetta));
    r.field(QStringLiteral("ART_COD")).setVisible(false);
    fornitori_ = new GrigliaDataset(r, w, "grFornitori");
    auto* l = new QVBoxLayout(w);
    l->addWidget(fornitori_);
    return w;
}

// The supplier grid needs the article's code; an article without
// suppliers starts its first row on "Codice fornitore".
void TfrmArtico::entraFornitori()
{
    // Nothing happens on this tab until ConfermaEditor returns true.
    if (!ConfermaEditor())
        return;
    store::Dataset& a = articoli_.tabArtico();
    // With no article or an empty code, the operator is sent back to the code field on the first
    // tab and the refusal is reported.
    if (a.isEmpty() || a.field(QStringLiteral("ART_COD")).asString().isEmpty()) {
        schede_->setCurrentIndex(0);
        if (auto* codice = findChild<QLineEdit*>(QStringLiteral("edART_COD")))
            codice->setFocus();
        store::refuse(QStringLiteral("Inserire il codice articolo prima di continuare!"));
    }
    // A new row is started only when the grid is empty and not already being edited, so entering
    // the tab again does not add a second blank row.
    if (articoli_.tabArtFor().isEmpty() && !articoli_.tabArtFor().isEditing())
        fornitori_->nuovaRiga();
}

void TfrmArtico::mostraCalcoli()
{
    // Evaluates every registered function in the order the labels were built.
    for (auto& [label, testo] : valori_)
        label->setText(testo());
}

// The count shown is whatever articoli_.Totale() returns, as a plain integer.
void TfrmArtico::aggiornaTotale() { totale_->setText(QString::number(articoli_.Totale())); }

void TfrmArtico::attivata()
{
    // The current record and the count are shown again each time the window is activated.
    legame_->mostra();
    aggiornaTotale();
}

bool TfrmArtico::tasto(QKeyEvent* event, QWidget* ricevente)
{
    // F3 is handled here only on the article code field. The key is consumed even when
    // ConfermaEditor refuses; every other key goes to the base window.
    if (event->key() == Qt::Key_F3 && ricevente && ricevente->objectName() == QLatin1String("edART_COD")) {
        if (ConfermaEditor())
            articoli_.CercaArticolo();
        return true;
    }
    return TfrmMDIChild::tasto(event, ricevente);
}

}  // namespace ui
