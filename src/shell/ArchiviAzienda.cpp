/*
 * Decides whether a company's database exists and where its files live. A local folder given by
 * cartellaAzienda is checked on disk; otherwise a connection to DBPath + code + "/azienda.fdb" is
 * tried as a probe.
 */
#include "shell/ArchiviAzienda.h"

#include "store/Attachment.h"
#include "store/NuovaAzienda.h"
#include "store/WorkingContext.h"

#include <QFileInfo>

namespace shell {

bool archivioAziendaEsiste(const QString& code)
{
    if (!store::codiceAziendaValido(code))
        return false;  // names no folder
    const QString locale = store::cartellaAzienda(code);
    // A local folder means only the file test counts, and the folder string must end with its
    // separator for the concatenation to work.
    if (!locale.isEmpty())
        return QFileInfo::exists(locale + QStringLiteral("azienda.fdb"));
    const store::WorkingContext& c = store::contesto();
    try {
        // The connection is only a probe and is detached at once; any exception counts as the
        // database not existing.
        store::Attachment::connect(c.DBPath + code + QStringLiteral("/azienda.fdb"), {c.DBUser, c.DBPassword})->detach();
        return true;
    } catch (const std::exception&) {
        return false;  // not there, or not reachable: creating it will say which
    }
}

bool creazioneArchiviPossibile(const QString& code)
{
    return store::codiceAziendaValido(code) && !archivioAziendaEsiste(code);
}

QString cartellaArchivi(const QString& code)
{
    const QString locale = store::cartellaAzienda(code);
    return locale.isEmpty() ? store::contesto().DBPath + code + QLatin1Char('/') : locale;
}

}  // namespace shell
