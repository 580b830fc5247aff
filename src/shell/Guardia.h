#pragma once

class QString;

namespace shell {

// "Finish this first": what every command, procedure and status-bar action
// asks before it starts. Something is unfinished while an exclusive window
// is open, while an operator row is being edited (the operators' rows are
// committed by themselves, so a half-typed one must never be posted by
// another action), and while changes wait for Save or Cancel.
class Guardia {
public:
    // "Bisogna chiudere la schermata attuale prima di continuare!"
    static const QString& MessaggioSchermataAperta();
    // Refuses (message, silent abort) while something is unfinished: an
    // exclusive window or an operator being edited with the message above,
    // pending changes with the pending-changes message.
    static void Verifica();
    // The same question, answered with a message and false instead of the
    // abort.
    static bool Libero();
};

}  // namespace shell
