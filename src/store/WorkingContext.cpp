/*
 * Holds the program's one shared working context and keeps the year string in step with the
 * working date.
 */
#include "store/WorkingContext.h"

namespace store {

void WorkingContext::setDataLavoro(QDate date)
{
    DataLavoro = date;
    // The year is padded to four digits: 987 gives "0987"; longer years are not cut.
    AnnoLavoro = QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
}

WorkingContext& contesto()
{
    static WorkingContext context;
    return context;
}

}  // namespace store
