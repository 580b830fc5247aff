/*
 * Builds the journal entry window over accounting::PrimaNota: a header bound to the entry dataset,
 * a party account bound to the A row, a grid of the entry's rows and totals below. One shared body
 * widget is moved among three pages chosen by the causale's type (VAT, receipts, simple), and a
 * fourth page lists the double-entry lines when its box is checked. Row changes in any of the five
 * datasets refresh the party description and the totals. A reset or a move of the current row
 * reruns mostra, which resyncs the header, the causale list, the protocol override and the page.
 * Work on the entry runs inside esegui, whose false result stops the callers that check it.
 */
#include "ui/Movgen.h"

#include "ui/Azione.h"
#include "ui/CampiDati.h"
#include "ui/EditorData.h"
#include "ui/Griglie.h"
#include "ui/Main.h"
#include "ui/MovgenCelle.h"
#include "ui/MovgenIva.h"

#include "accounting/Contabilita.h"
#include "accounting/ListaPConti.h"
#include "accounting/PrimaNota.h"
#include "store/Dataset.h"
#include "store/DatasetTableModel.h"
#include "store/Field.h"
#include "store/Lookup.h"
#include "store/Money.h"
#include "store/TransactionPolicy.h"

#include <QApplication>
#include <algorithm>
#include <utility>
#include <QCheckBox>
#include <QFocusEvent>
#include <QSignalBlocker>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QAbstractItemView>
#include <QVBoxLayout>

namespace ui {

namespace {

// Right-aligned label at least 90 pixels wide, given an object name so it can be found by name.
QLabel* etichettaTotale(QWidget* parent, const char* nome)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    return l;
}

}  // namespace

