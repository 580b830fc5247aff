#pragma once

#include "store/DataModule.h"

namespace store {

class Dataset;

// The general module: "generale.fdb" with the operators on its second
// transaction. The companies, settings, value lists and printers are the
// shell's part of it (shell::Aziende), on the main transaction.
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

private:
    void tabUtentiUTENTEValidate();
    void tabUtentiUTENTEChange();
    void tabUtentiBeforePost();
    void tabUtentiBeforeDelete();
    void OperatoriAfterChange();
};

TdmGenerale* dmGenerale();

}  // namespace store
