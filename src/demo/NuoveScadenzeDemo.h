#pragma once

#include "schedules/DialogoNuoveScadenze.h"

#include <QHash>
#include <QString>

namespace demo {

// The due-date dialog of the journal's Save, answered as the operator
// would: the instalments of the party's payment term (at most four, as the
// dialog has), with the term's kind of bill. Installed while it lives.
class NuoveScadenzeDemo : public schedules::DialogoNuoveScadenze {
public:
    // The payment term of each party code.
    explicit NuoveScadenzeDemo(QHash<QString, int> pagamenti);
    ~NuoveScadenzeDemo() override;
    NuoveScadenzeDemo(const NuoveScadenzeDemo&) = delete;
    NuoveScadenzeDemo& operator=(const NuoveScadenzeDemo&) = delete;

    std::optional<Scelta> chiedi(const schedules::TipoScadenze& tipo, const Fattura& fattura,
                                 const Scelta& proposta) override;

private:
    QHash<QString, int> pagamenti_;
    schedules::DialogoNuoveScadenze* prima_;
};

}  // namespace demo
