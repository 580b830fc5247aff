#pragma once

#include "store/SqlValue.h"

#include <QDate>
#include <QString>
#include <vector>

namespace schedules {

// What a schedule list shows: one of the six states filters, and the due
// dates from "Dal" to "al" unless "Tutte le date" is ticked. It becomes a
// WHERE condition with "?" placeholders and their values; "Scadute" takes
// today's date as a value too, so the text never carries data.
class FiltroScadenze {
public:
    // The values the drop-down stores (as the lists always numbered them).
    enum Valore { NonPagate = 1, Pagate = 2, Contabilizzate = 3, Tutte = 4, PagateContab = 5, Scadute = 6 };

    struct Voce {
        Valore valore;
        QString testo;
    };
    // The drop-down's entries, in the order shown.
    static const std::vector<Voce>& voci();

    struct Condizione {
        QString sql;  // " WHERE (...) AND (...)", placeholders "?"
        std::vector<store::SqlValue> valori;
        // The same text with named parameters (":" + prefix + 1, 2, ...),
        // for a dataset's query; `nomi` receives the names without ":".
        QString conNomi(const QString& prefisso, QStringList* nomi) const;
        friend bool operator==(const Condizione&, const Condizione&) = default;
    };

    Valore valore = NonPagate;
    QDate dal, al;
    bool tutteLeDate = false;
    QDate oggi = QDate::currentDate();

    Condizione condizione() const;
    // Whether the dates limit the rows.
    bool conDate() const { return !tutteLeDate && (dal.isValid() || al.isValid()); }
};

}  // namespace schedules
