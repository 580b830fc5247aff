#pragma once

#include "accounting/DatasetCollegato.h"
#include "parties/Ruolo.h"

#include <QObject>
#include <functional>
#include <memory>

namespace store {
class Field;
class TdmAnno;
class TdmAzienda;
}  // namespace store

namespace parties {

// The customer and supplier register of the year module (ANAGRAFICA) with
// its rules, attached when the program starts and taken away when this
// object goes, before the modules do. Also the lists of customers,
// suppliers and counterparts (LISTA_CLIFOR) that documents read, opened on
// demand and re-read whenever the register changes.
class Anagrafica {
public:
    // What the register shows ("Visualizza").
    enum class Vista { ClientiFornitori, Clienti, Fornitori };

    Anagrafica(store::TdmAzienda& azienda, store::TdmAnno& anno);
    ~Anagrafica();
    Anagrafica(const Anagrafica&) = delete;
    Anagrafica& operator=(const Anagrafica&) = delete;

    store::Dataset& tabAnagraf() const { return *tabAnagraf_; }
    store::Dataset& qClienti() const { return *qClienti_; }
    store::Dataset& qFornitori() const { return *qFornitori_; }
    store::Dataset& qCliFor() const { return *qCliFor_; }

    // The ledger of the role (AZIENDE_DATI.M_CLI / M_FOR of the company);
    // "CL" and "FO" until the program says otherwise.
    std::function<QString(Ruolo)> mastro;
    // Called after every move to another row (the window enables its tabs).
    std::function<void()> rigaCambiata;
    // Called after every post and delete (the window re-reads its count).
    std::function<void()> registroCambiato;

    // Re-reads the register with the chosen selection.
    void Visualizza(Vista vista);
    Vista vista() const { return vista_; }
    // "Totale presenti in anagrafica" of the current selection.
    int64_t Totale() const;

    // Appends a party of the role and type (two characters) with the next
    // free code; false when changes are pending (after CanClose's message).
    bool InserisciNuovo(Ruolo ruolo, const QString& tipo);
    // Gives the current row the other role: a code of the other role's
    // ledger with the type of the code it has (".IT." when none). False,
    // after a message, when the row already has that code.
    bool AggiungiRuolo(Ruolo ruolo);
    // Takes the role away (empties its code); false, after a message, when
    // documents use the code.
    bool TogliRuolo(Ruolo ruolo);
    // A new type for the role's code: a new row draws a new code, a saved
    // row keeps its progressive. False, after a message, when documents use
    // the code.
    bool CambiaTipo(Ruolo ruolo, const QString& tipo);

    // The name of the current party's agent (AGENTI of the company).
    QString NomeAgente() const;
    // Re-reads the chart datasets now when a post or delete asked for it.
    // Posts and deletes ask; the re-read itself runs once control returns
    // to the event loop, so a batch of posts reads the chart once.
    void RileggiPianoConti();

    // Makes the party with the role's `codice` current (other windows show
    // a party this way), leaving a selection that does not show the role.
    // False when there is no such party.
    bool MostraParte(Ruolo ruolo, const QString& codice);
    // A new party opened from a lookup list: its code of the role is drawn
    // at once, as by AggiungiRuolo.
    void NuovaDaLista(Ruolo ruolo);

    // The dataset handlers, public for the window and the tests.
    void tabAnagrafNewRecord();
    void tabAnagrafBeforePost();
    void tabAnagrafAfterPost();
    void tabAnagrafBeforeDelete();
    void tabAnagrafAfterDelete();
    void tabAnagrafAfterScroll();
    void tabAnagrafP_IVAValidate(store::Field& campo);
    void tabAnagrafC_FISCValidate(store::Field& campo);
    void tabAnagrafCOD_CLI_FORChange(store::Field& campo, bool cancellazione);
    void tabAnagrafCOD_CLIValidate(store::Field& campo);
    void tabAnagrafCOD_FORValidate(store::Field& campo);
    void tabAnagrafC_PAR_VENChange(store::Field& campo);
    void tabAnagrafC_PAR_ACQChange(store::Field& campo);

private:
    void codiceValidate(store::Field& campo, Ruolo ruolo);
    bool completaCodice(store::Field& campo);
    void controllaPartitaIva(const QString& valore);
    void controllaDuplicato(store::Field& campo, const QString& frase);
    void controllaMastri(Ruolo ruolo);
    void rileggi();
    int64_t conta(store::Transaction& tr, const QString& sql, const QString& codice) const;
    // True when no document uses `codice`; otherwise says so.
    bool senzaDocumenti(const QString& codice) const;
    QString codice(Ruolo ruolo) const;
    void inModifica();

    store::TdmAzienda& azienda_;
    store::TdmAnno& anno_;
    Vista vista_ = Vista::ClientiFornitori;
    bool pianoDaRileggere_ = false;
    std::unique_ptr<QObject> contesto_;  // ends the pending re-read with this object
    accounting::DatasetCollegato tabAnagraf_, qClienti_, qFornitori_, qCliFor_;
};

// The attached register, when the program has one.
Anagrafica* anagrafica();

}  // namespace parties
