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
    // The database client's own reaction to these signals (a shutdown of the
    // engine racing the program's detach) is refused.
    void quitOnTerminationSignals(int limite = 1800);

    // True once a termination signal arrived.
    static bool terminazioneRichiesta();
};

}  // namespace ui