TfrmMovgen::TfrmMovgen(accounting::PrimaNota& primaNota, QWidget* parent)
    : TfrmMDIChild(parent), primaNota_(primaNota)
{
    setObjectName(QStringLiteral("frmMovgen"));
    setWindowTitle(QStringLiteral("Gestione Prima Nota"));
    // The window registers itself as PrimaNota's view; the destructor sets it back to null.
    primaNota_.setVista(this);
    store::Dataset& g = primaNota_.tabMovgen();
    testa_ = new LegameDati(g, this);
    partita_ = new LegameDati(primaNota_.tabMovrigA(), this);

    auto* numero = new QLineEdit(this);
    numero->setObjectName(QStringLiteral("edtNumReg"));
    numero->setReadOnly(true);
    testa_->testo(numero, QStringLiteral("NUM_REG"));
    auto* data = testa_->data(new EditorData(this), QStringLiteral("DATA_REG"));
    data->setObjectName(QStringLiteral("edtDataReg"));
    causale_ = new QComboBox(this);
    causale_->setObjectName(QStringLiteral("cbCausale"));
    causale_->setEditable(false);
    // The causale is fixed once chosen, so a code typed into the closed list
    // ("04") waits for Enter, Tab, F10 or leaving the list instead of taking
    // the first key's match ("01"); a choice from the open list is at once.
    connect(causale_, qOverload<int>(&QComboBox::activated), this, [this] {
        if (std::exchange(digitandoCausale_, false))
            causaleDigitata_->modificato = true;
        else
            scegliCausale();
    });
    causale_->installEventFilter(this);
    // causaleDigitata_->modificato records a typed but unconfirmed choice; confermaCausaleDigitata
    // is the confirm step handed to it.
    causaleDigitata_ = new InvioTesto(causale_, [this] { return confermaCausaleDigitata(); });
    auto* registro = new QLineEdit(this);
    registro->setObjectName(QStringLiteral("edtRegIva"));
    registro->setReadOnly(true);
    testa_->testo(registro, QStringLiteral("REG_IVA"));
    protocollo_ = testa_->testo(new QLineEdit(this), QStringLiteral("NUM_PROT"));
    protocollo_->setObjectName(QStringLiteral("edtNumProt"));
    // The protocol can be edited only while the override box is checked.
    protocollo_->setEnabled(false);
    forzatura_ = new QCheckBox(QStringLiteral("Abilita forzatura protocollo"), this);
    forzatura_->setObjectName(QStringLiteral("chkForzatura"));
    // only the pending new VAT entry's protocol may be typed; Save, Cancel
    // and another entry clear the box (protocolloDefinitivo)
    connect(forzatura_, &QCheckBox::toggled, this, [this](bool attiva) {
        // Checking is undone when PrimaNota does not allow forcing; the blocker keeps the uncheck
        // from calling this handler again.
        if (attiva && !primaNota_.protocolloForzabile()) {
            const QSignalBlocker blocco(forzatura_);
            forzatura_->setChecked(false);
            return;
        }
        protocollo_->setEnabled(attiva);
        if (attiva)
            protocollo_->setFocus();
    });
    numDoc_ = testa_->testo(new QLineEdit(this), QStringLiteral("NUM_DOC"));
    numDoc_->setObjectName(QStringLiteral("edtNumDoc"));
    auto* dataDoc = testa_->data(new EditorData(this, true), QStringLiteral("DATA_DOC"));
    dataDoc->setObjectName(QStringLiteral("edtDataDoc"));
    auto* descrizione = testa_->testo(new QLineEdit(this), QStringLiteral("DES_OPER"));
    // The fields in which F3 searches for entries instead of listing accounts or VAT codes; see
    // tasto.
    campiRicerca_ = {causale_, data, numero, dataDoc, numDoc_, descrizione};
    descrizione->setObjectName(QStringLiteral("edtDesOper"));
    // the number is drawn at Save: shown, never typed, skipped by Tab
    numero->setFocusPolicy(Qt::NoFocus);
    // The number is forced read-only again in the header binding's mostrato hook.
    testa_->mostrato = [numero] { numero->setReadOnly(true); };
    // Tab goes causale, registration date, document date, document number.
    QWidget::setTabOrder(causale_, data);
    QWidget::setTabOrder(data, dataDoc);
    QWidget::setTabOrder(dataDoc, numDoc_);
    conto_ = partita_->testo(campoConto(this, "edtConto"), QStringLiteral("NUM_CONTO"));
    conto_->installEventFilter(this);
    descrizioneConto_ = new QLabel(this);
    descrizioneConto_->setObjectName(QStringLiteral("lblConto"));
    partitaDoppia_ = new QCheckBox(QStringLiteral("Visualizza operazioni partita doppia"), this);
    partitaDoppia_->setObjectName(QStringLiteral("chkPartitaDoppia"));
    connect(partitaDoppia_, &QCheckBox::toggled, this, [this] { scegliPagina(); });

    store::Dataset& b = primaNota_.tabMovrig();
    // These row fields are marked not visible before the grid is created on tabMovrig.
    for (const char* nascosto : {"ID", "RIGA", "MGEN_ID", "IVA", "SOSPENS", "COD_SOSP", "IMP_INDET", "IMPORTO_VAL",
                                 "INDETRAIB"})
        b.field(QLatin1String(nascosto)).setVisible(false);
    righe_ = new GrigliaDataset(b, this, "grMovrig");
    righe_->setItemDelegate(new DelegatoCelleMovgen(righe_));
    righe_->installEventFilter(this);
    // Focus leaving the grid, cell editors included through isAncestorOf, for another widget of
    // this same window triggers lasciaGriglia, which posts the pending row.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* prima, QWidget* ora) {
        auto inGriglia = [this](QWidget* w) { return w && (w == righe_ || righe_->isAncestorOf(w)); };
        // a dialog a cell's rule opens (a list, the due dates) is not
        // leaving: the row is still being written under that rule
        const bool altraFinestra = ora && ora->window() != righe_->window();
        if (inGriglia(prima) && !inGriglia(ora) && !altraFinestra)
            lasciaGriglia();
    });

    totImponibile_ = etichettaTotale(this, "lblTotImponibile");
    totImposta_ = etichettaTotale(this, "lblTotImposta");
    totDocumento_ = etichettaTotale(this, "lblTotDocumento");
    qTotDARE_ = etichettaTotale(this, "qTotDARE");
    qTotAVERE_ = etichettaTotale(this, "qTotAVERE");
    qSaldo_ = etichettaTotale(this, "qSaldo");
    contoSaldo_ = new QLabel(this);
    contoSaldo_->setObjectName(QStringLiteral("lblContoSaldo"));

    auto* testa = new QGridLayout;
    // r is the next header row; each riga call fills one row with up to two label and widget pairs
    // and then advances r.
    int r = 0;
    auto riga = [&](QGridLayout* l, const char* etichetta, QWidget* w, const char* etichetta2 = nullptr,
                    QWidget* w2 = nullptr) {
        l->addWidget(new QLabel(QString::fromUtf8(etichetta), this), r, 0);
        l->addWidget(w, r, 1);
        if (w2) {
            l->addWidget(new QLabel(QString::fromUtf8(etichetta2), this), r, 2);
            l->addWidget(w2, r, 3);
        }
        ++r;
    };
    // The double-entry box takes the second pair with an empty label.
    riga(testa, "Codice causale", causale_, "", partitaDoppia_);
    auto* cerca = new QToolButton(this);
    cerca->setObjectName(QStringLiteral("btnCercaReg"));
    cerca->setText(QStringLiteral("..."));
    cerca->setToolTip(QStringLiteral("Cerca registrazione [F3]"));
    // The search button is skipped by Tab; F3 in a search field does the same search.
    cerca->setFocusPolicy(Qt::NoFocus);
    connect(cerca, &QToolButton::clicked, this, [this] { cercaRegistrazione(); });
    auto* numeroCerca = new QWidget(this);
    auto* numeroLayout = new QHBoxLayout(numeroCerca);
    numeroLayout->setContentsMargins(0, 0, 0, 0);
    numeroLayout->addWidget(numero, 1);
    numeroLayout->addWidget(cerca);
    riga(testa, "Data registrazione", data, "Numero registrazione", numeroCerca);
    riga(testa, "Data documento", dataDoc, "Numero documento", numDoc_);

    // the pages of the causale types share the party field, the rows grid
    // and the totals: the page shown holds them
    registroIva_ = new QWidget(this);
    auto* registroLayout = new QHBoxLayout(registroIva_);
    registroLayout->setContentsMargins(0, 0, 0, 0);
    registroLayout->addWidget(new QLabel(QStringLiteral("Registro IVA"), this));
    registroLayout->addWidget(registro);
    registroLayout->addWidget(new QLabel(QStringLiteral("Protocollo"), this));
    registroLayout->addWidget(protocollo_);
    registroLayout->addWidget(forzatura_);
    registroLayout->addStretch();
    etichettaParte_ = new QLabel(this);
    etichettaParte_->setObjectName(QStringLiteral("lblParte"));
    auto* parte = new QHBoxLayout;
    parte->addWidget(etichettaParte_);
    parte->addWidget(conto_);
    parte->addWidget(descrizioneConto_, 1);

    totaliIva_ = new QWidget(this);
    auto* totali = new QHBoxLayout(totaliIva_);
    totali->setContentsMargins(0, 0, 0, 0);
    totali->addWidget(new QLabel(QStringLiteral("Totali colonna"), this));
    totali->addWidget(totImponibile_);
    totali->addWidget(totImposta_);
    totali->addWidget(new QLabel(QStringLiteral("Totale documento"), this));
    totali->addWidget(totDocumento_);
    totali->addStretch();
    iva_ = new RiquadroIvaMovgen(primaNota_, this);
    campiRicerca_.push_back(iva_->reverseCharge());  // its only focusable field: the D row's description
    totaliSemplice_ = new QWidget(this);
    auto* semplice = new QHBoxLayout(totaliSemplice_);
    semplice->setContentsMargins(0, 0, 0, 0);
    semplice->addWidget(new QLabel(QStringLiteral("Totale DARE"), this));
    semplice->addWidget(qTotDARE_);
    semplice->addWidget(new QLabel(QStringLiteral("Totale AVERE"), this));
    semplice->addWidget(qTotAVERE_);
    semplice->addStretch();
    semplice->addWidget(new QLabel(QStringLiteral("Saldo conto"), this));
    semplice->addWidget(contoSaldo_);
    semplice->addWidget(qSaldo_);
    auto* aggiuntiva = new QHBoxLayout;
    aggiuntiva->addWidget(new QLabel(QStringLiteral("Descrizione aggiuntiva"), this));
    aggiuntiva->addWidget(descrizione, 1);

    corpo_ = new QWidget(this);
    auto* corpo = new QVBoxLayout(corpo_);
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->addWidget(registroIva_);
    corpo->addLayout(parte);
    corpo->addWidget(righe_, 1);
    corpo->addWidget(totaliIva_);
    corpo->addWidget(iva_);
    corpo->addWidget(totaliSemplice_);
    corpo->addLayout(aggiuntiva);

    pagine_ = new QStackedWidget(this);
    pagine_->setObjectName(QStringLiteral("pagine"));
    for (const char* nome : {"pagIva", "pagCorrispettivi", "pagSemplice"}) {
        auto* pagina = new QWidget(pagine_);
        pagina->setObjectName(QLatin1String(nome));
        (new QVBoxLayout(pagina))->setContentsMargins(0, 0, 0, 0);
        pagine_->addWidget(pagina);
        paginePerTipo_.push_back(pagina);
    }
    // The body starts on the VAT page; scegliPagina moves it to whichever page the causale's type
    // needs.
    paginePerTipo_.front()->layout()->addWidget(corpo_);
    // The double-entry page is added last, at index 3, which scegliPagina reaches as
    // paginePerTipo_.size().
    pagine_->addWidget(paginaPartitaDoppia());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(testa);
    layout->addWidget(pagine_, 1);

    // the page follows the causale's type
    connect(&g, &store::Dataset::rowChanged, this, [this] { scegliPagina(); });
    for (store::Dataset* d : {&g, &b, &primaNota_.tabMovrigA(), &primaNota_.tabMovrigC(), &primaNota_.tabMovrigD()}) {
        connect(d, &store::Dataset::rowChanged, this, [this] {
            store::Dataset& a = primaNota_.tabMovrigA();
            descrizioneConto_->setText(a.isEmpty() ? QString() : a.field(QStringLiteral("NUM_CONTO_DESC")).asString());
            aggiornaTotali();
        });
        connect(d, &store::Dataset::rowsReset, this, [this] { mostra(); });
        connect(d, &store::Dataset::currentRowChanged, this, [this] { mostra(); });
    }
    // The entries list "frmMovgenG" opens only after pending edits are confirmed and the
    // transaction policy allows closing.
    cambiaVista = [this] {
        // the list moves the entries: nothing may be pending
        TfrmMDIChild::ConfermaEdit(this);
        if (frmMain() && store::politica().CanClose())
            frmMain()->apriFinestra(QStringLiteral("frmMovgenG"));
    };
    // The causale list is filled before the first mostra, so mostra can select the entry's code.
    caricaCausali();
    mostra();
}

