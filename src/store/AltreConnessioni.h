#pragma once

#include <QString>
#include <cstdint>

namespace store {

class Attachment;

// Connections to the database of `db` other than `db` itself (the engine's
// own attachments excluded), read in a transaction of their own so the
// monitoring snapshot is current.
int64_t altreConnessioni(Attachment& db);

// The sentence for a database that others use while this workstation
// would change it as a whole.
QString inUsoSuAltrePostazioni(const QString& archivio, const QString& operazione);

}  // namespace store
