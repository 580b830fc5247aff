#pragma once

#include <QString>
#include <QStringList>

namespace store {
struct WorkingContext;
}

namespace shell {

// The support number used when "Brivanta.ini" does not exist.
extern const char* const kAssistTelPredefinito;

// Fills the folders, switches and settings of the working context from the
// installation folder `folder` (ending with "/") and the program arguments
// (without the program name).
void leggiImpostazioni(store::WorkingContext& context, const QString& folder, const QStringList& arguments);

}  // namespace shell