TfrmMovgen::~TfrmMovgen()
{
    // the grid goes with the widgets after this: no focus change may reach it
    disconnect(qApp, nullptr, this, nullptr);
    primaNota_.setVista(nullptr);
}

store::Dataset* TfrmMovgen::datasetPrincipale() const { return &primaNota_.tabMovgen(); }

void TfrmMovgen::attivata()
{
    // Each reactivation reloads the causali, so codes added meanwhile appear, then redisplays the
    // entry.
    caricaCausali();
    mostra();
}

void TfrmMovgen::caricaCausali()
{
    accounting::Contabilita* c = accounting::contabilita();
    // Without an accounting context or with its causali closed, the list keeps its current items.
    if (!c || !c->qCausali().isOpen())
        return;
    const QString corrente = causale_->currentData().toString();
    causale_->clear();
    // Index 0 is a blank item with empty data, shown when there is no entry or the code is not
    // listed.
    causale_->addItem(QString(), QString());
    store::Dataset& q = c->qCausali();
    for (int i = 0; i < q.recordCount(); ++i) {
        const QString codice = q.valueAt(i, q.field(QStringLiteral("CODICE")).index()).toString();
        const QString desc = q.valueAt(i, q.field(QStringLiteral("DESC")).index()).toString();
        causale_->addItem(codice + QStringLiteral(" - ") + desc, codice);
    }
    // Reselects the previous code; findData gives -1 if it is gone, and max turns that into the
    // blank item.
    causale_->setCurrentIndex(std::max(0, causale_->findData(corrente)));
}

