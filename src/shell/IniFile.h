#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace shell {

// A settings file of "key=value" lines. Keys are matched without regard to
// case, the value is everything after the first "=" (blanks trimmed), and
// section headers are not looked at: the first line with a key wins.
class IniFile {
public:
    // Nothing when the file does not exist.
    static std::optional<IniFile> read(const QString& path);
    static IniFile parse(const QString& text);

    std::optional<QString> value(const QString& key) const;

private:
    QHash<QString, QString> values_;
};

}  // namespace shell
