/*
 * Shows and edits the parties register: a grid over the register's dataset, a header form and five
 * tabs whose editors are bound to its fields through LegameDati, plus menus that insert a client
 * or supplier of a given type. Calls into the register go through esegui; after them the window
 * puts the view combo back in step with the register and calls legame_->mostra(), whose mostrato
 * callback runs ImpostaTabPageSpecifici to enable tabs, buttons and check boxes from the client
 * and supplier codes. Grid and dataset follow each other: a selected row moves the dataset when it
 * is not being edited, and the register's rigaCambiata moves the grid back. The constructor sets
 * the register's callbacks and the destructor clears them.
 */
#include "ui/Anagraf.h"
#include "ui/Azione.h"
#include "ui/Campi.h"
#include "ui/CampiDati.h"

#include "accounting/ListaPConti.h"
#include "parties/Anagrafica.h"
#include "parties/IndirizziWeb.h"
#include "parties/TipiParte.h"
#include "store/Dataset.h"
#include "store/DatasetTableModel.h"
#include "store/Dialog.h"
#include "store/Lookup.h"
#include "store/TdmAnno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

using parties::Ruolo;

namespace {

// Tab indexes in the order the constructor adds the tabs; ImpostaTabPageSpecifici uses them as
// indexes, so the addTab order must match.
enum Scheda { Banca, Cliente, Fornitore, Contatto, Note };

// Editors are named "ed" plus the field, e.g. "edRAGIONE"; tasto and the focus calls find editors
// by these names.
QString nomeEditor(const char* field) { return QStringLiteral("ed") + QLatin1String(field); }

// Bank codes are typed without their leading zeros.
LegameDati::Scrittura zeri(int cifre)
{
    // Example with 5 digits: " 123 " stores "00123"; blank input stores a null value; longer input
    // is kept whole, as rightJustified does not cut.
    return [cifre](store::Field& f, const QString& testo) {
        const QString t = testo.trimmed();
        f.setValue(t.isEmpty() ? store::SqlValue() : store::SqlValue(t.rightJustified(cifre, QLatin1Char('0'))));
    };
}

// The full bank code in upper case, in groups of four characters.
void scriviCodiceBanca(store::Field& f, const QString& testo)
{
    // Example: "ab12cd 3" becomes "AB12CD3" and is stored as "AB12 CD3"; the last group may be
    // shorter, and blank input stores null.
    QString t = testo.toUpper();
    t.remove(QLatin1Char(' '));
    QStringList gruppi;
    for (qsizetype i = 0; i < t.size(); i += 4)
        gruppi << t.mid(i, 4);
    f.setValue(t.isEmpty() ? store::SqlValue() : store::SqlValue(gruppi.join(QLatin1Char(' '))));
}

QSpinBox* spin(const char* field, int massimo, QWidget* parent, const QString& suffisso = {})
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(nomeEditor(field));
    // Every spin box starts at 0; the maximum comes from the caller.
    s->setRange(0, massimo);
    s->setSuffix(suffisso);
    return s;
}

}  // namespace

std::function<bool(const QUrl&)>& aperturaUrl()
{
    // Replaceable through the returned reference; apri shows its warning whenever the function
    // returns false.
    static std::function<bool(const QUrl&)> apri = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return apri;
}

