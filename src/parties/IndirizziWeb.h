#pragma once

#include <QUrl>

namespace parties {

// The address the register's web button opens: "http://" is put in front
// only when the address starts with neither "http://" nor "https://"
// (in any case), so "https://..." opens unchanged.
QUrl indirizzoWeb(const QString& indirizzo);

// "mailto:" + the address, built as a URL path: characters such as "?"
// and "&" in a stored address stay part of the address and cannot add
// parameters (a subject, a copy, an attachment) to the message.
QUrl indirizzoMail(const QString& indirizzo);

}  // namespace parties
