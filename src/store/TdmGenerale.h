#pragma once

#include "store/DataModule.h"

#include <functional>
#include <optional>

namespace store {

class Dataset;

// The general module: "generale.fdb" with operators, companies, settings,
// value lists and printers. Its second transaction holds the operators.
// The one Italian line that follows "ATTENZIONE! Errore nell'apertura del
// database principale!": what is wrong with the databases of `dbPath`, from
// the folder and the engine's text (missing or unwritable folder, server not
// answering, file damaged, database held by another program).
QString causaErroreApertura(const QString& dbPath, const QString& engine);

class TdmGenerale : public DataModule {
public:
    TdmGenerale();
    ~TdmGenerale() override;

    Transaction& operatori() { return secondaria(); }
    QString connectionName() const;
    // Opens (and on a new installation first creates) the general database.
    void OpenDatabase();

    // Operators and the companies each may open, on the operators
    // transaction. Every post and delete is committed at once, so these
    // rows never wait for Save or Cancel.
    Dataset& tabUtenti;
    Dataset& tabAccessi;  // detail of tabUtenti by UTENTE

    // Makes the operator of the working context the current UTENTI row;
    // false, after a message, when there is no such operator.
    bool LocateUtente();

    // Companies, their settings, value lists, state lists and printers, on
    // the main transaction: their changes wait for Save.
    Dataset& tabAziende;
    Dataset& tabAzDati;        // detail of tabAziende: the company's settings
    Dataset& tabTipiDominio;
    Dataset& tabDomini;        // detail of tabTipiDominio
    Dataset& tabStati;
    Dataset& tabStampanti;     // detail of tabUtenti: the operator's printers

    // Makes the company of the working context the current AZIENDE row;
    // false, after a message, when there is no such company.
    bool LocateAzienda();
    // DESC_IT of a value-list entry; empty when the list does not hold it.
    QString DescrizioneDominio(const QString& dominio, const QString& valore);

    struct Stampante {
        QString stampante;  // empty: the default printer
        int copie = 0;
    };
    // Printer and copies of a print for the logged operator; nothing when
    // the operator cannot be found.
    std::optional<Stampante> RicercaStampante(const QString& stampa, int copie);

    // Set while the company data window is open: posting a new company then
    // gives the operator access to it and creates its files.
    bool finestraAziendaAperta = false;
    // Called when a new company row starts (the window shows its first tab).
    std::function<void()> nuovaAziendaIniziata;
    // Called when the current company changes (the window re-evaluates its
    // "Crea archivio azienda" button).
    std::function<void()> aziendaCorrenteCambiata;
    // Called when posting a new company has created its files.
    std::function<void(const QString& code)> archiviAziendaCreati;

private:
    void preparaAziende();
    void tabAziendeNewRecord();
    void tabAziendePERS_FISChange();
    void tabAziendeP_IVAValidate();
    void tabAziendeP_IVAChange();
    void tabAziendeC_FISCValidate();
    void tabAziendeIDENTIFICATIVOValidate();
    void tabAziendeBeforePost();
    void tabAziendeAfterPost();
    void tabAzDatiNewRecord();
    void concediAccesso(const QString& azienda);
    void tabUtentiUTENTEValidate();
    void tabUtentiUTENTEChange();
    void tabUtentiBeforePost();
    void tabUtentiBeforeDelete();
    void OperatoriAfterChange();
};

TdmGenerale* dmGenerale();

}  // namespace store
