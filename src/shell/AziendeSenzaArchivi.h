#pragma once

#include <QString>
#include <QStringList>

namespace store {
class TdmGenerale;
}

namespace shell {

// Companies whose row was committed but whose files were never built (the
// program was ended between the two): codes of this machine's folder whose
// company database is missing. A server's folder is not looked at.
QStringList aziendeSenzaArchivi(store::TdmGenerale& dm);

// Asks, for each such company, whether to build its files now (Yes), to
// remove the company (No: its row, settings and accesses; files left by the
// cut run stay where they are) or to decide at the next start (Cancel).
void completaAziendeSenzaArchivi(store::TdmGenerale& dm, int anno);

// Removes the company's row, settings and accesses, committed at once.
void rimuoviAzienda(store::TdmGenerale& dm, const QString& codice);

}  // namespace shell
