#pragma once

#include "store/Dialog.h"

#include <vector>

namespace store {

// The step of Save that holds counter rows until its commit must not keep
// other workstations waiting on an operator: while one of these lives, a
// message is kept and shown when it ends (after the commit or the rollback),
// and a question is a programming fault (std::logic_error): questions belong
// before the first draw.
class MessaggiRinviati {
public:
    MessaggiRinviati();
    ~MessaggiRinviati();
    MessaggiRinviati(const MessaggiRinviati&) = delete;
    MessaggiRinviati& operator=(const MessaggiRinviati&) = delete;

    // A step is running that may not ask.
    static bool attivo();
    // Keeps the message when a step is running; false otherwise.
    static bool trattieni(const DialogRequest& request);

private:
    MessaggiRinviati* precedente_;
    std::vector<DialogRequest> messaggi_;
};

}  // namespace store
