/*
 * Tests the shortcut helpers. They convert between a stored integer and a QKeyCombination and
 * build the menu-item names used as keys. They also read and write the shortcut ini file, where
 * only one section is read and the others survive a write.
 */
#include "shell/ShortCut.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shell;

TEST(ShortCut, IntegersAndKeysBothWays)
{
    // In these pairs 16384 adds Ctrl, 8192 Shift and 32768 Alt to the key code, for example 16384
    // + 'A' is Ctrl+A.
    const std::pair<int, QKeyCombination> cases[] = {
        {16384 + 'A', QKeyCombination(Qt::ControlModifier, Qt::Key_A)},
        {0x71, QKeyCombination(Qt::Key_F2)},
        {8192 + 16384 + 0x7B, QKeyCombination(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_F12)},
        {32768 + 45, QKeyCombination(Qt::AltModifier, Qt::Key_Insert)},
    };
    for (const auto& [value, key] : cases) {
        EXPECT_EQ(shortcutDaIntero(value), key) << value;
        EXPECT_EQ(interoDaShortcut(key), value) << value;
    }
    // Names drop '&', spaces and dots, keep only the first letter uppercase and end in the given
    // number, 1 when none is passed.
    EXPECT_EQ(nomeVoceMenu("&Anagrafica Clienti"), "Anagraficaclienti1");
    EXPECT_EQ(nomeVoceMenu("Codici &I.V.A.", 2), "Codiciiva2");
}

TEST(ShortCut, OnlySectionMainIsReadAndWritingKeepsTheOthers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ShortCut.ini");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Altro]\nAnagraficaclienti1SC=16449\n[Main]\nAnagraficaclienti1SC=16450\nScadenziario1SC=abc\n");
    }
    auto map = leggiShortCut(path);
    // Only [Main] is read by default and its non-numeric value is skipped, leaving one entry;
    // 16450 is 16384 + 'B', so Ctrl+B.
    ASSERT_EQ(map.size(), 1);
    EXPECT_EQ(map.value("anagraficaclienti1"), QKeyCombination(Qt::ControlModifier, Qt::Key_B));
    map.insert("gestioneprimanota1", QKeyCombination(Qt::Key_F9));
    scriviShortCut(path, map);
    EXPECT_EQ(leggiShortCut(path).value("gestioneprimanota1"), QKeyCombination(Qt::Key_F9));
    // The [Altro] section survived the write and can still be read by naming it.
    EXPECT_EQ(leggiShortCut(path, "Altro").value("anagraficaclienti1"), QKeyCombination(Qt::ControlModifier, Qt::Key_A));
}
