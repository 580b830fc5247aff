#pragma once

#include "store/DataModule.h"

#include <QString>
#include <array>
#include <optional>

namespace store {
class Dataset;
class TdmAzienda;
}  // namespace store

namespace schedules {

// The payment terms of the company (PAGAM), a part of the company module:
// the window's dataset with its rules, and the term of a code as the
// due-date generation reads it.
class Pagam : public store::DataModule::Parte {
public:
    static constexpr int kMaxRate = 6;  // one day column per instalment

    explicit Pagam(store::TdmAzienda& azienda);
    // The part of `azienda`, attached on the first call.
    static Pagam& attacca(store::TdmAzienda& azienda);

    store::Dataset& tabPagam;

    void tabPagamNewRecord();
    // NUM_RATE outside 0 ... 6 is refused: the days of a seventh instalment
    // have no column.
    void tabPagamBeforePost();

    // DESC_PAG of the term; empty when the code is unknown.
    QString DaiDescPagamento(const QString& codice);

    struct Termine {
        int numRate = 0;
        bool fineMese = false;
        std::array<int, kMaxRate> giorni{};  // SCAD1 ... SCAD6
        int tipoEffetto = 0;
    };
    // The term as stored in the company's transaction (rows not yet saved
    // included); nothing when the code is unknown.
    std::optional<Termine> termine(int64_t codice);

private:
    store::TdmAzienda& azienda_;
};

// The payment terms of the open company module.
Pagam& pagam();

}  // namespace schedules
