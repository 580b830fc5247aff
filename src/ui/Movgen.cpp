#include "ui/Movgen.h"

#include "ui/Azione.h"
#include "ui/CampiDati.h"
#include "ui/EditorData.h"
#include "ui/Griglie.h"
#include "ui/Main.h"

#include "accounting/Contabilita.h"
#include "accounting/PrimaNota.h"
#include "store/Dataset.h"
#include "store/Money.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ui {

namespace {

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
    connect(causale_, qOverload<int>(&QComboBox::activated), this, [this] { scegliCausale(); });
    auto* registro = new QLineEdit(this);
    registro->setObjectName(QStringLiteral("edtRegIva"));
    registro->setReadOnly(true);
    testa_->testo(registro, QStringLiteral("REG_IVA"));
    protocollo_ = testa_->testo(new QLineEdit(this), QStringLiteral("NUM_PROT"));
    protocollo_->setObjectName(QStringLiteral("edtNumProt"));
    protocollo_->setEnabled(false);
    forzatura_ = new QCheckBox(QStringLiteral("Abilita forzatura protocollo"), this);
    forzatura_->setObjectName(QStringLiteral("chkForzatura"));
    connect(forzatura_, &QCheckBox::toggled, protocollo_, &QWidget::setEnabled);
    auto* numDoc = testa_->testo(new QLineEdit(this), QStringLiteral("NUM_DOC"));
    numDoc->setObjectName(QStringLiteral("edtNumDoc"));
    auto* dataDoc = testa_->data(new EditorData(this, true), QStringLiteral("DATA_DOC"));
    dataDoc->setObjectName(QStringLiteral("edtDataDoc"));
    auto* descrizione = testa_->testo(new QLineEdit(this), QStringLiteral("DES_OPER"));
    descrizione->setObjectName(QStringLiteral("edtDesOper"));
    conto_ = partita_->testo(campoConto(this, "edtConto"), QStringLiteral("NUM_CONTO"));
    conto_->installEventFilter(this);
    descrizioneConto_ = new QLabel(this);
    descrizioneConto_->setObjectName(QStringLiteral("lblConto"));

    store::Dataset& b = primaNota_.tabMovrig();
    for (const char* nascosto : {"ID", "RIGA", "MGEN_ID", "IVA", "SOSPENS", "COD_SOSP", "IMP_INDET", "IMPORTO_VAL"})
        b.field(QLatin1String(nascosto)).setVisible(false);
    const std::pair<const char*, const char*> etichette[] = {
        {"NUM_CONTO", "Conto"},    {"NUM_CONTO_DESC", "Descrizione conto"}, {"DES_OPER", "Descrizione"},
        {"D_A", "D/A"},            {"COD_IVA", "IVA"},                      {"IMPORTO", "Imponibile"},
        {"IMPOSTA", "Imposta"},    {"INDETRAIB", "% Ind."},                 {"TOTALE", "Totale"}};
    for (auto [campo, etichetta] : etichette)
        b.field(QLatin1String(campo)).setDisplayLabel(QString::fromUtf8(etichetta));
    righe_ = new GrigliaDataset(b, this, "grMovrig");
    righe_->installEventFilter(this);

    totImponibile_ = etichettaTotale(this, "lblTotImponibile");
    totImposta_ = etichettaTotale(this, "lblTotImposta");
    totDocumento_ = etichettaTotale(this, "lblTotDocumento");
    qTotDARE_ = etichettaTotale(this, "qTotDARE");
    qTotAVERE_ = etichettaTotale(this, "qTotAVERE");
    qSaldo_ = etichettaTotale(this, "qSaldo");

    auto* testa = new QGridLayout;
    int r = 0;
    auto riga = [&](const char* etichetta, QWidget* w, const char* etichetta2 = nullptr, QWidget* w2 = nullptr) {
        testa->addWidget(new QLabel(QString::fromUtf8(etichetta), this), r, 0);
        testa->addWidget(w, r, 1);
        if (w2) {
            testa->addWidget(new QLabel(QString::fromUtf8(etichetta2), this), r, 2);
            testa->addWidget(w2, r, 3);
        }
        ++r;
    };
    riga("Nr. registrazione", numero, "Data registrazione", data);
    riga("Causale", causale_, "Registro IVA", registro);
    riga("Protocollo", protocollo_, "", forzatura_);
    riga("Nr. documento", numDoc, "Data documento", dataDoc);
    riga("Descrizione", descrizione);
    riga("Cliente/Fornitore", conto_, "", descrizioneConto_);

