/*
 * Builds the company data window: five tabs of editors bound by two LegameDati objects, one on the
 * companies dataset and one on the settings dataset, both held by shell::DatiAzienda. Callbacks on
 * the logic object and on the bindings keep the create-files button, the account descriptions and
 * the lists of causali, VAT codes and VAT registers in step with the shown rows. The toolbar
 * commands post and cancel both datasets together. Moving to the third tab or a later one goes
 * through the logic's CambiaScheda, and a failure there brings back the first tab. Calls that can
 * fail run inside esegui.
 */
#include "ui/Azienda.h"
#include "ui/Azione.h"
#include "ui/Campi.h"
#include "ui/CampiDati.h"
#include "ui/Griglie.h"

#include "accounting/ListaPConti.h"
#include "shell/DatiAzienda.h"
#include "shell/Elenchi.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/TdmGenerale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ui {

namespace {

// The account fields whose description labels aggiornaDescrizioniConti refreshes. Each must also
// be passed to conto, which creates its label.
const char* const kConti[] = {"C_SP_INC", "C_SC_CAS", "C_SP_TRA", "C_BIL_APER",
                              "C_BIL_CHIU", "C_PROF_PER", "C_UTILE", "C_PERDITA"};

// Editors are named "ed" plus the field, e.g. "edRAGIONE"; the account description labels use
// "lbl" plus the field.
QString nomeEditor(const char* field) { return QStringLiteral("ed") + QLatin1String(field); }

// Returns the box and passes back, through form, the QFormLayout that the box owns, so the caller
// can add rows to it.
QGroupBox* gruppo(const char* titolo, QWidget* parent, QFormLayout** form)
{
    auto* box = new QGroupBox(QString::fromUtf8(titolo), parent);
    *form = new QFormLayout(box);
    return box;
}

// The range limits what can be typed; the caller binds the box to its field through
// LegameDati::numero.
QSpinBox* spin(const char* field, int minimo, int massimo, QWidget* parent, const QString& suffisso = {})
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(nomeEditor(field));
    s->setRange(minimo, massimo);
    s->setSuffix(suffisso);
    return s;
}

// Codes are kept in upper case as they are typed.
QLineEdit* maiuscole(QLineEdit* e)
{
    e->setValidator(new MaiuscoleValidator(e));
    return e;
}

QCheckBox* check(const char* field, const char* caption, QWidget* parent)
{
    auto* c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(nomeEditor(field));
    return c;
}

}  // namespace

