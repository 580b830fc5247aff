#pragma once

#include <QString>
#include <functional>

namespace store {

class Transaction;

// Counts kept for tests and diagnostics.
struct RetryStatistics {
    int lockConflicts = 0;  // attempts that met a held row
    int questions = 0;      // times the operator was asked
};
RetryStatistics& retryStatistics();

// One write of a counter row on a counters transaction, with the retry
// protocol every counter writer shares: up to 3 attempts, 100 ms apart when
// the row is held by another workstation; then the writer's own Yes/No
// question (Yes: 3 more attempts, No: silent abort). On success the
// transaction is committed, unless the write belongs to a larger unit of
// work: then it stays pending in the caller's transaction (a failed
// statement leaves that transaction as it was) for the caller to commit.
struct CounterWrite {
    Transaction& transaction;
    QString question;
    // Returns false for a failed attempt that raised no error.
    std::function<bool()> attempt;
    // After a failed attempt, before the rollback (closes what it opened).
    std::function<void()> cleanup = {};
    // After the commit or a rollback (clears the module's counter flag).
    std::function<void()> ended = {};
    // Commit on success and roll back on failure; off for a draw that must
    // commit together with the row it numbers.
    bool ownsTransaction = true;
};

void runCounterWrite(const CounterWrite& write);

}  // namespace store