    auto* totali = new QHBoxLayout;
    totali->addWidget(new QLabel(QStringLiteral("Totali colonna"), this));
    totali->addWidget(totImponibile_);
    totali->addWidget(totImposta_);
    totali->addWidget(new QLabel(QStringLiteral("Totale documento"), this));
    totali->addWidget(totDocumento_);
    totali->addStretch();
    totali->addWidget(new QLabel(QStringLiteral("Dare"), this));
    totali->addWidget(qTotDARE_);
    totali->addWidget(new QLabel(QStringLiteral("Avere"), this));
    totali->addWidget(qTotAVERE_);
    totali->addWidget(new QLabel(QStringLiteral("Saldo"), this));
    totali->addWidget(qSaldo_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(testa);
    layout->addWidget(righe_, 1);
    layout->addLayout(totali);

    for (store::Dataset* d : {&g, &b, &primaNota_.tabMovrigA(), &primaNota_.tabMovrigC()}) {
        connect(d, &store::Dataset::rowChanged, this, [this] {
            store::Dataset& a = primaNota_.tabMovrigA();
            descrizioneConto_->setText(a.isEmpty() ? QString() : a.field(QStringLiteral("NUM_CONTO_DESC")).asString());
            aggiornaTotali();
        });
        connect(d, &store::Dataset::rowsReset, this, [this] { mostra(); });
        connect(d, &store::Dataset::currentRowChanged, this, [this] { mostra(); });
    }
    cambiaVista = [] {
        if (frmMain())
            frmMain()->apriFinestra(QStringLiteral("frmMovgenG"));
    };
    caricaCausali();
    mostra();
}

TfrmMovgen::~TfrmMovgen() { primaNota_.setVista(nullptr); }

store::Dataset* TfrmMovgen::datasetPrincipale() const { return &primaNota_.tabMovgen(); }

void TfrmMovgen::attivata()
{
    caricaCausali();
    mostra();
}

void TfrmMovgen::caricaCausali()
{
    accounting::Contabilita* c = accounting::contabilita();
    if (!c || !c->qCausali().isOpen())
        return;
    const QString corrente = causale_->currentData().toString();
    causale_->clear();
    causale_->addItem(QString(), QString());
    store::Dataset& q = c->qCausali();
    for (int i = 0; i < q.recordCount(); ++i) {
        const QString codice = q.valueAt(i, q.field(QStringLiteral("CODICE")).index()).toString();
        const QString desc = q.valueAt(i, q.field(QStringLiteral("DESC")).index()).toString();
        causale_->addItem(codice + QStringLiteral(" - ") + desc, codice);
    }
    causale_->setCurrentIndex(std::max(0, causale_->findData(corrente)));
}

void TfrmMovgen::scegliCausale()
{
    const QString codice = causale_->currentData().toString();
    esegui([&] { primaNota_.ImpostaCausale(codice); });
    mostra();
}

void TfrmMovgen::mostra()
{
    testa_->mostra();
    partita_->mostra();
    store::Dataset& g = primaNota_.tabMovgen();
    const bool vuota = g.isEmpty();
    const QString codice = vuota ? QString() : g.field(QStringLiteral("CAUSALE")).asString();
    causale_->setCurrentIndex(std::max(0, causale_->findData(codice)));
    causale_->setEnabled(!vuota && !g.field(QStringLiteral("CAUSALE")).readOnly());
    store::Dataset& a = primaNota_.tabMovrigA();
    descrizioneConto_->setText(a.isEmpty() ? QString() : a.field(QStringLiteral("NUM_CONTO_DESC")).asString());
    // receipts type the gross amount; the other entries do not
    const auto tipo = vuota ? std::nullopt : primaNota_.tipoMovimento();
    primaNota_.tabMovrig().field(QStringLiteral("TOTALE")).setVisible(tipo == accounting::TipoCausale::Corrispettivi);
    conto_->setEnabled(tipo && *tipo != accounting::TipoCausale::Semplice);
    aggiornaTotali();
}

void TfrmMovgen::aggiornaTotali()
{
    store::Dataset& b = primaNota_.tabMovrig();
    store::Money imponibile, imposta;
    const int ci = b.field(QStringLiteral("IMPORTO")).index(), cv = b.field(QStringLiteral("IMPOSTA")).index();
    for (int i = 0; i < b.recordCount(); ++i) {
        imponibile += b.valueAt(i, ci).toMoney();
        imposta += b.valueAt(i, cv).toMoney();
    }
    totImponibile_->setText(imponibile.toItalian());
    totImposta_->setText(imposta.toItalian());
    store::Dataset& a = primaNota_.tabMovrigA();
    totDocumento_->setText(a.isEmpty() ? store::Money().toItalian()
                                       : a.field(QStringLiteral("IMPORTO")).asMoney().toItalian());
    const int64_t id = primaNota_.tabMovgen().isEmpty()
                           ? 0
                           : primaNota_.tabMovgen().field(QStringLiteral("ID")).asInteger();
    const auto [dare, avere] = primaNota_.DaiDareAvere(id);
    qTotDARE_->setText(dare.toItalian());
    qTotAVERE_->setText(avere.toItalian());
    qSaldo_->setText((dare - avere).toItalian());
}

void TfrmMovgen::fuoco(const QString& dataset, const QString& campo)
{
    if (dataset == QLatin1String("tabMovrig")) {
        const int c = righe_->colonna(campo);
        righe_->setFocus();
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
    for (auto [nome, editore] : editori)
        if (campo == QLatin1String(nome))
            if (auto* w = findChild<QWidget*>(QLatin1String(editore)); w && w->isEnabled())
                w->setFocus();
}

void TfrmMovgen::nuovaRegistrazione() { findChild<QWidget*>(QStringLiteral("edtDataReg"))->setFocus(); }

void TfrmMovgen::protocolloDefinitivo()
{
    forzatura_->setChecked(false);
    protocollo_->setEnabled(false);
}

void TfrmMovgen::RegistrazioneDaAprire(int64_t id)
{
    esegui([&] { primaNota_.LocateMovgen(id); });
    mostra();
}

bool TfrmMovgen::tasto(QKeyEvent* event, QWidget* ricevente)
{
    return TfrmMDIChild::tasto(event, ricevente);
}

// The party row is made when its field is entered; in the rows grid Enter
// goes to the next cell and past the last cell of the last row appends one.
bool TfrmMovgen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == conto_ && event->type() == QEvent::FocusIn && !primaNota_.tabMovgen().isEmpty())
        esegui([&] { primaNota_.ApriRigaA(); });
    if (watched == righe_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // a cell being edited has the keys itself
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            const QModelIndex i = righe_->currentIndex();
            if (!i.isValid()) {
                esegui([&] { righe_->nuovaRiga(); });
                return true;
            }
            int c = i.column() + 1;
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
    return TfrmMDIChild::eventFilter(watched, event);
}

}  // namespace ui
