#pragma once

#include <QString>
#include <QStringList>

namespace store {

// Splits the text of an SQL script into statements. Statements end with the
// terminator, at first ";"; a line starting with "SET TERM" changes it and
// is not a statement. While the terminator is ";" lines are trimmed of
// blanks and control characters (so CR line ends do no harm); with another
// terminator they are taken as they are. A statement left without its
// terminator at the end is dropped.
QStringList splitSqlScript(const QString& text);

}  // namespace store
