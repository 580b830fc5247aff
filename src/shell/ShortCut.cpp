/*
 * Converts menu shortcuts between Qt key combinations and the integer form stored in an ini file,
 * and reads or rewrites one section of that file while keeping the others. The integer keeps a
 * virtual-key code in its low byte and adds a fixed flag for each modifier. keyOf and vkOf map
 * codes to Qt keys and back, covering letters, digits, function keys and a small table. The names
 * that key the entries come from nomeVoceMenu.
 */
#include "shell/ShortCut.h"

#include <QFile>
#include <QStringList>

namespace shell {

namespace {

constexpr int kShift = 8192, kCtrl = 16384, kAlt = 32768;

struct KeyPair {
    int vk;
    Qt::Key key;
};

// Virtual-key codes other than letters, digits and function keys.
const KeyPair kKeys[] = {
    {8, Qt::Key_Backspace}, {9, Qt::Key_Tab},     {13, Qt::Key_Return},  {27, Qt::Key_Escape},  {32, Qt::Key_Space},
    {33, Qt::Key_PageUp},   {34, Qt::Key_PageDown}, {35, Qt::Key_End},   {36, Qt::Key_Home},    {37, Qt::Key_Left},
    {38, Qt::Key_Up},       {39, Qt::Key_Right},  {40, Qt::Key_Down},    {45, Qt::Key_Insert},  {46, Qt::Key_Delete},
};

Qt::Key keyOf(int vk)
{
    // Letters and digits share their codes with Qt keys: both use the ASCII upper-case character.
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return Qt::Key(vk);
    // Example: 0x72 is F3, computed as Qt::Key_F1 + 2.
    if (vk >= 0x70 && vk <= 0x87)  // F1..F24
        return Qt::Key(Qt::Key_F1 + (vk - 0x70));
    for (const KeyPair& p : kKeys)
        if (p.vk == vk)
            return p.key;
    return Qt::Key_unknown;
}

int vkOf(Qt::Key key)
{
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return int(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + (key - Qt::Key_F1);
    for (const KeyPair& p : kKeys)
        if (p.key == key)
            return p.vk;
    return 0;
}

bool isSection(const QString& line) { return line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')); }

}  // namespace

QKeyCombination shortcutDaIntero(int value)
{
    Qt::KeyboardModifiers mods;
    if (value & kShift)
        mods |= Qt::ShiftModifier;
    if (value & kCtrl)
        mods |= Qt::ControlModifier;
    if (value & kAlt)
        mods |= Qt::AltModifier;
    // The low byte is the key; for example, 16449 is 16384 + 65, which is Ctrl with 'A'.
    const Qt::Key key = keyOf(value & 0xFF);
    // An unknown key gives an empty combination and drops any modifier; a stored 0 reads this way.
    return key == Qt::Key_unknown ? QKeyCombination() : QKeyCombination(mods, key);
}

int interoDaShortcut(QKeyCombination k)
{
    const int vk = vkOf(k.key());
    // A key without a code is stored as 0, whatever its modifiers.
    if (vk == 0)
        return 0;
    const auto mods = k.keyboardModifiers();
    return vk + (mods & Qt::ShiftModifier ? kShift : 0) + (mods & Qt::ControlModifier ? kCtrl : 0)
           + (mods & Qt::AltModifier ? kAlt : 0);
}

QMap<QString, QKeyCombination> leggiShortCut(const QString& path, const QString& section)
{
    QMap<QString, QKeyCombination> out;
    QFile f(path);
    // A missing or unreadable file yields no shortcuts.
    if (!f.open(QIODevice::ReadOnly))
        return out;
    bool inSection = false;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (isSection(line)) {
            // Section names are compared without regard to case; a later header with another name
            // ends the section.
            inSection = line.mid(1, line.size() - 2).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line with no '=', or one that starts with '=', is skipped.
        if (!inSection || eq <= 0)
            continue;
        QString name = line.left(eq).trimmed();
        if (!name.endsWith(QStringLiteral("SC"), Qt::CaseInsensitive))
            continue;
        name.chop(2);
        bool ok = false;
        const int value = line.mid(eq + 1).trimmed().toInt(&ok);
        if (ok)
            out.insert(name.toLower(), shortcutDaIntero(value));
    }
    return out;
}

void scriviShortCut(const QString& path, const QMap<QString, QKeyCombination>& shortcuts, const QString& section)
{
    QStringList kept;
    QFile in(path);
    if (in.open(QIODevice::ReadOnly)) {
        bool skip = false;
        for (const QString& raw : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'))) {
            const QString line = raw.trimmed();
            // Skipping starts at the section's own header and ends at the next header.
            if (isSection(line))
                skip = line.mid(1, line.size() - 2).compare(section, Qt::CaseInsensitive) == 0;
            // Blank lines are dropped, and every kept line is trimmed.
            if (!skip && !line.isEmpty())
                kept << line;
        }
        in.close();
    }
    // The section is rewritten at the end of the file, with its items in the map's key order.
    kept << QLatin1Char('[') + section + QLatin1Char(']');
    for (auto it = shortcuts.begin(); it != shortcuts.end(); ++it)
        kept << it.key() + QStringLiteral("SC=") + QString::number(interoDaShortcut(it.value()));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("Impossibile scrivere " + path.toStdString());
    out.write((kept.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

QString nomeVoceMenu(const QString& caption, int occurrence)
{
    QString name;
    for (QChar c : caption)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            name += name.isEmpty() ? c.toUpper() : c.toLower();
    return name + QString::number(occurrence);
}

}  // namespace shell