TfrmAnagraf::TfrmAnagraf(parties::Anagrafica& registro, QWidget* parent) : TfrmMDIChild(parent), registro_(registro)
{
    setObjectName(QStringLiteral("frmAnagraf"));
    setWindowTitle(QStringLiteral("Anagrafica clienti"));
    store::Dataset& t = registro_.tabAnagraf();
    // Created before any editor, since every builder below registers its widget with legame_.
    legame_ = new LegameDati(t, this);

    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    visualizza_ = new QComboBox(this);
    visualizza_->setObjectName(QStringLiteral("cbVisualizza"));
    visualizza_->addItems({QStringLiteral("Clienti e fornitori"), QStringLiteral("Clienti"), QStringLiteral("Fornitori")});
    totale_ = new QLabel(this);
    totale_->setObjectName(QStringLiteral("lblTotale"));
    barra->addWidget(new QLabel(QStringLiteral("Visualizza"), this));
    barra->addWidget(visualizza_);
    barra->addWidget(totale_, 1);
    auto* nuovoCli = new QToolButton(this);
    nuovoCli->setObjectName(QStringLiteral("btnNuovoCliente"));
    nuovoCli->setText(QStringLiteral("Inserisci nuovo cliente"));
    nuovoCli->setPopupMode(QToolButton::InstantPopup);
    nuovoCliente_ = new QMenu(nuovoCli);
    nuovoCli->setMenu(nuovoCliente_);
    auto* nuovoFor = new QToolButton(this);
    nuovoFor->setObjectName(QStringLiteral("btnNuovoFornitore"));
    nuovoFor->setText(QStringLiteral("Inserisci nuovo fornitore"));
    nuovoFor->setPopupMode(QToolButton::InstantPopup);
    nuovoFornitore_ = new QMenu(nuovoFor);
    nuovoFor->setMenu(nuovoFornitore_);
    barra->addWidget(nuovoCli);
    barra->addWidget(nuovoFor);
    // One search button per role, both calling Cerca with their role.
    for (const Ruolo r : {Ruolo::Cliente, Ruolo::Fornitore}) {
        auto* b = new QPushButton(r == Ruolo::Cliente ? QStringLiteral("Cerca un cliente [F3]")
                                                      : QStringLiteral("Cerca un fornitore [F3]"), this);
        b->setObjectName(r == Ruolo::Cliente ? QStringLiteral("btnCercaCli") : QStringLiteral("btnCercaFor"));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, r] { Cerca(r); });
        barra->addWidget(b);
    }
    layout->addLayout(barra);

    griglia_ = new QTableView(this);
    griglia_->setObjectName(QStringLiteral("grdAnagrafica"));
    // The grid is read-only with whole-row selection; editing happens only through the bound
    // editors.
    auto* modello = new store::DatasetTableModel(t, griglia_);
    griglia_->setModel(modello);
    griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->setMaximumHeight(180);
    layout->addWidget(griglia_);
    layout->addWidget(intestazione());

    schede_ = new QTabWidget(this);
    schede_->setObjectName(QStringLiteral("pcSchede"));
    schede_->addTab(schedaBanca(), QStringLiteral("Dati bancari"));
    schede_->addTab(schedaCliente(), QStringLiteral("Dati cliente"));
    schede_->addTab(schedaFornitore(), QStringLiteral("Dati fornitore"));
    schede_->addTab(schedaContatto(), QStringLiteral("Contatto"));
    schede_->addTab(schedaNote(), QStringLiteral("Note"));
    layout->addWidget(schede_, 1);

    setDatasetPrincipale(&t);
    connect(visualizza_, &QComboBox::activated, this, [this](int i) {
        // When the switch fails, the combo goes back to the view the register still has.
        if (!esegui([&] { registro_.Visualizza(parties::Anagrafica::Vista(i)); }))
            visualizza_->setCurrentIndex(int(registro_.vista()));
        aggiornaTotale();
        legame_->mostra();
    });
    connect(griglia_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                store::Dataset& ds = registro_.tabAnagraf();
                // Clicks are ignored while a row is being edited, so the operator cannot leave a
                // record halfway; the recNo check also stops the echo from rigaCambiata moving the
                // grid.
                if (i.isValid() && i.row() != ds.recNo() && !ds.isEditing())
                    esegui([&] { ds.moveTo(i.row()); });
            });
    registro_.rigaCambiata = [this] {
        legame_->mostra();
        const int r = registro_.tabAnagraf().recNo();
        // A negative record number, as with an empty dataset, leaves the grid selection as it is.
        if (r >= 0 && griglia_->currentIndex().row() != r)
            griglia_->setCurrentIndex(griglia_->model()->index(r, 0));
    };
    registro_.registroCambiato = [this] { aggiornaTotale(); };
    // Runs after each mostra, so tabs and check boxes follow every shown record.
    legame_->mostrato = [this] { ImpostaTabPageSpecifici(); };
    for (int c = 0; c < t.fieldCount(); ++c) {
        const QString n = t.fieldAt(c).name();
        // Only the name, the two codes and the city stay visible.
        griglia_->setColumnHidden(c, n != QLatin1String("RAGIONE") && n != QLatin1String("COD_CLI") &&
                                         n != QLatin1String("COD_FOR") && n != QLatin1String("CITTA"));
    }
    // The type combos are filled before the first mostra, so ImpostaTabPageSpecifici can select
    // the record's type in them.
    ImpostaMastri();
    aggiornaTotale();
    legame_->mostra();
}

