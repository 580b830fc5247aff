#include "store/RetryPolicy.h"
#include "store/Dialog.h"
#include "store/FbError.h"
#include "store/MessaggiRinviati.h"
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
// In Save's committing step the holder of a counter is another Save's
// committing step, which asks nobody and ends in moments: wait longer
// before giving up, and never ask.
constexpr int kAttemptsInSave = 100;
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
        const int attempts = MessaggiRinviati::attivo() ? kAttemptsInSave : kAttempts;
        for (int i = 0; i < attempts; ++i) {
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
        // inside Save's committing step nobody may wait on this operator:
        // the step goes back and the operator saves again
        if (MessaggiRinviati::attivo())
            refuse(QStringLiteral("ATTENZIONE! Un numeratore è in uso su un'altra postazione: il salvataggio non è "
                                  "stato eseguito. Riprovare a salvare."));
        ++retryStatistics().questions;
        if (!askYesNo(w.question, {}, DialogIcon::Question, DialogButton::No))
            abortSilently();
    }
}

}  // namespace store
