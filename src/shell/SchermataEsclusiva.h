#pragma once

#include <functional>

namespace store {
class TdmAnno;
}  // namespace store

namespace shell {

// A window that works alone on the year's counters transaction: while this
// object is open no other exclusive window may open, and it closes only when
// nothing waits for Save or Cancel, committing the counters it changed.
class SchermataEsclusiva {
public:
    // Refuses (message, silent abort) while another exclusive window is open.
    explicit SchermataEsclusiva(store::TdmAnno& anno);
    ~SchermataEsclusiva();
    SchermataEsclusiva(const SchermataEsclusiva&) = delete;
    SchermataEsclusiva& operator=(const SchermataEsclusiva&) = delete;

    bool aperta() const { return aperta_; }
    // Other windows may open again.
    void libera();
    // Refused (false, after the pending-changes message) while changes wait;
    // otherwise frees the exclusivity, runs `allaChiusura` and commits the
    // counters transaction.
    bool Chiudi(const std::function<void()>& allaChiusura = {});

private:
    store::TdmAnno& anno_;
    bool aperta_ = true;
};

}  // namespace shell
