#pragma once

#include <QDate>
#include <QString>

namespace store {

// Dates as the operator reads and types them ("DD.MM.YYYY"). Values reach
// SQL only as bound parameters, never as literals.

// "DD.MM.YYYY"
QString DataSQL(QDate date);
// Reads "DD.MM.YYYY" (one- or two-digit day and month accepted); throws
// std::invalid_argument with an Italian message when the text is no date.
QDate TestoAData(const QString& text);

}  // namespace store
