#pragma once

#include <QString>

namespace demo {

class Casuale;

// Invented Italian names and addresses, and fiscal codes built with the
// check algorithms, for the demo's parties and company.
struct Persona {
    QString nome, cognome;
    bool donna = false;
    QString codiceFiscale;
};

struct Indirizzo {
    QString via, cap, citta, provincia;
};

// An 11-digit VAT number with a valid check digit; `progressivo` makes it
// unique.
QString partitaIva(int progressivo, Casuale& caso);
// A person with a tax code whose check letter is valid.
Persona persona(Casuale& caso);
// A firm's name ("Rossi Forniture S.r.l.").
QString ragioneSociale(Casuale& caso);
Indirizzo indirizzo(Casuale& caso);
// An article description.
QString articolo(Casuale& caso);

}  // namespace demo
