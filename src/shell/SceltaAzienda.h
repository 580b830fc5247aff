#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace shell {

// What the company list answered.
struct AziendaScelta {
    enum Pulsante { Annulla, OK, Scelta } pulsante = Annulla;
    QString codice;
};

// What the main window shows of the working context and the windows the
// company steps open; the main window fills these in.
struct VistaAzienda {
    std::function<void(bool)> abilitaMenuAzienda;
    std::function<void(const QString& ragione)> mostraAzienda;      // status panel 0
    std::function<void(QDate dataLavoro)> mostraDataLavoro;         // status panel 2
    std::function<void()> aggiornaTitolo;                           // caption
    // The list of the operator's companies, positioned on `corrente`.
    std::function<AziendaScelta(const QString& corrente)> listaAziende;
    // The company data window on the current AZIENDE row.
    std::function<void()> apriDatiAzienda;
};
VistaAzienda& vistaAzienda();

// The companies the operator may choose, ordered by name: code and name.
struct VoceAzienda {
    QString codice;
    QString ragione;
};
std::vector<VoceAzienda> aziendeDellOperatore(const QString& utente, const QString& descrizione = {});

// The operator's last company becomes current and its database opens; a
// missing company, or one the operator may no longer open, leads to the
// company choice.
void AggiornaAzienda();
// The company choice ("Scelta &azienda").
void SceltaAziendaExecute();
// Publishes the working date and opens the year database of its year.
void AggiornaDataLavoro();
// The caption of the main window.
QString titoloFinestra();

}  // namespace shell
