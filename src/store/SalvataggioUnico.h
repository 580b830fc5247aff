#pragma once

#include <QString>
#include <cstdint>
#include <set>

namespace store {

class Attachment;
class Transaction;

// One Save across the company and the year databases, by a two-phase commit
// that the company database coordinates:
//   1. the company transaction records (year, year transaction) in
//      SALVATAGGI, not yet committed;
//   2. the year transaction is prepared: durable, waiting for its outcome
//      even across a crash (in limbo, once its workstation is gone);
//   3. the company transaction commits: the decision;
//   4. the year transaction commits, and the record goes.
// A crash before 3 leaves the year transaction in limbo with no record: the
// next open of the year undoes it. A crash after 3 leaves it with its
// record: the next open completes it.
class SalvataggioUnico {
public:
    // A failure before the decision throws with both transactions still
    // open (the year one rolled back whole when it was already prepared, the
    // company one then rolled back whole too): the caller goes back to its
    // savepoints or re-reads. After the decision it does not throw: an
    // unfinished second phase is left to the next open and the operator is
    // told.
    static void committa(Transaction& azienda, Transaction& anno, const QString& codiceAnno);

    struct Esito {
        int completati = 0;
        int annullati = 0;
    };
    // Run when the year database opens, before anything reads it: every
    // Save this program left prepared there is completed or undone from
    // the company's record; one another workstation is still saving is
    // left alone.
    static Esito risolviSospesi(Attachment& anno, Transaction& azienda, const QString& codiceAnno);

    // The transactions of `db` prepared and never committed or rolled back.
    static std::set<int64_t> inLimbo(Attachment& db);
};

}  // namespace store