// The two bindings must exist before the tab builders run, because every tab binds its editors
// through aziende_ or dati_.
TfrmAzienda::TfrmAzienda(store::TdmGenerale& dm, QWidget* parent)
    : TfrmMDIChild(parent), logic_(std::make_unique<shell::DatiAzienda>(dm))
{
    setObjectName(QStringLiteral("frmAzienda"));
    setWindowTitle(QStringLiteral("Dati dell'azienda"));
    aziende_ = new LegameDati(logic_->aziende(), this);
    dati_ = new LegameDati(logic_->dati(), this);

    schede_ = new QTabWidget(this);
    schede_->setObjectName(QStringLiteral("pcSchede"));
    schede_->addTab(schedaDatiAzienda(), QStringLiteral("Dati azienda"));
    schede_->addTab(schedaIntestazioni(), QStringLiteral("Righe intestazione"));
    schede_->addTab(schedaFatture(), QStringLiteral("Parametri fatture"));
    schede_->addTab(schedaContabilita(), QStringLiteral("Parametri contabilità"));
    schede_->addTab(schedaGenerale(), QStringLiteral("Parametri generali programma"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(schede_, 1);

    // Makes the companies dataset the window's main dataset.
    setDatasetPrincipale(&logic_->aziende());
    connect(schede_, &QTabWidget::currentChanged, this, &TfrmAzienda::cambiaScheda);

    // These callbacks are set only after every tab is built, because they reach schede_, creaDB_
    // and the lists.
    logic_->primaScheda = [this] { schede_->setCurrentIndex(0); };
    logic_->aziendaCambiata = [this] { aggiornaPulsante(); };
    logic_->archiviCreati = [this] { aggiornaElenchi(); };
    aziende_->mostrato = [this] { aggiornaPulsante(); };
    dati_->mostrato = [this] { aggiornaDescrizioniConti(); };
    // Shows the current rows once, then fills the lists and descriptions that depend on them.
    aziende_->mostra();
    dati_->mostra();
    aggiornaElenchi();
}

TfrmAzienda::~TfrmAzienda() = default;

ComandiRecord TfrmAzienda::comandiRecord()
{
    ComandiRecord comandi;
    // Appends a company only; the settings row is not appended here.
    comandi.nuovo = [this] { logic_->aziende().append(); };
    // Posts the company before its settings, then refreshes the lists and descriptions for what
    // was saved.
    comandi.salva = [this] {
        logic_->aziende().post();
        logic_->dati().post();
        aggiornaElenchi();
    };
    // Cancels in the reverse order of salva: the settings first, then the company.
    comandi.annulla = [this] {
        logic_->dati().cancel();
        logic_->aziende().cancel();
    };
    comandi.cancella = [this] {
        store::Dataset& a = logic_->aziende();
        // With no company there is nothing to remove.
        if (a.isEmpty())
            return;
        a.remove();  // the company rules ask first
    };
    return comandi;
}

bool TfrmAzienda::tasto(QKeyEvent* event, QWidget* ricevente)
{
    // Only a bare PageDown or PageUp moves between tabs; with Ctrl, Alt or Shift the key goes to
    // the base class.
    if ((event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp)
        && (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) == 0) {
        scorri(event->key() == Qt::Key_PageDown ? 1 : -1);
        return true;
    }
    return TfrmMDIChild::tasto(event, ricevente);
}

QLineEdit* TfrmAzienda::testo(LegameDati& legame, const char* field, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nomeEditor(field));
    store::Dataset& ds = legame.dataset();
    const QString name = QLatin1String(field);
    // The lookup finds the field by name when the editor is left. It holds a reference to the
    // dataset, so the dataset must outlive the editor; the name is copied.
    EditExit(e, [&ds, name]() -> const store::Field* { return ds.findField(name); });
    return legame.testo(e, name);
}

// An account: the code as the mask shows it, and its description in the
// open year's chart of accounts.
QLineEdit* TfrmAzienda::conto(const char* field, QWidget* parent)
{
    // The account editor comes from campoConto; the binding below stores what is typed through
    // ScriviConto.
    QLineEdit* e = campoConto(parent, nomeEditor(field).toLatin1().constData());
    // the three accounts of the automatic registration must be general
    // sottoconti: anything else opens the list pre-searched on it
    const bool sottoconto = std::string_view(field).starts_with("C_SP_") || std::string_view(field) == "C_SC_CAS";
    dati_->testo(e, QLatin1String(field), [sottoconto](store::Field& f, const QString& mascherato) {
        // The value before the write is kept, so a code refused by CheckLookUp leaves the field as
        // it was before abortSilently ends the write.
        const store::SqlValue prima = f.value();
        shell::DatiAzienda::ScriviConto(f, mascherato);
        if (sottoconto && !accounting::CheckLookUp(f, true, accounting::TipoConto::Tutti, {accounting::Gruppo::PianoConti})) {
            f.setValue(prima);
            store::abortSilently();
        }
    });
    // The label is created here but placed by contoConDescrizione, which looks it up in
    // descrizioniConti_ after conto has run. Calling them in the other order would make operator[]
    // insert a null label.
    auto* descrizione = new QLabel(parent);
    descrizione->setObjectName(QStringLiteral("lbl") + QLatin1String(field));
    descrizione->setMinimumWidth(200);
    descrizioniConti_[QLatin1String(field)] = descrizione;
    return e;
}

QComboBox* TfrmAzienda::elenco(LegameDati& legame, const char* field, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(nomeEditor(field));
    c->setMinimumContentsLength(20);
    return legame.elenco(c, QLatin1String(field), {});
}

QWidget* TfrmAzienda::schedaDatiAzienda()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout;
    LegameDati& a = *aziende_;
    // The short identifier is kept in upper case.
    form->addRow(QStringLiteral("Identificativo breve (path)"), maiuscole(testo(a, "IDENTIFICATIVO", page)));
    form->addRow(QStringLiteral("Ragione sociale"), testo(a, "RAGIONE", page));
    form->addRow(QString(), testo(a, "RAGIONE2", page));
    form->addRow(QStringLiteral("Forma giuridica"), testo(a, "NAT_GIUR", page));
    auto* persona = new QComboBox(page);
    persona->setObjectName(nomeEditor("PERS_FIS"));
    // PERS_FIS is stored as "F" or "G" and shown as Fisica or Giuridica.
    a.elenco(persona, QStringLiteral("PERS_FIS"),
             {{QStringLiteral("F"), QStringLiteral("Fisica")}, {QStringLiteral("G"), QStringLiteral("Giuridica")}}, true);
    form->addRow(QStringLiteral("Persona"), persona);
    form->addRow(QStringLiteral("Via"), testo(a, "VIA", page));
    form->addRow(QStringLiteral("Civico"), testo(a, "CIVICO", page));
    form->addRow(QStringLiteral("CAP"), testo(a, "CAP", page));
    form->addRow(QStringLiteral("Città"), testo(a, "CITTA", page));
    form->addRow(QStringLiteral("Provincia"), maiuscole(testo(a, "PROV", page)));
    form->addRow(QStringLiteral("Telefono"), testo(a, "TELEFONO", page));
    form->addRow(QStringLiteral("Telefax"), testo(a, "TELEFAX", page));
    form->addRow(QStringLiteral("E-mail"), testo(a, "EMAIL", page));
    form->addRow(QStringLiteral("Sito web"), testo(a, "WEB", page));
    form->addRow(QStringLiteral("Partita IVA"), maiuscole(testo(a, "P_IVA", page)));
    form->addRow(QStringLiteral("Codice fiscale"), maiuscole(testo(a, "C_FISC", page)));
    form->addRow(QStringLiteral("Codice SIA"), maiuscole(testo(a, "COD_SETIF", page)));
    form->addRow(QStringLiteral("Cognome legale rappresentante"), testo(a, "COGNOME", page));
    form->addRow(QStringLiteral("Nome legale rappresentante"), testo(a, "NOME", page));

    // Enabled or disabled only through aggiornaPulsante, by AbilitaCreaDB.
    creaDB_ = new QPushButton(QStringLiteral("Crea archivio azienda"), page);
    creaDB_->setObjectName(QStringLiteral("btnCreaDB"));
    creaDB_->setAutoDefault(false);
    connect(creaDB_, &QPushButton::clicked, this, [this] {
        // The button state is refreshed after the attempt, whether CreaArchivio succeeded or not.
        esegui([&] { logic_->CreaArchivio(); });
        aggiornaPulsante();
    });
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    riga->addWidget(creaDB_);
    layout->addLayout(riga);
    layout->addStretch();
    return page;
}