TfrmAnagraf::~TfrmAnagraf()
{
    // Both callbacks capture this; clearing them stops the register from calling into a destroyed
    // window.
    registro_.rigaCambiata = nullptr;
    registro_.registroCambiato = nullptr;
}

void TfrmAnagraf::impostaParametri(const ParametriComando& p)
{
    TfrmMDIChild::impostaParametri(p);
    // Mode "F" opens suppliers; any other mode, empty included, opens clients.
    const auto vista = p.modo == QLatin1String("F") ? parties::Anagrafica::Vista::Fornitori
                                                    : parties::Anagrafica::Vista::Clienti;
    esegui([&] { registro_.Visualizza(vista); });
    visualizza_->setCurrentIndex(int(registro_.vista()));
    aggiornaTotale();
    legame_->mostra();
}

void TfrmAnagraf::attivata()
{
    aggiornaTotale();
    legame_->mostra();
}

ComandiRecord TfrmAnagraf::comandiRecord()
{
    ComandiRecord c = TfrmMDIChild::comandiRecord();
    const store::InsertDaListParams& m = store::insertDaLista();
    // Outside insert-from-list mode the base commands come back unchanged.
    if (!m.active)
        return c;
    c.nuovo = [this] {
        const store::InsertDaListParams& p = store::insertDaLista();
        const store::LookupInfo* info = p.target ? p.target->lookup() : nullptr;
        // The role comes from the lookup's key column: "COD_FOR" in any case means supplier; no
        // target, no lookup or any other column means client.
        const Ruolo ruolo =
            info && info->keyColumn.compare(QLatin1String("COD_FOR"), Qt::CaseInsensitive) == 0 ? Ruolo::Fornitore
                                                                                              : Ruolo::Cliente;
        esegui([&] {
            // The new party is always entered in the combined view, switching to it when another
            // view is shown.
            if (registro_.vista() != parties::Anagrafica::Vista::ClientiFornitori)
                registro_.Visualizza(parties::Anagrafica::Vista::ClientiFornitori);
            registro_.NuovaDaLista(ruolo);
        });
        visualizza_->setCurrentIndex(int(registro_.vista()));
        legame_->mostra();
        if (QWidget* r = findChild<QWidget*>(QStringLiteral("edRAGIONE")))
            r->setFocus();
    };
    return c;
}

bool TfrmAnagraf::tasto(QKeyEvent* event, QWidget* ricevente)
{
    // Only plain F3 is handled here; everything else, and F3 on the agent editor with its value
    // list, goes to the base window.
    if (event->key() != Qt::Key_F3 || event->modifiers() != Qt::NoModifier)
        return TfrmMDIChild::tasto(event, ricevente);
    const QString nome = ricevente ? ricevente->objectName() : QString();
    if (nome == QLatin1String("edAGENTE"))
        return TfrmMDIChild::tasto(event, ricevente);
    store::Dataset& t = registro_.tabAnagraf();
    if (nome == QLatin1String("edC_PAR_VEN") || nome == QLatin1String("edC_PAR_ACQ")) {
        const bool vendite = nome == QLatin1String("edC_PAR_VEN");
        esegui([&] {
            if (!t.isEditing())
                t.edit();
            // The field is the editor's name without "ed": "edC_PAR_VEN" gives "C_PAR_VEN" with
            // revenue accounts, "edC_PAR_ACQ" gives "C_PAR_ACQ" with cost accounts; the record is
            // put in edit first.
            accounting::ScegliConto(t.field(nome.mid(2)), {accounting::Gruppo::PianoConti},
                                    vendite ? accounting::TipoConto::Ricavi : accounting::TipoConto::Costi);
        });
        legame_->mostra();
        return true;
    }
    // Example: F3 on edCOD_FOR searches suppliers, on edCOD_CLI clients; from any other editor it
    // searches suppliers only when the view is Fornitori.
    const bool fornitori = nome == QLatin1String("edCOD_FOR") ||
                           (nome != QLatin1String("edCOD_CLI") && registro_.vista() == parties::Anagrafica::Vista::Fornitori);
    Cerca(fornitori ? Ruolo::Fornitore : Ruolo::Cliente);
    return true;
}

