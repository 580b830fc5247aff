#pragma once

#include <QStringList>

class QKeyEvent;
class QWidget;

namespace ui {

class GrigliaDataset;

// F3 in one of the account columns `colonne` of `griglia` (the key arrived
// at `ricevente`): the account list, searched on the cell's code, writes
// the chosen sottoconto into the current row. Returns whether the key was
// used.
bool contoDaLista(QKeyEvent* event, QWidget* ricevente, GrigliaDataset* griglia, const QStringList& colonne);

}  // namespace ui