void TfrmMovgen::scegliCausale()
{
    const QString codice = causale_->currentData().toString();
    // The rule gets the code chosen in the list; mostra then shows what the dataset holds, so a
    // failed ImpostaCausale puts the list back to the stored causale.
    esegui([&] { primaNota_.ImpostaCausale(codice); });
    mostra();
}

bool TfrmMovgen::confermaCausaleDigitata()
{
    // a code typed, or the proposed causale still editable: the causale
    // rule runs as when a code is chosen
    const bool digitata = std::exchange(causaleDigitata_->modificato, false);
    if (!primaNota_.tabMovgen().isEmpty() && (digitata || causaleProposta()))
        scegliCausale();
    // Returns true in every case.
    return true;
}

bool TfrmMovgen::causaleProposta() const
{
    store::Dataset& g = primaNota_.tabMovgen();
    // A proposal needs an entry, a still-writable CAUSALE field and a non-blank choice in the
    // list.
    return !g.isEmpty() && !g.field(QStringLiteral("CAUSALE")).readOnly() &&
           !causale_->currentData().toString().isEmpty();
}

// Keys of the closed causale list: typing and arrows move its choice,
// Enter and Tab confirm it.
bool TfrmMovgen::tastoCausale(QKeyEvent* k)
{
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // With nothing typed and no proposal, the key goes on to the list and Tab moves focus as
        // usual; when handled, the key is consumed, so a confirming Tab does not move on.
        if (!causaleDigitata_->modificato && !causaleProposta())
            return false;
        confermaCausaleDigitata();
        return true;
    case Qt::Key_Escape:
        // Escape with nothing typed is left to the list or the window.
        if (!causaleDigitata_->modificato)
            return false;
        causaleDigitata_->modificato = false;  // the list shows the entry's causale again
        mostra();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Navigation keys change the closed list's choice through activated, so they count as
        // typing and wait for confirmation.
        digitandoCausale_ = true;
        return false;
    default:
        // Keys with Ctrl or Alt, or with blank text, reset the flag, so an activation they cause
        // applies at once.
        digitandoCausale_ = !k->text().trimmed().isEmpty() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        return false;
    }
}