// The parties are accounts of the chart: the chart's list of the role's
// group finds them.
void TfrmAnagraf::Cerca(Ruolo ruolo)
{
    // No search while a record is being edited, since showing another party would leave it.
    if (registro_.tabAnagraf().isEditing())
        return;
    const accounting::Gruppo gruppo =
        ruolo == Ruolo::Cliente ? accounting::Gruppo::Clienti : accounting::Gruppo::Fornitori;
    esegui([&] {
        // When the list returns nothing, the shown party stays as it was.
        if (const auto scelto = accounting::ListSearch({}, {}, accounting::TipoConto::Tutti, {gruppo}))
            registro_.MostraParte(ruolo, scelto->codice);
    });
    visualizza_->setCurrentIndex(int(registro_.vista()));
    legame_->mostra();
}

void TfrmAnagraf::aggiornaTotale()
{
    // n starts at 0, and the label shows 0 when Totale does not complete.
    int64_t n = 0;
    esegui([&] { n = registro_.Totale(); });
    totale_->setText(QStringLiteral("Totale presenti in anagrafica: %1").arg(n));
}

QLineEdit* TfrmAnagraf::testo(const char* field, QWidget* parent, bool maiuscolo)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nomeEditor(field));
    // maiuscolo only adds the upper-case validator; the field binding is the same.
    if (maiuscolo)
        e->setValidator(new MaiuscoleValidator(e));
    return legame_->testo(e, QLatin1String(field));
}

// ---------------------------------------------------------------------------
// Header

