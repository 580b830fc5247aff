#pragma once

namespace ui {

class TfrmMain;

// The schedules' list and detail windows of customers and suppliers,
// registered under their names of the command table.
void registraFinestreScadenze(TfrmMain& main);

}  // namespace ui