void TfrmMovgen::mostra()
{
    testa_->mostra();
    partita_->mostra();
    store::Dataset& g = primaNota_.tabMovgen();
    const bool vuota = g.isEmpty();
    // With no entry, the list shows the blank item and is disabled.
    const QString codice = vuota ? QString() : g.field(QStringLiteral("CAUSALE")).asString();
    causale_->setCurrentIndex(std::max(0, causale_->findData(codice)));
    // The list is enabled only while the entry's CAUSALE field is writable.
    causale_->setEnabled(!vuota && !g.field(QStringLiteral("CAUSALE")).readOnly());
    const bool forzabile = !vuota && primaNota_.protocolloForzabile();
    // Once forcing is no longer allowed, a checked override is cleared and the protocol field
    // disabled.
    if (!forzabile && forzatura_->isChecked())
        protocolloDefinitivo();
    // The override box itself can be used only while PrimaNota allows forcing.
    forzatura_->setEnabled(forzabile);
    store::Dataset& a = primaNota_.tabMovrigA();
    descrizioneConto_->setText(a.isEmpty() ? QString() : a.field(QStringLiteral("NUM_CONTO_DESC")).asString());
    scegliPagina();
    aggiornaTotali();
}

void TfrmMovgen::scegliPagina()
{
    // With no entry there is no type; nullopt is not Corrispettivi, so the document number stays
    // enabled.
    const auto tipo = primaNota_.tabMovgen().isEmpty() ? std::nullopt : primaNota_.tipoMovimento();
    numDoc_->setEnabled(tipo != accounting::TipoCausale::Corrispettivi);
    // A checked double-entry box takes priority over the type pages and shows the page added last.
    if (partitaDoppia_->isChecked()) {
        pagine_->setCurrentIndex(int(paginePerTipo_.size()));
        aggiornaPartitaDoppia();
        return;
    }
    // Without a type the current type page stays; if the double-entry page was showing, the VAT
    // page returns, and the columns take the VAT captions.
    if (!tipo) {
        if (pagine_->currentIndex() >= int(paginePerTipo_.size()))
            pagine_->setCurrentIndex(0);
        colonneRighe(tipo);
        return;
    }
    // Receipts use page 1, simple entries page 2, any other type page 0.
    const int indice = *tipo == accounting::TipoCausale::Corrispettivi ? 1
                       : *tipo == accounting::TipoCausale::Semplice    ? 2
                                                                       : 0;
    QWidget* pagina = paginePerTipo_[size_t(indice)];
    // addWidget reparents the shared body, so it is moved only when it sits on another page.
    if (corpo_->parentWidget() != pagina)
        pagina->layout()->addWidget(corpo_);
    pagine_->setCurrentIndex(indice);
    const bool semplice = *tipo == accounting::TipoCausale::Semplice;
    const bool corrispettivi = *tipo == accounting::TipoCausale::Corrispettivi;
    // Simple entries hide the VAT register, the party field, the VAT totals and the VAT box, and
    // show the DARE and AVERE totals instead.
    registroIva_->setVisible(!semplice);
    forzatura_->setVisible(!corrispettivi);
    // Receipts hide only the override box and call the party account "Conto cassa".
    etichettaParte_->setText(corrispettivi ? QStringLiteral("Conto cassa") : QStringLiteral("Conto cliente / fornitore"));
    for (QWidget* w : {static_cast<QWidget*>(etichettaParte_), static_cast<QWidget*>(conto_),
                       static_cast<QWidget*>(descrizioneConto_)})
        w->setVisible(!semplice);
    totaliIva_->setVisible(!semplice);
    iva_->setVisible(!semplice);
    totaliSemplice_->setVisible(semplice);
    colonneRighe(tipo);
}