QWidget* TfrmAzienda::schedaIntestazioni()
{
    auto* page = new QWidget(this);
    LegameDati& a = *aziende_;
    QFormLayout* documenti = nullptr;
    QGroupBox* boxDocumenti = gruppo(" Righe intestazione stampe Documenti Vendita ", page, &documenti);
    // Binds R_INT1 to R_INT7, one editor per print header row.
    for (int i = 1; i <= 7; ++i) {
        const QByteArray field = "R_INT" + QByteArray::number(i);
        documenti->addRow(QStringLiteral("Riga %1").arg(i), testo(a, field.constData(), page));
    }
    QFormLayout* riba = nullptr;
    QGroupBox* boxRiba = gruppo(" Righe intestazione Ri.Ba. elettroniche e Richieste Versamento ", page, &riba);
    const std::pair<const char*, const char*> righe[] = {
        {"R_RIC1", "Ragione sociale 1"}, {"R_RIC2", "Ragione sociale 2"}, {"R_RIC3", "Indirizzo"}, {"R_RIC4", "CAP e Luogo"}};
    for (const auto& [field, caption] : righe) {
        QLineEdit* e = testo(a, field, page);
        e->setMaxLength(24);  // one less than the column holds: the bank file's width
        riba->addRow(QString::fromUtf8(caption), e);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(boxDocumenti);
    layout->addWidget(boxRiba);
    layout->addStretch();
    return page;
}

QWidget* TfrmAzienda::schedaFatture()
{
    auto* page = new QWidget(this);
    LegameDati& d = *dati_;
    auto* form = new QFormLayout;
    // The spin ranges bound the values, e.g. DEC accepts only 2 or 3 decimals.
    form->addRow(QStringLiteral("Max caratteri campo descrizione"), d.numero(spin("EDIT_LEN", 0, 999, page), "EDIT_LEN"));
    form->addRow(QStringLiteral("Percentuale ritenuta d'acconto"),
                 d.numero(spin("RDA_PERC", 0, 100, page, QStringLiteral(" %")), "RDA_PERC"));
    form->addRow(QStringLiteral("Max righe per pagina in fattura"), d.numero(spin("RIGHE_FATT", 0, 100, page), "RIGHE_FATT"));
    form->addRow(QStringLiteral("Testo ultima riga pagina"), testo(d, "SEGUE", page));
    form->addRow(QStringLiteral("Max righe per pagina in bolla"), d.numero(spin("RIGHE_BOLLA", 0, 100, page), "RIGHE_BOLLA"));
    form->addRow(QString(), d.flag(check("STAMPA_RV", "Stampa richiesta versam. con fattura", page), "STAMPA_RV"));
    form->addRow(QStringLiteral("Decimali importi (2-3)"), d.numero(spin("DEC", 2, 3, page), "DEC"));
    form->addRow(QStringLiteral("Max caratteri campo codice articolo"), d.numero(spin("ART_COD_LEN", 0, 20, page), "ART_COD_LEN"));

    QFormLayout* differite = nullptr;
    QGroupBox* boxDifferite = gruppo(" Parametri fatture differite ", page, &differite);
    differite->addRow(QStringLiteral("Righe vuote ad inizio fattura"), d.numero(spin("FD_R_INI", 0, 99, page), "FD_R_INI"));
    differite->addRow(QStringLiteral("Righe vuote tra due bolle"), d.numero(spin("FD_R_TRA", 0, 99, page), "FD_R_TRA"));
    differite->addRow(QStringLiteral("Testo riga di riferimento"), testo(d, "FD_RIF_N", page));
    differite->addRow(QStringLiteral("Testo prima della data"), testo(d, "FD_RIF_D", page));

    QFormLayout* clienti = nullptr;
    QGroupBox* boxClienti = gruppo(" Parametri clienti / fornitori ", page, &clienti);
    clienti->addRow(QStringLiteral("Codice mastro clienti"), maiuscole(testo(d, "M_CLI", page)));
    clienti->addRow(QStringLiteral("Codice mastro fornitori"), maiuscole(testo(d, "M_FOR", page)));

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(boxDifferite);
    layout->addWidget(boxClienti);
    layout->addStretch();
    return page;
}

QWidget* TfrmAzienda::schedaContabilita()
{
    auto* page = new QWidget(this);
    LegameDati& d = *dati_;
    // Each causale, VAT-code and register list is recorded so aggiornaElenchi can refill its
    // entries when the company or year changes.
    auto contoConDescrizione = [this, page](const char* field) {
        auto* riga = new QHBoxLayout;
        riga->addWidget(conto(field, page));
        riga->addWidget(descrizioniConti_[QLatin1String(field)], 1);
        return riga;
    };
    auto causale = [this, &d, page](const char* field) {
        QComboBox* c = elenco(d, field, page);
        causali_.push_back(c);
        return c;
    };
    auto codiceIva = [this, &d, page](const char* field) {
        QComboBox* c = elenco(d, field, page);
        codiciIva_.push_back(c);
        return c;
    };

    QFormLayout* automatica = nullptr;
    QGroupBox* boxAutomatica = gruppo(" Parametri registrazione automatica fatture in contabilità ", page, &automatica);
    automatica->addRow(QStringLiteral("Causale fatture"), causale("CAUS_FATT"));
    automatica->addRow(QStringLiteral("Causale note di accredito"), causale("CAUS_NC"));
    // The register lists go into registri_ and are refilled with the VAT registers.
    const std::pair<const char*, const char*> registri[] = {{"REG_IVA_FI", "Registro IVA fatture immediate e differite"},
                                                            {"REG_IVA_FA", "Registro IVA fatture accompagnatorie"},
                                                            {"REG_IVA_NC", "Registro IVA note di accredito"}};
    for (const auto& [field, caption] : registri) {
        QComboBox* c = elenco(d, field, page);
        registri_.push_back(c);
        automatica->addRow(QString::fromUtf8(caption), c);
    }
    // Each row puts an expense account, its description and the VAT code used with it on one line.
    const std::tuple<const char*, const char*, const char*> spese[] = {
        {"C_SP_INC", "IVA_SP_INC", "Conto spese incasso"},
        {"C_SC_CAS", "IVA_SC_CAS", "Conto sconti cassa"},
        {"C_SP_TRA", "IVA_SP_TRA", "Conto spese trasporto"}};
    for (const auto& [contoField, ivaField, caption] : spese) {
        QHBoxLayout* riga = contoConDescrizione(contoField);
        riga->addWidget(new QLabel(QStringLiteral("Codice IVA"), page));
        riga->addWidget(codiceIva(ivaField));
        automatica->addRow(QString::fromUtf8(caption), riga);
    }
    auto* allineamento = new QComboBox(page);
    allineamento->setObjectName(nomeEditor("RF_NUM_DOC"));
    // RF_NUM_DOC is stored as "1" for left alignment or "2" for right alignment.
    d.elenco(allineamento, QStringLiteral("RF_NUM_DOC"),
             {{QStringLiteral("1"), QStringLiteral("Allineato a sinistra")},
              {QStringLiteral("2"), QStringLiteral("Allineato a destra")}},
             true);
    automatica->addRow(QStringLiteral("Numero documento in registrazione"), allineamento);

    QFormLayout* bilancio = nullptr;
    QGroupBox* boxBilancio = gruppo(" Parametri apertura e chiusura bilancio ", page, &bilancio);
    const std::pair<const char*, const char*> contiBilancio[] = {{"C_BIL_APER", "Conto bilancio di apertura"},
                                                                 {"C_BIL_CHIU", "Conto bilancio di chiusura"},
                                                                 {"C_PROF_PER", "Conto profitti e perdite"},
                                                                 {"C_UTILE", "Conto utile d'esercizio"},
                                                                 {"C_PERDITA", "Conto perdita d'esercizio"}};
    // None of these fields starts with C_SP_ or is C_SC_CAS, so their accounts skip the sottoconto
    // check in conto.
    for (const auto& [field, caption] : contiBilancio)
        bilancio->addRow(QString::fromUtf8(caption), contoConDescrizione(field));
    bilancio->addRow(QStringLiteral("Causale di apertura"), causale("CAUS_APER"));
    bilancio->addRow(QStringLiteral("Causale di chiusura"), causale("CAUS_CHIU"));

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(boxAutomatica);
    layout->addWidget(boxBilancio);
    layout->addStretch();
    return page;
}

QWidget* TfrmAzienda::schedaGenerale()
{
    auto* page = new QWidget(this);
    LegameDati& d = *dati_;
    auto* form = new QFormLayout;
    const std::pair<const char*, const char*> codici[] = {{"IVA_NORM", "Codice IVA Normale"},
                                                          {"IVA_ART15", "Codice IVA Bolli"},
                                                          {"CODIVAIND", "Codice IVA Indetraibile"},
                                                          {"IVA_CORR", "Codice IVA Corrispettivi"},
                                                          {"IVA_FATT", "Codice IVA Fatture"}};
    // These VAT code lists share codiciIva_ with the ones on the accounting tab, so all are
    // refilled together.
    for (const auto& [field, caption] : codici) {
        QComboBox* c = elenco(d, field, page);
        codiciIva_.push_back(c);
        form->addRow(QString::fromUtf8(caption), c);
    }
    form->addRow(QString(), d.flag(check("CRF", "Collegamento reg. Cassa", page), "CRF"));

    QFormLayout* liquidazione = nullptr;
    QGroupBox* boxLiquidazione = gruppo(" Parametri liquidazione IVA ", page, &liquidazione);
    // The minimum amount and the percentage are bound as plain text editors, not spin boxes.
    liquidazione->addRow(QStringLiteral("Importo minimo Liq. IVA"), testo(d, "MINIMPLIQ", page));
    auto* maggiorazione = new QHBoxLayout;
    maggiorazione->addWidget(testo(d, "PERC_MAGG", page));
    maggiorazione->addWidget(new QLabel(QStringLiteral("%"), page));
    liquidazione->addRow(QStringLiteral("Percentuale Magg. IVA"), maggiorazione);
    liquidazione->addRow(QString(), d.flag(check("IVA_TRIM", "IVA Trimestrale", page), "IVA_TRIM"));
    liquidazione->addRow(QString(), d.flag(check("PRO_RATA", "Calcola pro-rata IVA", page), "PRO_RATA"));

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(boxLiquidazione);
    layout->addStretch();
    return page;
}

// From the third tab on the settings row needs a posted company: a refused
// post shows the first tab again.
void TfrmAzienda::cambiaScheda(int indice)
{
    // Tabs 0 and 1 edit the company row itself and need no check.
    if (indice < 2)
        return;
    // esegui returns false when the body aborts, either because the active field was not confirmed
    // or because CambiaScheda failed. Showing tab 0 emits currentChanged(0), which returns at
    // once, so there is no loop.
    if (!esegui([&] {
            if (!confermaCampoAttivo())
                store::abortSilently();
            logic_->CambiaScheda(indice);
        }))
        schede_->setCurrentIndex(0);
}

void TfrmAzienda::scorri(int passo)
{
    const int n = schede_->count();
    // Wraps around: with 5 tabs, PageDown on tab 4 gives (4+1+5)%5 = 0 and PageUp on tab 0 gives
    // (0-1+5)%5 = 4. Adding n keeps the value non-negative.
    schede_->setCurrentIndex((schede_->currentIndex() + passo + n) % n);
}

void TfrmAzienda::aggiornaPulsante()
{
    // Guards against a call before schedaDatiAzienda has created the button.
    if (creaDB_)
        creaDB_->setEnabled(logic_->AbilitaCreaDB());
}

// The lists follow the open company and year.
void TfrmAzienda::aggiornaElenchi()
{
    // Each list is read once and given to every combo that uses it. A failure stops the refill
    // inside esegui, but the descriptions and the button are still updated afterwards.
    esegui([&] {
        const auto causali = shell::causali();
        const auto codiciIva = shell::codiciIva();
        const auto registri = shell::registriIva();
        for (QComboBox* c : causali_)
            dati_->impostaVoci(c, causali);
        for (QComboBox* c : codiciIva_)
            dati_->impostaVoci(c, codiciIva);
        for (QComboBox* c : registri_)
            dati_->impostaVoci(c, registri);
    });
    aggiornaDescrizioniConti();
    aggiornaPulsante();
}

void TfrmAzienda::aggiornaDescrizioniConti()
{
    store::Dataset& d = logic_->dati();
    esegui([&] {
        for (const char* field : kConti) {
            // operator[] inserts a null entry for a field without a label, and that field is
            // skipped.
            QLabel* label = descrizioniConti_[QLatin1String(field)];
            if (!label)
                continue;
            // A closed dataset or no current row gives an empty code, which is passed on as is.
            const QString codice = d.isOpen() && d.recNo() >= 0 ? d.field(QLatin1String(field)).asString() : QString();
            label->setText(shell::descrizioneConto(codice));
        }
    });
}

void TfrmAzienda::attivata()
{
    // On activation the window shows the current rows again and refreshes the lists, as at
    // construction.
    aziende_->mostra();
    dati_->mostra();
    aggiornaElenchi();
}

}  // namespace ui