QWidget* TfrmAnagraf::codice(Ruolo ruolo, QWidget* parent)
{
    const bool cli = ruolo == Ruolo::Cliente;
    auto* riga = new QWidget(parent);
    auto* h = new QHBoxLayout(riga);
    h->setContentsMargins(0, 0, 0, 0);
    auto* e = new QLineEdit(riga);
    e->setObjectName(cli ? QStringLiteral("edCOD_CLI") : QStringLiteral("edCOD_FOR"));
    // In this mask ">" turns letters to upper case, "N" needs a letter or digit and "n" allows
    // one, with "_" as blank; the two characters after the first dot are read as the type in
    // ImpostaTabPageSpecifici.
    e->setInputMask(QStringLiteral(">NN.NN.Nnnnnn;_"));
    legame_->testo(e, parties::colonnaCodice(ruolo));
    auto* tipi = new QComboBox(riga);
    tipi->setObjectName(cli ? QStringLiteral("cbTipoCli") : QStringLiteral("cbTipoFor"));
    auto* flag = new QCheckBox(cli ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"), riga);
    flag->setObjectName(cli ? QStringLiteral("chkCliente") : QStringLiteral("chkFornitore"));
    auto* aggiungi = new QPushButton(cli ? QStringLiteral("CL Aggiungi codice Cliente")
                                         : QStringLiteral("FO Aggiungi codice Fornitore"), riga);
    aggiungi->setObjectName(cli ? QStringLiteral("btnAggiungiCli") : QStringLiteral("btnAggiungiFor"));
    aggiungi->setAutoDefault(false);
    h->addWidget(e);
    h->addWidget(tipi);
    h->addWidget(flag);
    h->addWidget(aggiungi);
    (cli ? tipoCli_ : tipoFor_) = tipi;
    (cli ? cliente_ : fornitore_) = flag;
    (cli ? aggiungiCli_ : aggiungiFor_) = aggiungi;

    connect(tipi, &QComboBox::activated, this, [this, ruolo, tipi](int i) {
        // The type code is the item data, the values filled in by riempiMenu.
        esegui([&] { registro_.CambiaTipo(ruolo, tipi->itemData(i).toString()); });
        legame_->mostra();
    });
    connect(flag, &QCheckBox::clicked, this, [this, ruolo](bool attivo) {
        // Checking adds the role and unchecking removes it; the add button always adds.
        esegui([&] { attivo ? registro_.AggiungiRuolo(ruolo) : registro_.TogliRuolo(ruolo); });
        legame_->mostra();
    });
    connect(aggiungi, &QPushButton::clicked, this, [this, ruolo] {
        esegui([&] { registro_.AggiungiRuolo(ruolo); });
        legame_->mostra();
    });
    return riga;
}

QWidget* TfrmAnagraf::intestazione()
{
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    form->addRow(QStringLiteral("Ragione sociale 1"), testo("RAGIONE", box));
    form->addRow(QStringLiteral("Ragione sociale 2"), testo("RAGIONE2", box));
    auto* persona = new QComboBox(box);
    persona->setObjectName(nomeEditor("PERSONA"));
    legame_->elenco(persona, QStringLiteral("PERSONA"),
                    {{QStringLiteral("F"), QStringLiteral("Fisica")}, {QStringLiteral("G"), QStringLiteral("Giuridica")}},
                    true);
    form->addRow(QStringLiteral("Persona"), persona);
    form->addRow(QStringLiteral("Indirizzo"), testo("VIA", box));
    auto* luogo = new QHBoxLayout;
    luogo->addWidget(testo("CAP", box));
    luogo->addWidget(testo("CITTA", box), 1);
    luogo->addWidget(new QLabel(QStringLiteral("Prov."), box));
    luogo->addWidget(testo("PROVINCIA", box, true));
    luogo->addWidget(new QLabel(QStringLiteral("Nazione"), box));
    luogo->addWidget(testo("NAZIONE", box, true));
    form->addRow(QStringLiteral("CAP - luogo"), luogo);
    auto* tel = new QHBoxLayout;
    tel->addWidget(testo("TELEFONO", box));
    tel->addWidget(new QLabel(QStringLiteral("FAX"), box));
    tel->addWidget(testo("TELEFAX", box));
    form->addRow(QStringLiteral("Telefono"), tel);
    auto* fisc = new QHBoxLayout;
    fisc->addWidget(testo("P_IVA", box, true));
    fisc->addWidget(new QLabel(QStringLiteral("Cod. fiscale"), box));
    fisc->addWidget(testo("C_FISC", box, true));
    form->addRow(QStringLiteral("Partita IVA"), fisc);

    // One row of address and button; a blank address does nothing, otherwise the text is turned
    // into a web or mail link and opened.
    auto indirizzo = [&](const char* field, const char* bottone, bool web) {
        auto* h = new QHBoxLayout;
        QLineEdit* e = testo(field, box);
        auto* b = new QPushButton(web ? QStringLiteral("Apri") : QStringLiteral("Scrivi"), box);
        b->setObjectName(QLatin1String(bottone));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, e, web] {
            const QString a = e->text().trimmed();
            if (a.isEmpty())
                return;
            if (web)
                apri(parties::indirizzoWeb(a), QStringLiteral("Non riesco ad aprire il browser internet! Verifica che "
                                                              "sia configurato correttamente nel sistema."));
            else
                apri(parties::indirizzoMail(a), QStringLiteral("Non riesco ad aprire il client di posta! Verifica che "
                                                               "sia configurato correttamente nel sistema."));
        });
        h->addWidget(e, 1);
        h->addWidget(b);
        return h;
    };
    form->addRow(QStringLiteral("Indirizzo e-mail"), indirizzo("EMAIL", "btnEmail", false));
    form->addRow(QStringLiteral("Web"), indirizzo("WEB", "btnWeb", true));
    form->addRow(QStringLiteral("Codice cliente"), codice(Ruolo::Cliente, box));
    form->addRow(QStringLiteral("Codice fornitore"), codice(Ruolo::Fornitore, box));
    auto* elenco = new QComboBox(box);
    elenco->setObjectName(nomeEditor("ALL_IVA"));
    legame_->elenco(elenco, QStringLiteral("ALL_IVA"),
                    {{QStringLiteral("N"), QStringLiteral("<<escluso>>")},
                     {QStringLiteral("S"), QStringLiteral("Normale")},
                     {QStringLiteral("B"), QStringLiteral("Black List")},
                     {QStringLiteral("R"), QStringLiteral("Non Residente")}},
                    true);
    form->addRow(QStringLiteral("Elenco clienti fornitori"), elenco);
    return box;
}

