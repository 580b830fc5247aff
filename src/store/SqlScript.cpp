/*
 * Cuts script text into single statements line by line, joining the lines of a statement with
 * "\n". The terminator is state carried from line to line, so a "SET TERM" line changes how every
 * later line is trimmed and ended.
 */
#include "store/SqlScript.h"

namespace store {

namespace {

// Drops every character with code 32 or below at both ends, so blanks, tabs and a trailing CR all
// go. An all-blank line becomes empty and is then skipped.
QString trimmedOfControls(const QString& line)
{
    qsizetype b = 0, e = line.size();
    while (b < e && line[b].unicode() <= 32)
        ++b;
    while (e > b && line[e - 1].unicode() <= 32)
        --e;
    return line.mid(b, e - b);
}

}  // namespace

QStringList splitSqlScript(const QString& text)
{
    QStringList statements;
    QChar terminator = QLatin1Char(';');
    QString statement;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (terminator == QLatin1Char(';'))
            line = trimmedOfControls(line);
        else if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // The new terminator is the first non-blank character right after "SET TERM", at index 8
        // or 9. "SET TERM ^ ;" gives '^', "SET TERM ; ^" gives ';' again. A line too short for
        // either index leaves the terminator unchanged.
        if (line.left(8).toUpper() == QLatin1String("SET TERM")) {
            if (line.size() > 8 && line[8] != QLatin1Char(' '))
                terminator = line[8];
            else if (line.size() > 9 && line[9] != QLatin1Char(' '))
                terminator = line[9];
            continue;
        }
        // A line ends a statement only when its very last character is the terminator. With a
        // terminator other than ';' no trimming is done, so "END^ " with a trailing blank does not
        // end the statement.
        if (!line.endsWith(terminator)) {
            statement += line + QLatin1Char('\n');
            continue;
        }
        line.chop(1);
        statement += line;
        statements << statement;
        statement.clear();
    }
    return statements;
}

}  // namespace store
