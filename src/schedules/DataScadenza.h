#pragma once

#include <QDate>

namespace schedules {

// The due date `giorni` days after the document date. With `fineMese`
// the date moves to the end of its month: a whole number of 30-day
// periods counts as calendar months (the day clamped to the target
// month's length), any other count as plain days. An invalid document date
// gives an invalid due date.
QDate dataScadenza(QDate documento, int giorni, bool fineMese);

}  // namespace schedules
