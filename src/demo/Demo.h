#pragma once

#include <QStringList>
#include <functional>

namespace store {
class TdmAnno;
class TdmAzienda;
class TdmGenerale;
}  // namespace store

namespace demo {

struct OpzioniDemo;

struct EsitoDemo {
    int registrazioni = 0;           // journal entries saved
    double secondiRegistrazioni = 0; // time spent on them
    double secondiTotali = 0;
    QStringList guasti;              // what the consistency check found
};

// Creates the demo company of `opzioni`: the company with its settings and
// starting set, ADMIN's access, company data, a bank for RI.BA., agents,
// customers and suppliers, articles and a year of journal entries on
// working days, everything through the data modules' rules, then checks
// the company's references (`verificaArchivi`). Needs the
// general module open and every subsystem part attached to the three
// modules (as the program's start does); leaves the demo's databases open.
// Refuses (store::Abort after the message) a code that is not valid or
// already names a company or its files.
// `avanzamento` hears every 5,000th entry saved.
EsitoDemo CreaDemo(const OpzioniDemo& opzioni, store::TdmGenerale& generale, store::TdmAzienda& azienda,
                   store::TdmAnno& anno, const std::function<void(int registrazioni)>& avanzamento = {});

}  // namespace demo
