#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace store {
class Dataset;
class TdmGenerale;
}  // namespace store

namespace shell {

// What the operators window does, apart from showing it: operators, their
// passwords and the companies assigned to each. The window is exclusive
// while it exists.
class Operatori {
public:
    // Refuses (message, silent abort) unless ADMIN is the logged operator.
    static void VerificaAccesso();

    // Opens only for ADMIN, with no other exclusive window open and nothing
    // pending to save; otherwise refuses after the message.
    explicit Operatori(store::TdmGenerale& dm);
    ~Operatori();
    Operatori(const Operatori&) = delete;
    Operatori& operator=(const Operatori&) = delete;

    store::Dataset& utenti() const;
    store::Dataset& accessi() const;
    // Every company of the installation ("Aziende disponibili").
    store::Dataset& aziende() const { return *aziende_; }

    // A new operator; its name can be typed until it is saved.
    void Nuovo();
    // The texts of "Password" and "Ripeti password" as typed; typing puts
    // the current operator into edit.
    void PasswordDigitata(const QString& password, const QString& ripeti);
    bool passwordDigitata() const { return !password_.isEmpty() || !ripeti_.isEmpty(); }
    // Whether the two password texts agree; when they do and are not empty,
    // writes the password's hash and today's date into the operator's row.
    bool CheckAndSetPassword();
    void Salva();
    void Annulla();
    void Cancella();
    // Another operator becomes current; refused while one is being edited.
    void VaiA(int row);
    // ">>": the company current in aziende() is given to the operator once.
    void AggiungiAzienda();
    // "X": the current access row goes, without confirmation.
    void TogliAzienda();
    void ImpostaLivello(int row, int livello);
    // Posts a pending access row; false, after a message, while the
    // operator is still being edited.
    bool PuoChiudere();

    // The window follows these: the two password fields were emptied; the
    // focus goes to "Password".
    std::function<void()> passwordPulite;
    std::function<void()> focusPassword;

private:
    void nessunaModificaInCorso() const;
    void pulisciPassword();

    store::TdmGenerale& dm_;
    std::unique_ptr<store::Dataset> aziende_;
    QString password_, ripeti_;
};

}  // namespace shell
