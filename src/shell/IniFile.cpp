/*
 * Reads "key=value" settings into a hash of lowercase keys; read only adds opening the file and
 * decoding it as UTF-8 before parse.
 */
#include "shell/IniFile.h"

#include <QFile>
#include <QStringList>

namespace shell {

std::optional<IniFile> IniFile::read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(QString::fromUtf8(f.readAll()));
}

IniFile IniFile::parse(const QString& text)
{
    IniFile ini;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // Lines starting with ";" or "#" are comments.
        if (line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        // A line with no "=", or with "=" as its first character, is skipped; for example "Server
        // = db1" gives key "server" and value "db1".
        const qsizetype eq = raw.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = raw.left(eq).trimmed().toLower();
        // An existing key is never overwritten, so a repeated key keeps its first value.
        if (!key.isEmpty() && !ini.values_.contains(key))
            ini.values_.insert(key, raw.mid(eq + 1).trimmed());
    }
    return ini;
}

std::optional<QString> IniFile::value(const QString& key) const
{
    // The lookup key is lowered like the stored ones.
    auto it = values_.find(key.toLower());
    if (it == values_.end())
        return std::nullopt;
    return *it;
}

}  // namespace shell
