#pragma once

#include <QApplication>

namespace ui {

// Where every event handler returns to the event loop: a silent abort ends
// the action quietly, any other error is shown to the operator.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // SIGTERM and SIGINT end the event loop, so the databases close cleanly.
    // Installed after the database client is loaded, which sets handlers of
    // its own that would keep the program running.
    void quitOnTerminationSignals();
};

}  // namespace ui
