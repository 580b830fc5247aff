#pragma once

#include <QString>

namespace store {

class TdmAnno;

// Creates the database of year + 1 from the database of `year` of the
// current company: a copy emptied of the year's movements and counters,
// keeping the master data. Asks for confirmation; false when it did not
// create the file (after its message). A failure after the copy removes
// the new file, so a retry starts clean.
bool CreaNuovoAnno(const QString& year);

// The menu command: only without pending changes; the year database is
// closed around the procedure and reopened on every way out.
void CreaDBNuovoAnno(TdmAnno& anno);

}  // namespace store
