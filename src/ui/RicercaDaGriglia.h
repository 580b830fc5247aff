#pragma once

#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

// What is typed into a list's grid goes into its search box: Backspace
// removes the last character, a printable character is appended. True when
// the key was taken.
inline bool scriviInRicerca(const QKeyEvent& key, QLineEdit& ricerca)
{
    const auto mods = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (key.key() == Qt::Key_Backspace) {
        ricerca.setText(ricerca.text().chopped(std::min<qsizetype>(1, ricerca.text().size())));
        return true;
    }
    const QString testo = key.text();
    if (mods == Qt::NoModifier && !testo.isEmpty() && testo.at(0).isPrint()) {
        ricerca.setText(ricerca.text() + testo);
        return true;
    }
    return false;
}

}  // namespace ui
