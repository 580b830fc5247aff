/*
 * Implements the company list on top of TfrmMDIList. The list calls aziende with the search text
 * to get its rows. "OK" (through conferma) and "Scelta" both close the list through chiudi, which
 * records the pressed button and the code of the current row. ListaGenerica shows the list modally
 * and hands back that record.
 */
#include "ui/ListaAziende.h"

#include "store/WorkingContext.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>

namespace ui {

namespace {

// The operator's companies whose name starts with the search text. Names are
// kept as typed, so the comparison ignores case.
std::vector<TfrmMDIList::Riga> aziende(const QString& testo)
{
    std::vector<TfrmMDIList::Riga> out;
    for (const shell::VoceAzienda& v : shell::aziendeDellOperatore(store::contesto().UtenteCorrente))
        if (v.ragione.startsWith(testo, Qt::CaseInsensitive))
            out.push_back({v.codice, v.ragione});
    return out;
}

}  // namespace

TfrmListaAziende::TfrmListaAziende(const QString& corrente, QWidget* parent) : TfrmMDIList(aziende, parent)
{
    setObjectName(QStringLiteral("frmListaAziende"));
    setWindowTitle(QStringLiteral("Elenco aziende"));
    auto* sceltaButton = new QPushButton(QStringLiteral("Scelta"), this);
    sceltaButton->setObjectName(QStringLiteral("btnScelta"));
    sceltaButton->setAutoDefault(false);
    // between "OK" and "Annulla"
    rigaPulsanti()->insertWidget(rigaPulsanti()->indexOf(pulsanteOK()) + 1, sceltaButton);
    connect(sceltaButton, &QPushButton::clicked, this, [this] { chiudi(shell::AziendaScelta::Scelta); });
    // Ctrl with either Enter key clicks "Scelta", so it takes the same path as the button.
    for (const QKeySequence& tasto : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* scorciatoia = new QShortcut(tasto, this);
        connect(scorciatoia, &QShortcut::activated, sceltaButton, &QPushButton::click);
    }
    posiziona(corrente);
}

void TfrmListaAziende::conferma() { chiudi(shell::AziendaScelta::OK); }

void TfrmListaAziende::chiudi(shell::AziendaScelta::Pulsante pulsante)
{
    const auto riga = rigaCorrente();
    // With no current row, nothing is recorded and the window stays open.
    if (!riga)
        return;
    scelta_ = {pulsante, riga->codice};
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