// Caption of each rows column on the VAT, receipts and simple-entry pages;
// none hides the column there.
void TfrmMovgen::colonneRighe(std::optional<accounting::TipoCausale> tipo)
{
    struct Colonna {
        const char* campo;
        const char* perPagina[3];
    };
    static const Colonna colonne[] = {
        {"NUM_CONTO", {"Conto", "Conto C/P", "Conto"}},
        {"NUM_CONTO_DESC", {"Descrizione conto", "Descrizione Conto", "Descrizione Conto"}},
        {"DES_OPER", {nullptr, nullptr, "Operazione"}},
        {"COD_IVA", {"IVA", "IVA", nullptr}},
        {"TOTALE", {nullptr, "Importo", nullptr}},
        {"IMPORTO", {"Imponibile", "Imponibile", "Importo"}},
        {"IMPOSTA", {"Imposta", "Imposta", nullptr}},
        {"D_A", {nullptr, nullptr, "D/A"}},
    };
    // Same page index as scegliPagina: receipts 1, simple 2, any other type or none 0.
    const int pagina = tipo == accounting::TipoCausale::Corrispettivi ? 1 : tipo == accounting::TipoCausale::Semplice ? 2 : 0;
    store::Dataset& b = primaNota_.tabMovrig();
    for (const Colonna& c : colonne) {
        const int colonna = righe_->colonna(QLatin1String(c.campo));
        // Fields with no grid column are skipped.
        if (colonna < 0)
            continue;
        const char* etichetta = c.perPagina[pagina];
        // A null caption hides the column on that page; TOTALE, for instance, shows only on
        // receipts, as "Importo".
        righe_->setColumnHidden(colonna, !etichetta);
        if (etichetta)
            b.field(QLatin1String(c.campo)).setDisplayLabel(QString::fromUtf8(etichetta));
    }
    // Display labels changed outside the model, so the header is told to reread every section.
    emit righe_->model()->headerDataChanged(Qt::Horizontal, 0, righe_->model()->columnCount() - 1);
}

QWidget* TfrmMovgen::paginaPartitaDoppia()
{
    auto* pagina = new QWidget(pagine_);
    pagina->setObjectName(QStringLiteral("pagPartitaDoppia"));
    // Read-only five-column table filled by aggiornaPartitaDoppia, whole rows selected; the
    // operation description column stretches.
    qMovrig_ = new QTableWidget(0, 5, pagina);
    qMovrig_->setObjectName(QStringLiteral("qMovrig"));
    qMovrig_->setHorizontalHeaderLabels({QStringLiteral("Conto"), QStringLiteral("Descrizione Conto"),
                                         QStringLiteral("Descrizione Operazione"), QStringLiteral("Dare"),
                                         QStringLiteral("Avere")});
    qMovrig_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    qMovrig_->setSelectionBehavior(QAbstractItemView::SelectRows);
    qMovrig_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    totPDDare_ = etichettaTotale(pagina, "lblPDDare");
    totPDAvere_ = etichettaTotale(pagina, "lblPDAvere");
    auto* piede = new QHBoxLayout;
    piede->addStretch();
    piede->addWidget(new QLabel(QStringLiteral("Totale Dare / Avere"), pagina));
    piede->addWidget(totPDDare_);
    piede->addWidget(totPDAvere_);
    auto* layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(qMovrig_, 1);
    layout->addLayout(piede);
    return pagina;
}

void TfrmMovgen::aggiornaPartitaDoppia()
{
    // While unchecked, the table is only emptied, never filled.
    if (!partitaDoppia_->isChecked()) {
        qMovrig_->setRowCount(0);
        return;
    }
    store::Dataset& g = primaNota_.tabMovgen();
    std::vector<accounting::PrimaNota::RigaPartitaDoppia> righe;
    if (!g.isEmpty())
        esegui([&] { righe = primaNota_.righePartitaDoppia(g.field(QStringLiteral("ID")).asInteger()); });
    qMovrig_->setRowCount(int(righe.size()));
    store::Money dare, avere;
    // A missing amount leaves its cell blank and adds Money()'s default to the total.
    auto importo = [](const std::optional<store::Money>& m) {
        auto* cella = new QTableWidgetItem(m ? m->toItalian() : QString());
        cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return cella;
    };
    for (int i = 0; i < int(righe.size()); ++i) {
        const auto& r = righe[size_t(i)];
        qMovrig_->setItem(i, 0, new QTableWidgetItem(r.conto));
        qMovrig_->setItem(i, 1, new QTableWidgetItem(r.descrizioneConto));
        qMovrig_->setItem(i, 2, new QTableWidgetItem(r.operazione));
        qMovrig_->setItem(i, 3, importo(r.dare));
        qMovrig_->setItem(i, 4, importo(r.avere));
        dare += r.dare.value_or(store::Money());
        avere += r.avere.value_or(store::Money());
    }
    totPDDare_->setText(dare.toItalian());
    totPDAvere_->setText(avere.toItalian());
}

