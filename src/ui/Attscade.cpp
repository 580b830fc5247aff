/*
 * Edits one instalment of a customer or supplier schedule through editors bound to the schedule's
 * dataset by a LegameDati, which writes them back and calls aggiornaPulsante whenever it shows the
 * row. The constructor reads the description lists before building the three groups, because the
 * combo boxes take their entries from them. The party code passes through completaCodiceParte on
 * its way to the column. F3 and the list button pick the code from a lookup. Crea nuova scadenza
 * splits the instalment through the schedule, and the editors are shown again afterwards.
 */
#include "ui/Attscade.h"
#include "ui/VirgolaDecimale.h"
#include "ui/Azione.h"
#include "ui/CampiDati.h"
#include "ui/EditorData.h"

#include "parties/CodiceParte.h"
#include "schedules/Scadenziario.h"
#include "schedules/TipoScadenze.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Lookup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

namespace ui {

namespace {

// The code as the mask shows it, completed (a short all-digit last group
// padded to six digits); the empty mask empties the column.
void scriviCodice(store::Field& f, const QString& testo)
{
    // There are three outcomes: an empty mask clears the column, an invalid code is refused with a
    // message, and a valid one is written in its completed form.
    const parties::CodiceParte c = parties::completaCodiceParte(testo);
    switch (c.esito) {
    case parties::CodiceParte::Vuoto:
        f.clear();
        break;
    case parties::CodiceParte::NonValido:
        store::refuse(QStringLiteral("Inserire un codice valido per continuare!"));
    case parties::CodiceParte::Valido:
        f.setText(c.codice);
        break;
    }
}

// Lays the widgets side by side, aligned left: the trailing stretch takes the spare width.
QHBoxLayout* riga(std::initializer_list<QWidget*> widgets)
{
    auto* r = new QHBoxLayout;
    for (QWidget* w : widgets)
        r->addWidget(w);
    r->addStretch();
    return r;
}

}  // namespace

TfrmAttscade::TfrmAttscade(schedules::Scadenziario& scadenze, QWidget* parent)
    : TfrmMDIChild(parent), scadenze_(scadenze), tipo_(scadenze.tipo())
{
    // The object name matches the name this window is registered under for its side, customers or
    // suppliers.
    setObjectName(tipo_.clienti ? QStringLiteral("frmAttscade") : QStringLiteral("frmPasscade"));
    setWindowTitle(tipo_.clienti ? QStringLiteral("Scadenza cliente") : QStringLiteral("Scadenza fornitore"));
    // Read before the groups are built, since elenco fills its combo boxes from these lists.
    descrizioni_.leggi();
    store::Dataset& d = scadenze_.dataset();
    legame_ = new LegameDati(d, this);
    setDatasetPrincipale(&d);

    auto* box = new QGroupBox(tipo_.gruppoDettaglio, this);
    auto* dentro = new QVBoxLayout(box);
    dentro->addWidget(gruppoFattura());
    dentro->addWidget(gruppoScadenza());
    dentro->addWidget(gruppoEffetto());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addStretch();

    // Each time the row is shown, the button is enabled or disabled for that row.
    legame_->mostrato = [this] { aggiornaPulsante(); };
    legame_->mostra();
    // a new instalment starts from its party
    connect(&d, &store::Dataset::stateChanged, this, [this, &d] {
        // Only a fresh insert with nothing typed yet, and only while the window is visible, takes
        // the focus.
        if (d.state() == store::DatasetState::Insert && !d.modified() && isVisible())
            codice_->setFocus();
    });
}

QLineEdit* TfrmAttscade::testo(const char* campo, QWidget* parent, bool importo)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("ed") + QLatin1String(campo));
    legame_->testo(e, QLatin1String(campo));
    // Amounts get the decimal comma, right alignment and room for 14 characters.
    if (importo) {
        virgolaDecimale(e);
        e->setAlignment(Qt::AlignRight);
        larghezzaPerTesto(e, 14);
    }
    return e;
}

QComboBox* TfrmAttscade::elenco(const char* campo, QWidget* parent, const std::vector<shell::Voce>& voci)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("cb") + QLatin1String(campo));
    return legame_->elenco(c, QLatin1String(campo), voci, true);
}

QWidget* TfrmAttscade::gruppoFattura()
{
    auto* g = new QGroupBox(QStringLiteral(" Dati della fattura "), this);
    auto* form = new QFormLayout(g);
    codice_ = new QLineEdit(g);
    codice_->setObjectName(QStringLiteral("edCODICE"));
    // upper case; every position optional so that the field can always be
    // left, and the completion rules apply to what was typed
    codice_->setInputMask(QStringLiteral(">nn.nn.nnnnnn; "));
    // Typed text reaches the column through scriviCodice instead of being written as it stands.
    legame_->testo(codice_, QStringLiteral("CODICE"), scriviCodice);
    auto* lista = new QToolButton(g);
    lista->setText(QStringLiteral("..."));
    lista->setObjectName(QStringLiteral("btnListaParti"));
    lista->setToolTip(QStringLiteral("Elenco [F3]"));
    // Clicking the button does not take the focus away from the editor being typed in.
    lista->setFocusPolicy(Qt::NoFocus);
    connect(lista, &QToolButton::clicked, this, [this] { esegui([this] { ListaParti(); }); });
    nome_ = testo("CODICE_DESC", g);
    larghezzaPerTesto(nome_, 40);
    form->addRow(tipo_.parte, riga({codice_, lista, nome_}));
    form->addRow(QStringLiteral("Numero e data fattura"),
                 riga({testo("NUM_FATT", g), legame_->data(new EditorData(g), QStringLiteral("DATA_FATT"))}));
    form->addRow(QStringLiteral("Totale fattura"), riga({testo("IMP_FATT", g, true)}));
    return g;
}

