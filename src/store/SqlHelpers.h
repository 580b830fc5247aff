#pragma once

#include "store/Money.h"

#include <QDate>
#include <QString>

namespace store {

// Text helpers for SQL literals and dates. The program binds every value as
// a parameter; these remain for texts the operator reads (dates in
// "DD.MM.YYYY") and for the rare statement that must carry a literal chosen
// by the program itself.

// "DD.MM.YYYY"
QString DataSQL(QDate date);
// Reads "DD.MM.YYYY" (one- or two-digit day and month accepted); throws
// std::invalid_argument with an Italian message when the text is no date.
QDate TestoAData(const QString& text);
// NULL for an empty text, otherwise the text quoted with quotes doubled.
QString TestoSQL(const QString& text);
// The amount with exactly `decimals` decimals and "." as separator.
QString NumeroSQL(int decimals, Money amount);

}  // namespace store
