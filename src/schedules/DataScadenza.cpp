#include "schedules/DataScadenza.h"

namespace schedules {

QDate dataScadenza(QDate documento, int giorni, bool fineMese)
{
    if (!documento.isValid())
        return {};
    if (!fineMese)
        return documento.addDays(giorni);
    // QDate::addMonths clamps the day (31 January + 1 month = end of February)
    const QDate d = giorni % 30 == 0 ? documento.addMonths(giorni / 30) : documento.addDays(giorni);
    return QDate(d.year(), d.month(), d.daysInMonth());
}

}  // namespace schedules
