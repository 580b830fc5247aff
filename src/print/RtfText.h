#pragma once

#include <QString>

namespace print {

// Text for the XML data file of a print. The data is already RTF: the
// template copies it into the RTF output unchanged, so every character that
// RTF or XML would read as markup is escaped here:
//   "\" -> "\\", "{" -> "\{", "}" -> "\}";
//   "&" "<" ">" "'" '"' -> "&amp;" "&lt;" "&gt;" "&apos;" "&quot;";
//   carriage return -> "\par ", line feed -> "\line ", tab -> "\tab ";
//   other control characters are dropped (XML cannot carry them);
//   every non-ASCII character -> "\'xx" when Windows-1252 has it (è ->
//   "\'e8", € -> "\'80"), otherwise "\uN?" (UTF-16 units, signed).
// The result is pure ASCII.
QString testoDati(const QString& text);

// The same non-ASCII escapes and "&" -> "&amp;" only, for the text of a
// template (its RTF markup and XSLT instructions stay as they are).
QString FilterSpecialChar(const QString& text);

// The RTF escape of one non-ASCII character (a code point above 127).
QString rtfEscape(char32_t codePoint);

// Bytes of a file decoded as UTF-8 when they are valid UTF-8, otherwise as
// Windows-1252 (templates saved by older word processors).
QString decodificaTesto(const QByteArray& bytes);

}  // namespace print
