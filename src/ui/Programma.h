#pragma once

#include <functional>

namespace ui {

class TfrmMain;

// The whole program: settings and installation folder, the main window and
// the three data modules, the general database, the start after login and
// the event loop; the databases close and the client library ends before
// it returns. `pronto` runs once the main window is shown (a test driver
// uses it to act as the operator). Returns the exit code.
int eseguiProgramma(int& argc, char** argv, const std::function<void(TfrmMain&)>& pronto = {});

}  // namespace ui
