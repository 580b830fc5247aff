#pragma once

#include "store/SqlValue.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vat {

// A set of codes that queries test with IN: each code is a bound value,
// never SQL text. An empty set selects nothing. A set whose reading failed
// is marked invalid: it selects nothing too, and a final print must refuse
// rather than leave those codes out silently.
class ListaCodici {
public:
    ListaCodici() = default;
    explicit ListaCodici(QStringList codici, bool valida = true) : codici_(std::move(codici)), valida_(valida) {}

    const QStringList& codici() const { return codici_; }
    bool valida() const { return valida_; }
    bool vuota() const { return codici_.isEmpty(); }
    bool contiene(const QString& codice) const { return codici_.contains(codice); }

    // "<colonna> IN (?, ?)", or "1 = 0" for an empty set; `colonna` is the
    // program's own identifier.
    QString in(const QString& colonna) const;
    // Rows whose code is not in the set (a NULL code included); "1 = 1"
    // for an empty set.
    QString nonIn(const QString& colonna) const;
    // The values for the "?" of in() and nonIn(), in order.
    std::vector<store::SqlValue> parametri() const;

    friend bool operator==(const ListaCodici& a, const ListaCodici& b)
    {
        return a.codici_ == b.codici_ && a.valida_ == b.valida_;
    }

private:
    QStringList codici_;
    bool valida_ = true;
};

}  // namespace vat
