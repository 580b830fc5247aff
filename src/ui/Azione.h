#pragma once

#include "store/Dialog.h"
#include "store/TestoErrore.h"

#include <QString>
#include <exception>

namespace ui {

// Runs what an operator's command asked for: a refusal has already shown
// its message and ends the command quietly, any other error is shown.
// Returns whether the command went through.
template <class F> bool esegui(F&& action)
{
    try {
        action();
        return true;
    } catch (const store::Abort&) {
        return false;
    } catch (const std::exception& e) {
        store::mostraErrore(e);
        return false;
    }
}

}  // namespace ui
