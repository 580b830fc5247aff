#pragma once

namespace ui {

class TfrmMain;

// The windows and procedures of the chart of accounts, causali, VAT codes
// and VAT registers, registered under their names of the command table;
// the account list becomes the lookups' list.
void registraFinestreContabili(TfrmMain& main);

}  // namespace ui
