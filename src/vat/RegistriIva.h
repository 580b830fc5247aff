#pragma once

#include "accounting/DatasetCollegato.h"
#include "shell/SchermataEsclusiva.h"

#include <QString>
#include <functional>
#include <optional>

namespace store {
class Dataset;
class TdmAnno;
class TdmAzienda;
}  // namespace store

namespace vat {

// What the window "Registri e Liquidazioni I.V.A." does apart from showing
// it: the VAT registers of the year on the year counters transaction, the
// settlements and the pro-rata percentages of the company. The window is
// exclusive while this object exists. The printed-up-to columns of the
// registers, the settlements and the percentages stay read-only until the
// ADMIN password is verified.
class RegistriIva {
public:
    // Refuses (message, silent abort) while another exclusive window is open.
    RegistriIva(store::TdmAnno& anno, store::TdmAzienda& azienda);
    ~RegistriIva();
    RegistriIva(const RegistriIva&) = delete;
    RegistriIva& operator=(const RegistriIva&) = delete;

    store::Dataset& registri() const;
    store::Dataset& liquidazioni() const { return *liquidazioni_; }
    store::Dataset& prorata() const { return *prorata_; }

    // Closing: refused (false, after the pending-changes message) while
    // changes wait for Save or Cancel; otherwise the registers close and
    // the counters transaction is committed.
    bool Chiudi();

    // "Modifica dati protetti (ADMIN)": `chiediPassword` shows the login
    // dialog for ADMIN and returns the password typed, nothing when it was
    // cancelled. Only a password the login check accepts unlocks.
    bool SbloccaDatiProtetti(const std::function<std::optional<QString>()>& chiediPassword);
    bool datiProtettiSbloccati() const { return sbloccati_; }

    // "Visualizza tutti gli anni" (enabled once unlocked): settlements of
    // every year, or of the working year only.
    void VisualizzaTuttiGliAnni(bool tutti);

private:
    void impostaProtetti(bool sola_lettura);
    void soloSeSbloccati(store::Dataset& ds);
    void rilascia();

    shell::SchermataEsclusiva esclusiva_;
    store::TdmAnno& anno_;
    accounting::DatasetCollegato liquidazioni_, prorata_;
    bool sbloccati_ = false;
};

}  // namespace vat
