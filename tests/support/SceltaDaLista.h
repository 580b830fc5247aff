#pragma once

#include "store/Lookup.h"

#include <QStringList>

namespace testsupport {

// The lookup list as an operator who picks the first or the last row shown;
// it keeps the codes it was shown.
struct SceltaDaLista : store::ListPresenter {
    explicit SceltaDaLista(bool ultima) : ultima(ultima) {}
    store::ListOutcome show(store::ListParameters& p, store::ListQuery& q) override
    {
        for (const auto& r : q.rows())
            visti << r.codice;
        if (q.rows().empty())
            return store::ListOutcome::Cancelled;
        p.chosenCode = ultima ? q.rows().back().codice : q.rows().front().codice;
        return store::ListOutcome::Chosen;
    }
    bool ultima;
    QStringList visti;
};

}  // namespace testsupport
