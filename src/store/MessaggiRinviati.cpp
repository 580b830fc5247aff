/*
 * Defers operator messages while a Save step holds counter rows. Instances nest through
 * precedente_, and only the innermost live one collects messages. On destruction it becomes
 * inactive and shows what it kept. trattieni rejects any request other than a plain OK message.
 */
#include "store/MessaggiRinviati.h"

#include <stdexcept>

namespace store {

namespace {
MessaggiRinviati* g_corrente = nullptr;
}

MessaggiRinviati::MessaggiRinviati() : precedente_(g_corrente) { g_corrente = this; }

MessaggiRinviati::~MessaggiRinviati()
{
    // The previous instance is made current before showing, so this one no longer counts as active
    // while its messages are shown.
    g_corrente = precedente_;
    for (const DialogRequest& r : messaggi_) {
        try {
            dialog().show(r);
        } catch (...) {
        }
    }
}

bool MessaggiRinviati::attivo() { return g_corrente != nullptr; }

bool MessaggiRinviati::trattieni(const DialogRequest& request)
{
    if (!g_corrente)
        return false;
    if (request.buttons != DialogButtons::Ok)
        throw std::logic_error("domanda all'operatore mentre il salvataggio tiene i contatori: " +
                               request.text.toStdString());
    g_corrente->messaggi_.push_back(request);
    return true;
}

}  // namespace store
