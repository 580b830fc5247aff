#pragma once

#include <QString>

namespace shell {

// The company database of `code` exists: on this machine by its file, on a
// server this machine cannot see by connecting to it.
bool archivioAziendaEsiste(const QString& code);

// The files of `code` may be created: a valid code whose company database
// does not exist. The one rule of the "Crea archivio azienda" button and of
// the creation that posting a new company offers.
bool creazioneArchiviPossibile(const QString& code);

// Where the files of `code` are, as the operator reads it.
QString cartellaArchivi(const QString& code);

}  // namespace shell
