#pragma once

#include "store/DataModule.h"

#include <QString>
#include <functional>
#include <optional>

namespace store {
class Dataset;
class TdmGenerale;
}  // namespace store

namespace shell {

// The companies' share of the general module: companies, their settings,
// value lists, state lists and printers, on the main transaction (their
// changes wait for Save), with the rules of each as dataset handlers.
class Aziende : public store::DataModule::Parte {
public:
    explicit Aziende(store::TdmGenerale& dm);
    // The part of `dm`, attached on the first call.
    static Aziende& attacca(store::TdmGenerale& dm);

    store::Dataset& tabAziende;
    store::Dataset& tabAzDati;  // detail of tabAziende: the company's settings
    store::Dataset& tabTipiDominio;
    store::Dataset& tabDomini;  // detail of tabTipiDominio
    store::Dataset& tabStati;
    store::Dataset& tabStampanti;  // detail of the operators: the operator's printers

    // Makes the company of the working context (or `code`) the current
    // AZIENDE row; false, after a message, when there is no such company.
    bool LocateAzienda();
    bool LocateAzienda(const QString& code);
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
    struct Tabelle;
    static Tabelle creaTabelle(store::TdmGenerale& dm);
    Aziende(store::TdmGenerale& dm, Tabelle t);
    void tabAziendeNewRecord();
    void tabAziendePERS_FISChange();
    void tabAziendeP_IVAValidate();
    void tabAziendeP_IVAChange();
    void tabAziendeC_FISCValidate();
    void tabAziendeIDENTIFICATIVOValidate();
    void tabAziendeBeforePost();
    void tabAziendeAfterPost();
    void tabAziendeBeforeDelete();
    void tabAzDatiNewRecord();
    void concediAccesso(const QString& azienda);

    store::TdmGenerale& dm_;
    bool archiviEsistenti_ = false;  // the new company's code already has files
};

// The companies part of the open general module.
Aziende& aziende();

}  // namespace shell
