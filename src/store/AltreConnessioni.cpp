/*
 * Counts the other user attachments to the same database through the engine's monitoring table,
 * and builds the Italian warning shown when an operation on a whole database must wait until they
 * close.
 */
#include "store/AltreConnessioni.h"
#include "store/Attachment.h"
#include "store/Statement.h"
#include "store/Transaction.h"

namespace store {

int64_t altreConnessioni(Attachment& db)
{
    Transaction tr(db);
    // CURRENT_CONNECTION leaves out this attachment, and the system flag leaves out the engine's
    // own. With two other workstations attached, the count is 2.
    const int64_t n = Statement::scalar(tr, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS "
                                                           "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                                           "AND MON$SYSTEM_FLAG = 0"))
                          .toInt();
    tr.commit();
    return n;
}

QString inUsoSuAltrePostazioni(const QString& archivio, const QString& operazione)
{
    return QStringLiteral("Attenzione! %1 è in uso su altre postazioni: chiudere il programma sulle altre postazioni "
                          "prima di %2!")
        .arg(archivio, operazione);
}

}  // namespace store