// "Totale documento" is A + D (the A row carries the taxable amounts and
// the VAT less the reverse-charge VAT), the taxable total A + D - C, the VAT
// total C; a receipt's document total is A.
void TfrmMovgen::aggiornaTotali()
{
    // An empty row dataset counts as Money()'s default amount.
    auto importo = [](store::Dataset& d) {
        return d.isEmpty() ? store::Money() : d.field(QStringLiteral("IMPORTO")).asMoney();
    };
    const store::Money a = importo(primaNota_.tabMovrigA()), c = importo(primaNota_.tabMovrigC()),
                       d = importo(primaNota_.tabMovrigD());
    store::Dataset& g = primaNota_.tabMovgen();
    const auto tipo = g.isEmpty() ? std::nullopt : primaNota_.tipoMovimento();
    // With A 122, C 22 and D 0: taxable 100, VAT 22, document total 122.
    totImponibile_->setText((a + d - c).toItalian());
    totImposta_->setText(c.toItalian());
    totDocumento_->setText((tipo == accounting::TipoCausale::Corrispettivi ? a : a + d).toItalian());
    // With no entry, DaiDareAvere is asked for id 0.
    const int64_t id = g.isEmpty() ? 0 : g.field(QStringLiteral("ID")).asInteger();
    const auto [dare, avere] = primaNota_.DaiDareAvere(id);
    qTotDARE_->setText(dare.toItalian());
    qTotAVERE_->setText(avere.toItalian());
    store::Dataset& b = primaNota_.tabMovrig();
    // The balance is that of the current grid row's account; no rows or a blank account clear both
    // labels.
    const QString conto = b.isEmpty() ? QString() : b.field(QStringLiteral("NUM_CONTO")).asString().trimmed();
    contoSaldo_->setText(conto);
    qSaldo_->setText(conto.isEmpty() ? QString() : primaNota_.SaldoConto(conto).toItalian());
    // The VAT box and the double-entry page refresh with the totals, so every row change reaches
    // them.
    iva_->aggiorna();
    aggiornaPartitaDoppia();
}

void TfrmMovgen::fuoco(const QString& dataset, const QString& campo)
{
    // Grid fields focus the cell of the current record, the A row focuses the party field, and
    // header fields focus their named editor.
    if (dataset == QLatin1String("tabMovrig")) {
        const int c = righe_->colonna(campo);
        righe_->setFocus();
        // With no current record (recNo below 0) only the grid gets focus.
        if (c >= 0 && primaNota_.tabMovrig().recNo() >= 0)
            righe_->setCurrentIndex(righe_->model()->index(primaNota_.tabMovrig().recNo(), c));
        return;
    }
    if (dataset == QLatin1String("tabMovrigA")) {
        conto_->setFocus();
        return;
    }
    const std::pair<const char*, const char*> editori[] = {
        {"CAUSALE", "cbCausale"},   {"DATA_REG", "edtDataReg"}, {"NUM_PROT", "edtNumProt"},
        {"DATA_DOC", "edtDataDoc"}, {"NUM_DOC", "edtNumDoc"},   {"REG_IVA", "edtRegIva"}};
    // Fields not in the table change nothing; a disabled editor, such as the protocol without an
    // override, is not focused.
    for (auto [nome, editore] : editori)
        if (campo == QLatin1String(nome))
            if (auto* w = findChild<QWidget*>(QLatin1String(editore)); w && w->isEnabled())
                w->setFocus();
}

// A new entry starts at the registration date field.
void TfrmMovgen::nuovaRegistrazione() { findChild<QWidget*>(QStringLiteral("edtDataReg"))->setFocus(); }

void TfrmMovgen::protocolloDefinitivo()
{
    forzatura_->setChecked(false);
    protocollo_->setEnabled(false);
}

void TfrmMovgen::RegistrazioneDaAprire(int64_t id)
{
    // another entry only with nothing pending, as the navigator asks
    store::Dataset& g = primaNota_.tabMovgen();
    // Reopening the entry already shown skips the confirm step and only relocates.
    const bool altra = g.isEmpty() || g.field(QStringLiteral("ID")).asInteger() != id;
    // ConfermaEdit posts pending edits; if the policy still refuses to close, abortSilently aborts
    // the step, and a false esegui stops before the move.
    if (altra && !esegui([&] {
            TfrmMDIChild::ConfermaEdit(this);
            if (!store::politica().CanClose())
                store::abortSilently();
        }))
        return;
    esegui([&] { primaNota_.LocateMovgen(id); });
    mostra();
}

bool TfrmMovgen::tasto(QKeyEvent* event, QWidget* ricevente)
{
    // Unmodified F3 in the party field or anywhere in the grid, editors included, opens a list; in
    // a search field it searches entries; anything else goes to the base window.
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier && ricevente
        && (ricevente == conto_ || ricevente == righe_ || righe_->isAncestorOf(ricevente))) {
        tastoF3(ricevente);
        return true;
    }
    const auto campoRicerca = [ricevente](QWidget* c) { return c == ricevente || c->isAncestorOf(ricevente); };
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier && ricevente
        && std::any_of(campiRicerca_.begin(), campiRicerca_.end(), campoRicerca)) {
        cercaRegistrazione();
        return true;
    }
    return TfrmMDIChild::tasto(event, ricevente);
}