QWidget* TfrmAttscade::gruppoScadenza()
{
    auto* g = new QGroupBox(QStringLiteral(" Dati della scadenza "), this);
    auto* form = new QFormLayout(g);
    // Each date editor is named ed plus its column, as testo names its editors; the read-only loop
    // below finds editors by these names, so they must stay in that form.
    auto data = [this, g](const char* campo) {
        auto* e = new EditorData(g);
        e->setObjectName(QStringLiteral("ed") + QLatin1String(campo));
        return legame_->data(e, QLatin1String(campo));
    };
    form->addRow(tipo_.dataPagDettaglio, riga({data("DATA_PAG")}));
    form->addRow(QStringLiteral("Importo e data scadenza"), riga({testo("IMP_SCAD", g, true), data("DATA_SCAD")}));
    form->addRow(tipo_.accontiDettaglio, riga({testo("ACCONTI", g, true), testo("ACCONTI_CONT", g, true)}));
    QLineEdit* rata = testo("RATA", g);
    QLineEdit* rate = testo("RATE", g);
    for (QLineEdit* e : {rata, rate}) {
        larghezzaPerTesto(e, 5);
        e->setAlignment(Qt::AlignRight);
    }
    form->addRow(QStringLiteral("Numero rata di rate"), riga({rata, rate}));
    form->addRow(tipo_.statoDettaglio, riga({elenco("STATUS", g, descrizioni_.stati)}));
    creaNuova_ = new QPushButton(QStringLiteral("Crea nuova scadenza"), g);
    creaNuova_->setObjectName(QStringLiteral("btnCreaNuovaScadenza"));
    creaNuova_->setToolTip(QStringLiteral(
        "Chiude la scadenza attuale con l'acconto inserito e crea una nuova scadenza con la differenza"));
    creaNuova_->setAutoDefault(false);
    connect(creaNuova_, &QPushButton::clicked, this, [this] { esegui([this] { CreaNuovaScadenza(); }); });
    form->addRow(tipo_.diffDettaglio, riga({testo("DIFF", g, true), testo("DIFF_CONT", g, true), creaNuova_}));
    // written by the journal's collections, or computed
    for (const char* solaLettura : {"edACCONTI_CONT", "edDIFF", "edDIFF_CONT"})
        g->findChild<QLineEdit*>(QLatin1String(solaLettura))->setReadOnly(true);
    return g;
}

QWidget* TfrmAttscade::gruppoEffetto()
{
    auto* g = new QGroupBox(QStringLiteral(" Dati dell'effetto "), this);
    auto* form = new QFormLayout(g);
    auto* emissione = new EditorData(g);
    emissione->setObjectName(QStringLiteral("edDATA_EMISS"));
    form->addRow(QStringLiteral("Data emissione"), riga({legame_->data(emissione, QStringLiteral("DATA_EMISS"))}));
    form->addRow(QStringLiteral("Tipo effetto"), riga({elenco("TIPO_EFF", g, descrizioni_.tipiEffetto)}));
    // Only a schedule with conFattura shows the bill state.
    if (tipo_.conFattura)
        form->addRow(QStringLiteral("Stato effetto"), riga({elenco("STATO_EFF", g, descrizioni_.statiEffetto)}));
    return g;
}

void TfrmAttscade::aggiornaPulsante() { creaNuova_->setEnabled(scadenze_.PuoCreareNuovaScadenza()); }

void TfrmAttscade::attivata()
{
    legame_->mostra();
}

bool TfrmAttscade::tasto(QKeyEvent* event, QWidget* ricevente)
{
    // Only a plain F3 does this, and only on the code or name editor; every other key goes to the
    // base window.
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier && (ricevente == codice_ || ricevente == nome_)) {
        esegui([this] { ListaParti(); });
        return true;
    }
    return TfrmMDIChild::tasto(event, ricevente);
}

void TfrmAttscade::ListaParti()
{
    // A pending edit that cannot be confirmed stops the list from opening.
    if (!ConfermaEditor())
        return;
    // the name's lookup writes the chosen code and name
    store::Field& f = scadenze_.dataset().field(QStringLiteral("CODICE_DESC"));
    // The list is filtered to the schedule's parties, and the editors are redrawn only when a
    // choice was made.
    if (store::ListaDB(f, false, {tipo_.filtroParte, {}}))
        legame_->mostra();
}

void TfrmAttscade::CreaNuovaScadenza()
{
    // Checked again here because the method is public and can be called without going through the
    // button.
    if (!ConfermaEditor() || !scadenze_.PuoCreareNuovaScadenza())
        return;
    scadenze_.CreaNuovaScadenza();
    // Redraws the editors, which also refreshes the button through mostrato.
    legame_->mostra();
}

}  // namespace ui
