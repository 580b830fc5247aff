#pragma once

#include <QApplication>

namespace ui {

// Where every event handler returns to the event loop: a silent abort ends
// the action quietly, any other error is shown to the operator.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // SIGTERM, SIGINT and SIGHUP end the program through the event loop,
    // whatever window or dialog is open: every running loop (a modal dialog's
    // too) is told to end, again every 100 ms for loops opened meanwhile, so
    // the databases close where the program normally closes them. Should the
    // process still be there `limite` ms after the signal, it ends at once.
    // The program then ends with 128 + the signal as its exit code.
    void quitOnTerminationSignals(int limite = 1800);
    // Batch work that stops by itself at its next safe point (the demo)
    // needs longer than a window closing.
    static void limiteTerminazione(int limite);

    // Blocks the termination signals in the calling thread and so in every
    // thread it starts afterwards; call it first thing, before any thread
    // exists. The database engine's threads must never take these signals:
    // a signal that interrupted one of them left the program's later detach
    // spinning at full CPU for tens of seconds, holding the engine's
    // machine-wide lock. quitOnTerminationSignals takes them in a thread of
    // its own.
    // A child process inherits the block: start programs with a modifier
    // that unblocks them (see the print engine's programs).
    static void bloccaSegnaliDiTerminazione();

    // True once a termination signal arrived.
    static bool terminazioneRichiesta();
};

}  // namespace ui
