#pragma once

#include <QString>
#include <vector>

namespace shell {

// One entry of a list a window offers: the stored code and what is shown.
struct Voce {
    QString codice;
    QString descrizione;
};

// The entries of a value list (DOMINI): value and Italian description,
// ordered by value.
std::vector<Voce> vociDominio(const QString& dominio);
// The states of a kind (STATI.GENERE: "A" due dates, "E" bills ...):
// state and description, ordered by state.
std::vector<Voce> vociStati(const QString& genere);

// The VAT registers of the open year; none while no year database is open.
std::vector<Voce> registriIva();
// Causali and VAT codes of the open company; none while no company
// database is open.
std::vector<Voce> causali();
std::vector<Voce> codiciIva();

// The description of an account in the open year's chart of accounts;
// empty when the code is empty, unknown or no year database is open.
QString descrizioneConto(const QString& codice);

}  // namespace shell
