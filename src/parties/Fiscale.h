#pragma once

#include <QString>

namespace parties {

// Form and check digit of an Italian VAT number (11 digits, company number
// not 0, office code 1..121 or 999). Shows nothing.
bool VerificaPartitaIVA(const QString& text);

// Form and check letter of an Italian personal tax code (16 characters,
// upper case). Shows nothing.
bool VerificaCodiceFiscale(const QString& text);

}  // namespace parties
