#pragma once

#include <QString>

namespace store {

// A company code names a folder: up to 20 of A-Z, 0-9, "_" and "-".
bool codiceAziendaValido(const QString& code);

// The folder of a company's databases on this machine; empty when the
// databases are on a server this machine cannot see.
QString cartellaAzienda(const QString& code);

// The button state: a code is given and its company database does not exist.
bool AbilitaCreaDB(const QString& code);

// Creates the company database and the database of `year` of company
// `code`, both with the starting set (a local company folder must exist);
// throws when either cannot be created, leaving neither half-built.
void creaFileAzienda(const QString& code, const QString& year);

// Creates the year database `yearFile` with the starting set.
void creaFileAnno(const QString& yearFile);

// Creates the company database and the database of the current calendar
// year for company `code`, after asking. True when both were created.
bool CreaArchiviAzienda(const QString& code);

}  // namespace store