void TfrmAnagraf::apri(const QUrl& url, const QString& errore)
{
    // Any false result from the opening function shows the given text as a warning.
    if (!aperturaUrl()(url))
        store::showMessage(errore, store::DialogIcon::Warning);
}

// ---------------------------------------------------------------------------
// Tabs

QWidget* TfrmAnagraf::schedaBanca()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    // Payment codes run from 0 to 32767.
    auto* pag = spin("PAGAMENTO", 32767, page);
    form->addRow(QStringLiteral("Codice pagamento"), legame_->numero(pag, QStringLiteral("PAGAMENTO")));
    form->addRow(QStringLiteral("Banca d'appoggio"), testo("BANCA", page));
    auto numerico = [&](const char* field, int cifre) {
        auto* e = new QLineEdit(page);
        e->setObjectName(nomeEditor(field));
        // These fields are stored with zeros added on the left up to the given width through zeri.
        return legame_->testo(e, QLatin1String(field), zeri(cifre));
    };
    form->addRow(QStringLiteral("Cin"), testo("CIN", page, true));
    form->addRow(QStringLiteral("Abi"), numerico("ABI", 5));
    form->addRow(QStringLiteral("Cab"), numerico("CAB", 5));
    form->addRow(QStringLiteral("Conto"), numerico("CONTO", 12));
    auto* tipo = new QComboBox(page);
    tipo->setObjectName(nomeEditor("BANCA_TIPO"));
    legame_->elenco(tipo, QStringLiteral("BANCA_TIPO"),
                    {{QStringLiteral("IBAN"), QStringLiteral("IBAN")},
                     {QStringLiteral("BBAN"), QStringLiteral("BBAN")},
                     {QStringLiteral("BIC"), QStringLiteral("BIC")}},
                    true);
    form->addRow(QStringLiteral("Tipo conto"), tipo);
    auto* cod = new QLineEdit(page);
    cod->setObjectName(nomeEditor("BANCA_COD"));
    // The bank code is written grouped in fours by scriviCodiceBanca.
    form->addRow(QString(), legame_->testo(cod, QStringLiteral("BANCA_COD"), scriviCodiceBanca));
    return page;
}

