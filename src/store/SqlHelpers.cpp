/*
 * Converts dates to and from the operator's "DD.MM.YYYY" text.
 */
#include "store/SqlHelpers.h"

#include <QStringList>

namespace store {

QString DataSQL(QDate date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

QDate TestoAData(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() == 3) {
        bool okD = false, okM = false, okY = false;
        int d = parts[0].toInt(&okD), m = parts[1].toInt(&okM), y = parts[2].toInt(&okY);
        QDate date(y, m, d);
        // All three parts must read as integers, the year part must be exactly four characters
        // long and the day and month must form a real date. A two-digit year, or day 31 with month
        // 2, falls through to the throw.
        if (okD && okM && okY && parts[2].size() == 4 && date.isValid())
            return date;
    }
    throw std::invalid_argument(("'" + text + "' non è una data valida").toStdString());
}

}  // namespace store
