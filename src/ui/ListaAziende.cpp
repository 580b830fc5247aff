#include "ui/ListaAziende.h"

#include "store/WorkingContext.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ui {

TfrmListaAziende::TfrmListaAziende(const QString& corrente, QWidget* parent)
    : QDialog(parent), aziende_(shell::aziendeDellOperatore(store::contesto().UtenteCorrente))
{
    setObjectName(QStringLiteral("frmListaAziende"));
    setWindowTitle(QStringLiteral("Elenco aziende"));
    setModal(true);

    lista_ = new QTableWidget(int(aziende_.size()), 2, this);
    lista_->setObjectName(QStringLiteral("lvAziende"));
    lista_->setHorizontalHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Descrizione")});
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->verticalHeader()->hide();
    lista_->horizontalHeader()->setStretchLastSection(true);
    int riga = aziende_.empty() ? -1 : 0;
    for (int r = 0; r < int(aziende_.size()); ++r) {
        lista_->setItem(r, 0, new QTableWidgetItem(aziende_[size_t(r)].codice));
        lista_->setItem(r, 1, new QTableWidgetItem(aziende_[size_t(r)].ragione));
        if (aziende_[size_t(r)].codice == corrente)
            riga = r;
    }
    if (riga >= 0)
        lista_->setCurrentCell(riga, 0);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* sceltaButton = new QPushButton(QStringLiteral("Scelta"), this);
    sceltaButton->setObjectName(QStringLiteral("btnScelta"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("btnAnnulla"));
    connect(ok, &QPushButton::clicked, this, [this] { chiudi(shell::AziendaScelta::OK); });
    connect(sceltaButton, &QPushButton::clicked, this, [this] { chiudi(shell::AziendaScelta::Scelta); });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    for (const QKeySequence& tasto : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* scorciatoia = new QShortcut(tasto, this);
        connect(scorciatoia, &QShortcut::activated, sceltaButton, &QPushButton::click);
    }

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    for (QPushButton* b : {ok, sceltaButton, annulla})
        pulsanti->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lista_, 1);
    layout->addLayout(pulsanti);
    resize(520, 360);
    lista_->setFocus();
}

void TfrmListaAziende::chiudi(shell::AziendaScelta::Pulsante pulsante)
{
    const int riga = lista_->currentRow();
    if (riga < 0 || riga >= int(aziende_.size()))
        return;
    scelta_ = {pulsante, aziende_[size_t(riga)].codice};
    accept();
}

shell::AziendaScelta TfrmListaAziende::ListaGenerica(QWidget* parent, const QString& corrente)
{
    TfrmListaAziende lista(corrente, parent);
    if (lista.exec() != QDialog::Accepted)
        return {};
    return lista.scelta();
}

}  // namespace ui