QWidget* TfrmAnagraf::schedaCliente()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    auto conto = [&](const char* field, const char* desc) {
        auto* h = new QHBoxLayout;
        h->addWidget(testo(field, page, true));
        QLineEdit* d = testo(desc, page);
        // The description beside each account is read-only and takes no focus.
        d->setReadOnly(true);
        d->setFocusPolicy(Qt::NoFocus);
        h->addWidget(d, 1);
        return h;
    };
    form->addRow(QStringLiteral("Contropartita vendite"), conto("C_PAR_VEN", "C_PAR_VEN_DESC"));
    form->addRow(QStringLiteral("Listino (1-4)"), testo("LISTINO", page));
    form->addRow(QStringLiteral("Prezzi/Sconti (0-2)"), legame_->numero(spin("B_PREZ", 2, page), QStringLiteral("B_PREZ")));
    auto* sconti = new QHBoxLayout;
    sconti->addWidget(legame_->numero(spin("SCONTO1", 100, page, QStringLiteral(" %")), QStringLiteral("SCONTO1")));
    sconti->addWidget(legame_->numero(spin("SCONTO2", 100, page, QStringLiteral(" %")), QStringLiteral("SCONTO2")));
    form->addRow(QStringLiteral("% 1° e 2° sconto"), sconti);
    auto* bolla = new QComboBox(page);
    bolla->setObjectName(nomeEditor("TIPOBOLLA"));
    legame_->elenco(bolla, QStringLiteral("TIPOBOLLA"),
                    {{QStringLiteral("S"), QStringLiteral("Semplice")},
                     {QStringLiteral("C"), QStringLiteral("Cumulativa")},
                     {QStringLiteral("R"), QStringLiteral("Reso")},
                     {QStringLiteral("V"), QStringLiteral("Visione")}},
                    true);
    form->addRow(QStringLiteral("Tipo Bolla"), bolla);
    auto* agente = new QHBoxLayout;
    QLineEdit* codiceAgente = testo("AGENTE", page, true);
    store::Dataset* ds = &registro_.tabAnagraf();
    // The lambda looks the field up on each call, so it finds the AGENTE field of the dataset as
    // it is then.
    ListaValori(codiceAgente, [ds] { return ds->findField(QStringLiteral("AGENTE")); });
    nomeAgente_ = new QLabel(page);
    nomeAgente_->setObjectName(QStringLiteral("lblAgente"));
    agente->addWidget(codiceAgente);
    agente->addWidget(nomeAgente_, 1);
    form->addRow(QStringLiteral("Codice Agente"), agente);
    form->addRow(QStringLiteral("Codice fornitore"), testo("CODICE_FORNITORE", page));
    auto* pdf = new QHBoxLayout;
    auto* fatt = new QCheckBox(QStringLiteral("Fattura PDF / e-mail"), page);
    fatt->setObjectName(nomeEditor("FATT_PDF"));
    pdf->addWidget(legame_->flag(fatt, QStringLiteral("FATT_PDF")));
    pdf->addWidget(testo("EMAIL_PDF", page), 1);
    form->addRow(QString(), pdf);
    auto* dest = new QGroupBox(QStringLiteral(" Luogo destinazione merci "), page);
    auto* d = new QFormLayout(dest);
    d->addRow(QStringLiteral("Nome"), testo("DEST_NOME", dest));
    d->addRow(QStringLiteral("Indirizzo"), testo("DEST_INDIRIZZO", dest));
    d->addRow(QStringLiteral("Città"), testo("DEST_LUOGO", dest));
    form->addRow(dest);
    return page;
}

QWidget* TfrmAnagraf::schedaFornitore()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    auto* h = new QHBoxLayout;
    h->addWidget(testo("C_PAR_ACQ", page, true));
    QLineEdit* desc = testo("C_PAR_ACQ_DESC", page);
    desc->setReadOnly(true);
    desc->setFocusPolicy(Qt::NoFocus);
    h->addWidget(desc, 1);
    form->addRow(QStringLiteral("Contropartita acquisti"), h);
    auto* sconti = new QHBoxLayout;
    sconti->addWidget(
        legame_->numero(spin("SCONTO1_FOR", 100, page, QStringLiteral(" %")), QStringLiteral("SCONTO1_FOR")));
    sconti->addWidget(
        legame_->numero(spin("SCONTO2_FOR", 100, page, QStringLiteral(" %")), QStringLiteral("SCONTO2_FOR")));
    form->addRow(QStringLiteral("% 1° e 2° sconto"), sconti);
    auto* pdf = new QHBoxLayout;
    auto* ord = new QCheckBox(QStringLiteral("Ordini PDF via mail"), page);
    ord->setObjectName(nomeEditor("ORD_PDF"));
    pdf->addWidget(legame_->flag(ord, QStringLiteral("ORD_PDF")));
    pdf->addWidget(testo("EMAIL_ORD_PDF", page), 1);
    form->addRow(QString(), pdf);
    return page;
}

QWidget* TfrmAnagraf::schedaContatto()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Nome interlocutore"), testo("CONTATTO", page));
    form->addRow(QStringLiteral("Cellulare"), testo("CONT_CELL", page));
    form->addRow(QStringLiteral("Indirizzo e-mail"), testo("CONT_EMAIL", page));
    return page;
}

