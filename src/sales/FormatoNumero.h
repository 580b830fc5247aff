#pragma once

#include <QDate>
#include <QString>

namespace sales {

// The printed form of a document number. In `formato` the first upper-case
// "A" becomes the year of `data`, the first "T" the type code and the one
// run of "N" the number, padded on the left with "0" to the run's length (a
// longer number is not cut). Only the letters of the format are
// placeholders: letters brought in by the year or the type stay as they
// are. An empty format, or one `formatoNumeroValido` refuses, gives the
// bare number.
QString formattaNumero(int64_t numero, const QString& tipo, const QString& formato, QDate data);

// A format is empty, or holds its "N" letters as one run.
bool formatoNumeroValido(const QString& formato);

}  // namespace sales