// F3 on the party field lists the accounts of the causale's groups; in the
// rows grid the account columns list every account and the VAT column the
// VAT codes.
void TfrmMovgen::tastoF3(QWidget* ricevente)
{
    if (ricevente == conto_) {
        esegui([&] {
            // ApriRigaA runs first, as on entering the field, then the list offers only the
            // accounts of gruppiPartita.
            primaNota_.ApriRigaA();
            accounting::ScegliConto(primaNota_.tabMovrigA().field(QStringLiteral("NUM_CONTO")),
                                    primaNota_.gruppiPartita());
        });
        // Only the party binding is redrawn, showing the chosen account.
        partita_->mostra();
        return;
    }
    store::Dataset& b = primaNota_.tabMovrig();
    const QModelIndex i = righe_->currentIndex();
    // Without rows or a current cell there is nothing to fill.
    if (b.isEmpty() || !i.isValid())
        return;
    if (ricevente != righe_) {
        // the cell being edited keeps what was typed before the list fills it
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(ricevente, &esc);
    }
    // The view column is mapped to its dataset field through the model to choose the list; any
    // other column opens nothing.
    const QString campo = b.fieldAt(righe_->modello()->fieldIndex(i.column())).name();
    esegui([&] {
        if (campo == QLatin1String("NUM_CONTO") || campo == QLatin1String("NUM_CONTO_DESC"))
            accounting::ScegliConto(b.field(QStringLiteral("NUM_CONTO")), accounting::Gruppi::tutti());
        else if (campo == QLatin1String("COD_IVA"))
            store::ListaDB(b.field(QStringLiteral("COD_IVA")), false);
    });
}

void TfrmMovgen::cercaRegistrazione()
{
    // the list moves to another entry: nothing may be pending, as the
    // navigator asks
    esegui([&] {
        TfrmMDIChild::ConfermaEdit(this);
        if (!store::politica().CanClose())
            store::abortSilently();
        // ListaMovgen runs only once the confirm step has passed.
        primaNota_.ListaMovgen();
    });
    mostra();
}

void TfrmMovgen::lasciaGriglia()
{
    store::Dataset& b = primaNota_.tabMovrig();
    // A row still being edited is posted when focus leaves the grid; if posting fails, focus
    // returns to the grid so the row can be corrected.
    if (b.isEditing() && !esegui([&] { b.post(); }))
        righe_->setFocus();
}

// The party row is made when its field is entered; in the rows grid Enter
// goes to the next cell and past the last cell of the last row appends one.
bool TfrmMovgen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == causale_) {
        // Keys go to tastoCausale only while the pop-up is closed; the open list handles its own
        // keys.
        if (event->type() == QEvent::KeyPress && !causale_->view()->isVisible() &&
            tastoCausale(static_cast<QKeyEvent*>(event)))
            return true;
        // a dialog or the list's own pop-up is not leaving the box: a
        // proposed causale waits for the operator there
        if (event->type() == QEvent::FocusOut) {
            const auto motivo = static_cast<QFocusEvent*>(event)->reason();
            // Focus losses from window activation or the pop-up skip the confirm unless something
            // was typed; any other loss confirms.
            if (causaleDigitata_->modificato ||
                (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason))
                confermaCausaleDigitata();
        }
        // A mouse press begins a choice in the list, so the next activated applies at once.
        if (event->type() == QEvent::MouseButtonPress)
            digitandoCausale_ = false;
    }
    // Entering the party field while an entry exists runs ApriRigaA, so the A row the field binds
    // to is in place.
    if (watched == conto_ && event->type() == QEvent::FocusIn && !primaNota_.tabMovgen().isEmpty())
        esegui([&] { primaNota_.ApriRigaA(); });
    if (watched == righe_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // a cell being edited has the keys itself
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            const QModelIndex i = righe_->currentIndex();
            // With no current cell, Enter appends a row.
            if (!i.isValid()) {
                esegui([&] { righe_->nuovaRiga(); });
                return true;
            }
            int c = i.column() + 1;
            // Hidden columns are skipped; past the last visible column Enter moves to column 0 of
            // the next row, or appends a row after the last one.
            while (c < righe_->model()->columnCount() && righe_->isColumnHidden(c))
                ++c;
            if (c < righe_->model()->columnCount())
                righe_->setCurrentIndex(righe_->model()->index(std::max(0, i.row()), c));
            else if (i.row() + 1 < righe_->model()->rowCount())
                righe_->setCurrentIndex(righe_->model()->index(i.row() + 1, 0));
            else
                esegui([&] { righe_->nuovaRiga(); });
            return true;
        }
    }
    // Every other object and event goes to the base window's filter.
    return TfrmMDIChild::eventFilter(watched, event);
}

}  // namespace ui
