#pragma once

#include <QApplication>

namespace ui {

// Where every event handler returns to the event loop: a silent abort ends
// the action quietly, any other error is shown to the operator.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ui
