#include "store/RetryPolicy.h"
#include "store/Dialog.h"
#include "store/FbError.h"
#include "store/Transaction.h"

#include <QThread>

namespace store {

RetryStatistics& retryStatistics()
{
    static RetryStatistics stats;
    return stats;
}

namespace {

constexpr int kAttempts = 3;
constexpr int kPauseMs = 100;

void undo(const CounterWrite& w)
{
    if (w.cleanup)
        w.cleanup();
    try {
        if (w.ownsTransaction)
            w.transaction.rollback();
    } catch (...) {
    }
    if (w.ended)
        w.ended();
}

}  // namespace

void runCounterWrite(const CounterWrite& w)
{
    for (;;) {
        for (int i = 0; i < kAttempts; ++i) {
            try {
                if (w.attempt()) {
                    if (w.ownsTransaction)
                        w.transaction.commit();
                    if (w.ended)
                        w.ended();
                    return;
                }
                undo(w);
            } catch (const FbError& e) {
                undo(w);
                if (!e.isLockConflict())
                    throw;
                ++retryStatistics().lockConflicts;
                QThread::msleep(kPauseMs);
            } catch (...) {
                undo(w);
                throw;
            }
        }
        ++retryStatistics().questions;
        if (!askYesNo(w.question, {}, DialogIcon::Question, DialogButton::No))
            abortSilently();
    }
}

}  // namespace store