QWidget* TfrmAnagraf::schedaNote()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(testo("NOTE", page), 0, Qt::AlignTop);
    return page;
}

// ---------------------------------------------------------------------------
// Types and tabs

void TfrmAnagraf::riempiMenu(QMenu* menu, QComboBox* tipi, Ruolo ruolo)
{
    std::vector<parties::TipoParte> lista = parties::tipiPredefiniti(ruolo);
    store::TdmAnno* anno = store::dmAnno();
    // The default types are replaced by the chart's types only when a year module is connected;
    // when the call does not return, the defaults stay.
    if (anno && anno->isConnected())
        esegui([&] { lista = parties::ImpostaMastri(anno->principale(), ruolo, registro_.mastro(ruolo)); });
    // Both are emptied before the fill, so a second call does not repeat items.
    menu->clear();
    tipi->clear();
    for (const parties::TipoParte& t : lista) {
        tipi->addItem(t.caption, t.tipo);
        QAction* a = menu->addAction(t.caption);
        a->setObjectName(QStringLiteral("mi") + t.tipo);
        const QString tipo = t.tipo;
        connect(a, &QAction::triggered, this, [this, ruolo, tipo] {
            // The new party is shown and the name field focused only when the insert succeeded.
            if (esegui([&] { registro_.InserisciNuovo(ruolo, tipo); })) {
                legame_->mostra();
                if (QWidget* r = findChild<QWidget*>(QStringLiteral("edRAGIONE")))
                    r->setFocus();
            }
        });
    }
}

void TfrmAnagraf::ImpostaMastri()
{
    riempiMenu(nuovoCliente_, tipoCli_, Ruolo::Cliente);
    riempiMenu(nuovoFornitore_, tipoFor_, Ruolo::Fornitore);
}

void TfrmAnagraf::ImpostaTabPageSpecifici()
{
    const store::Dataset& t = registro_.tabAnagraf();
    auto codiceDi = [&t](Ruolo r) {
        const store::Field* f = t.findField(parties::colonnaCodice(r));
        // An empty string when the field is missing, the dataset closed or empty.
        return f && t.isOpen() && !t.isEmpty() ? f->asString() : QString();
    };
    const QString cli = codiceDi(Ruolo::Cliente), forn = codiceDi(Ruolo::Fornitore);
    QString agente;
    esegui([&] { agente = registro_.NomeAgente(); });
    nomeAgente_->setText(agente);
    schede_->setTabEnabled(Cliente, !cli.isEmpty());
    schede_->setTabEnabled(Fornitore, !forn.isEmpty());
    aggiungiCli_->setEnabled(cli.isEmpty());
    aggiungiFor_->setEnabled(forn.isEmpty());
    cliente_->setChecked(!cli.isEmpty());
    fornitore_->setChecked(!forn.isEmpty());
    // Example: the code "AB.CD.12345" selects type "CD"; when no item has that data the index is
    // -1 and the combo shows nothing.
    tipoCli_->setCurrentIndex(tipoCli_->findData(cli.mid(3, 2)));
    tipoFor_->setCurrentIndex(tipoFor_->findData(forn.mid(3, 2)));
    // When the current tab has just been disabled, the client tab is chosen first, then the
    // supplier tab, and the bank tab otherwise.
    if (!schede_->isTabEnabled(schede_->currentIndex())) {
        if (schede_->isTabEnabled(Cliente))
            schede_->setCurrentIndex(Cliente);
        else if (schede_->isTabEnabled(Fornitore))
            schede_->setCurrentIndex(Fornitore);
        else
            schede_->setCurrentIndex(Banca);
    }
}

bool TfrmAnagraf::MostraParte(Ruolo ruolo, const QString& codice)
{
    bool trovato = false;
    // trovato stays false when the register call does not complete; the combo and the form are
    // updated either way.
    esegui([&] { trovato = registro_.MostraParte(ruolo, codice); });
    visualizza_->setCurrentIndex(int(registro_.vista()));
    legame_->mostra();
    return trovato;
}

}  // namespace ui
