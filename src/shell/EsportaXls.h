#pragma once

#include <QString>

namespace store {
class Dataset;
}

namespace shell {

// Writes the rows of `dataset` to the spreadsheet file `path` (.xlsx): one
// column per visible field titled with its display label, numbers as
// numbers, dates as dates, texts as texts. Throws std::runtime_error with an
// Italian message when the file cannot be written.
void esportaXls(const store::Dataset& dataset, const QString& path);

// A free file name for an export of `name` in the output folder.
QString fileEsportazione(const QString& name);

}  // namespace shell
