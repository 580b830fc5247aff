/*
 * Builds the URLs that the register's web and mail buttons open, after trimming blanks around the
 * stored address.
 */
#include "parties/IndirizziWeb.h"

namespace parties {

QUrl indirizzoWeb(const QString& indirizzo)
{
    const QString a = indirizzo.trimmed();
    if (a.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        a.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return QUrl(a);
    return QUrl(QStringLiteral("http://") + a);
}

QUrl indirizzoMail(const QString& indirizzo)
{
    QUrl u;
    u.setScheme(QStringLiteral("mailto"));
    // DecodedMode takes the text as the literal path, so a "?" is not read as the start of a
    // query.
    u.setPath(indirizzo.trimmed(), QUrl::DecodedMode);
    return u;
}

}  // namespace parties
