/*
 * Builds the window that deletes entries by causale. Two combo boxes list the causali of the logic
 * object and are kept on the same row. Two date editors give the period, and the button passes
 * that period to accounting::CancCausale::Cancella through esegui. The logic object is created
 * first and owned by the window: its dal and al seed the editors, and cancella copies the editors'
 * dates back before deleting. The chosen causale is written into the logic object as soon as
 * either list changes.
 */
#include "ui/CancCausale.h"
#include "ui/Azione.h"
#include "ui/EditorData.h"

#include "accounting/CancCausale.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ui {

TfrmCancCausale::TfrmCancCausale(QWidget* parent)
    : TfrmMDIChild(parent), logica_(std::make_unique<accounting::CancCausale>())
{
    setObjectName(QStringLiteral("frmCancCausale"));
    setWindowTitle(QStringLiteral("Cancellazione X Causale"));
    codice_ = new QComboBox(this);
    codice_->setObjectName(QStringLiteral("cbCodice"));
    descrizione_ = new QComboBox(this);
    descrizione_->setObjectName(QStringLiteral("cbDescrizione"));
    descrizione_->setMinimumContentsLength(30);
    // Both lists start with an empty entry, so index 0 means no causale and index i greater than 0
    // is causali()[i-1]; scegli relies on this offset.
    for (QComboBox* c : {codice_, descrizione_})
        c->addItem(QString());
    // Each causale's code and description go in at the same index in both lists, which is what
    // lets scegli copy one list's index into the other.
    for (const auto& v : logica_->causali()) {
        codice_->addItem(v.codice);
        descrizione_->addItem(v.descrizione);
    }
    // Both lists go to the same slot; the new index is all it needs.
    connect(codice_, &QComboBox::currentIndexChanged, this, &TfrmCancCausale::scegli);
    connect(descrizione_, &QComboBox::currentIndexChanged, this, &TfrmCancCausale::scegli);

    dal_ = new EditorData(this);
    dal_->setObjectName(QStringLiteral("edDal"));
    dal_->setDate(logica_->dal);
    al_ = new EditorData(this);
    al_->setObjectName(QStringLiteral("edAl"));
    al_->setDate(logica_->al);
    auto* cancella = new QPushButton(QStringLiteral("Canc&ella"), this);
    cancella->setObjectName(QStringLiteral("btnCancella"));
    cancella->setAutoDefault(false);
    connect(cancella, &QPushButton::clicked, this, &TfrmCancCausale::cancella);

    auto* box = new QGroupBox(QStringLiteral(" Cancellazione per causale "), this);
    auto* form = new QFormLayout(box);
    auto* causale = new QHBoxLayout;
    causale->addWidget(codice_);
    causale->addWidget(descrizione_, 1);
    form->addRow(QStringLiteral("C&odice causale"), causale);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(dal_);
    periodo->addWidget(new QLabel(QStringLiteral("A&l"), box));
    periodo->addWidget(al_);
    periodo->addStretch();
    form->addRow(QStringLiteral("&Dal"), periodo);
    auto* nota = new QLabel(QStringLiteral("Non è consentita la cancellazione di movimenti relativi a registrazioni IVA!"), box);
    nota->setObjectName(QStringLiteral("lblNota"));
    form->addRow(nota);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(cancella);
    comandi->addStretch();
    form->addRow(comandi);
    // labelForField returns the label made by addRow, so its mnemonic (Alt+O, Alt+D) moves the
    // focus to the first editor of the row.
    if (auto* l = qobject_cast<QLabel*>(form->labelForField(causale)))
        l->setBuddy(codice_);
    if (auto* l = qobject_cast<QLabel*>(form->labelForField(periodo)))
        l->setBuddy(dal_);
    // The "A&l" label is not a form label, so it is found by its text among the box's labels; the
    // comparison must change together with that label's text.
    for (QLabel* l : box->findChildren<QLabel*>())
        if (l->text() == QLatin1String("A&l"))
            l->setBuddy(al_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addStretch();
    // Tab goes code, description, from, to, button, whatever order the widgets were created in.
    setTabOrder(codice_, descrizione_);
    setTabOrder(descrizione_, dal_);
    setTabOrder(dal_, al_);
    setTabOrder(al_, cancella);
}

TfrmCancCausale::~TfrmCancCausale() = default;

void TfrmCancCausale::scegli(int indice)
{
    // Blocking both lists stops setCurrentIndex from emitting currentIndexChanged back into
    // scegli.
    const QSignalBlocker a(codice_);
    const QSignalBlocker b(descrizione_);
    codice_->setCurrentIndex(indice);
    descrizione_->setCurrentIndex(indice);
    // Example: choosing the second causale gives indice 2, so causali()[1].codice is stored; the
    // empty entry (0) or no selection (-1) clears the causale.
    logica_->causale = indice > 0 ? logica_->causali()[size_t(indice - 1)].codice : QString();
}

void TfrmCancCausale::cancella()
{
    // what is still being typed into a date counts
    if (!dal_->conferma() || !al_->conferma())
        return;
    // The dates are copied only after both editors have accepted their text; a refusal has already
    // shown its message and leaves the period as it was.
    logica_->dal = dal_->date();
    logica_->al = al_->date();
    esegui([&] { logica_->Cancella(); });
}

}  // namespace ui
