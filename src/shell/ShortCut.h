#pragma once

#include <QKeyCombination>
#include <QMap>
#include <QString>

namespace shell {

// Menu shortcuts are kept in "ShortCut.ini", section "Main": one key per
// menu item (its name + "SC"), the value an integer made of the key's
// virtual-key code plus 8192 for Shift, 16384 for Ctrl and 32768 for Alt.

// The stored shortcuts of section `section`, by menu item name (without
// "SC"); an unreadable value is skipped.
QMap<QString, QKeyCombination> leggiShortCut(const QString& path, const QString& section = QStringLiteral("Main"));
// Writes every item's shortcut into the section (0 for none), keeping the
// file's other sections.
void scriviShortCut(const QString& path, const QMap<QString, QKeyCombination>& shortcuts,
                    const QString& section = QStringLiteral("Main"));

QKeyCombination shortcutDaIntero(int value);
int interoDaShortcut(QKeyCombination key);

// The name of a menu item made from its caption: letters and digits only,
// the first upper case and the rest lower case, then the occurrence number
// ("&Anagrafica Clienti" -> "Anagraficaclienti1").
QString nomeVoceMenu(const QString& caption, int occurrence = 1);

}  // namespace shell
