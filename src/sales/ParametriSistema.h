#pragma once

#include "shell/SchermataEsclusiva.h"

namespace store {
class Dataset;
class TdmAnno;
}  // namespace store

namespace sales {

// The year's counters (NUMERATORI) edited by hand: while this object lives
// it holds the year's counters transaction (what is typed is saved or
// dropped by Save and Cancel) and no other exclusive window may open.
class ParametriSistema {
public:
    // Refuses, after a message, while another exclusive window is open.
    explicit ParametriSistema(store::TdmAnno& anno);
    ParametriSistema(const ParametriSistema&) = delete;
    ParametriSistema& operator=(const ParametriSistema&) = delete;

    store::Dataset& numeratori() const;
    // Closing: refused (CanClose says why) while Save or Cancel has
    // pending work; otherwise the counters transaction is committed.
    bool Chiudi();

private:
    shell::SchermataEsclusiva esclusiva_;
    store::TdmAnno& anno_;
};

}  // namespace sales
