#pragma once

#include <QString>
#include <exception>

namespace store {

// What the operator reads for an error. The engine's constraint errors
// (duplicate key, foreign key, missing value, text too long, record held by
// another workstation) become Italian sentences naming the record or field;
// any other engine error gets an Italian sentence before the engine's text.
// Other errors already speak Italian and pass unchanged.
QString testoErrore(const std::exception& e);

// How the sentences call a row of `tabella` ("un'azienda"); unnamed
// tables read "un record della tabella X". Each subsystem names its own.
void nomeTabella(const QString& tabella, const QString& nome);

// Shows testoErrore(e) as an error message; an engine error's own text goes
// to the log.
void mostraErrore(const std::exception& e);

}  // namespace store
