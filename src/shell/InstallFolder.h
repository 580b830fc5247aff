#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// The installation folder, ending with "/": "--home DIR" among the
// arguments, else $BRIVANTA_HOME, else $XDG_DATA_HOME/brivanta
// (~/.local/share/brivanta). `arguments` loses the "--home DIR" pair.
QString cartellaInstallazione(QStringList* arguments);

// Creates the folder and its subfolders (Output, Modelli, Sql, PDF) and
// copies in the shipped files that are missing; existing files are kept.
void preparaCartella(const QString& folder);

}  // namespace shell
