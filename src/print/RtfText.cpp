/*
 * Converts text between Unicode and the escaped ASCII form that RTF print templates and their XML
 * data files expect, and decodes template files from bytes. escape walks the text one code point
 * at a time, rejoining surrogate pairs, and passes ASCII characters to a caller-supplied rule
 * while every other character goes to rtfEscape. testoDati and FilterSpecialChar differ only in
 * that ASCII rule. rtfEscape and decodificaTesto both use the same 32-entry table for the bytes
 * 0x80..0x9F, one to encode and one to decode.
 */
#include "print/RtfText.h"

#include <QStringDecoder>

namespace print {

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 where the code page has no character.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The Windows-1252 byte of a code point, or -1.
int cp1252Byte(char32_t c)
{
    // Here the code point and the byte coincide: U+00E8 returns 232, which rtfEscape writes as
    // "\'e8".
    if (c >= 0xA0 && c <= 0xFF)
        return int(c);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] != 0 && kCp1252High[i] == c)
            return 0x80 + i;
    return -1;
}

template <class Ascii>
QString escape(const QString& text, Ascii ascii)
{
    QString out;
    // About a quarter more room, because escapes are longer than the characters they replace.
    out.reserve(text.size() + text.size() / 4);
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        char32_t c = it->unicode();
        if (it->isHighSurrogate() && it + 1 != text.cend() && (it + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        if (c < 128)
            ascii(out, char(c));
        else
            out += rtfEscape(c);
    }
    return out;
}

}  // namespace

QString rtfEscape(char32_t c)
{
    const int b = cp1252Byte(c);
    if (b >= 0)
        return QStringLiteral("\\'") + QString::number(b, 16).rightJustified(2, QLatin1Char('0'));
    // RTF's \u takes a signed 16-bit number, one per UTF-16 unit; "?" is
    // the fallback a reader without Unicode shows.
    const auto unit = [](char16_t u) { return QStringLiteral("\\u%1?").arg(int(int16_t(u))); };
    if (c <= 0xFFFF)
        return unit(char16_t(c));
    return unit(QChar::highSurrogate(c)) + unit(QChar::lowSurrogate(c));
}

// With '\r' mapped to "\par " and '\n' to "\line ", a Windows "\r\n" yields both, one after the
// other.
QString testoDati(const QString& text)
{
    return escape(text, [](QString& out, char c) {
        switch (c) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '{': out += QLatin1String("\\{"); break;
        case '}': out += QLatin1String("\\}"); break;
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\r': out += QLatin1String("\\par "); break;
        case '\n': out += QLatin1String("\\line "); break;
        case '\t': out += QLatin1String("\\tab "); break;
        default:
            // c is below 128 here, so this keeps 0x20..0x7E and drops the remaining C0 controls
            // and DEL.
            if (uchar(c) >= 0x20 && c != 0x7F)
                out += QLatin1Char(c);
        }
    });
}

QString FilterSpecialChar(const QString& text)
{
    return escape(text, [](QString& out, char c) {
        if (c == '&')
            out += QLatin1String("&amp;");
        else
            out += QLatin1Char(c);
    });
}

QString decodificaTesto(const QByteArray& bytes)
{
    // Stateless, so the whole buffer is judged at once. Any invalid or truncated sequence sets
    // hasError, and the bytes are then decoded again from the start.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    text.clear();
    text.reserve(bytes.size());
    // Each byte becomes one character. The holes in the table, and every byte outside 0x80..0x9F,
    // map to the same code point (Latin-1), so byte 0xE8 gives U+00E8.
    for (char ch : bytes) {
        const uchar b = uchar(ch);
        if (b >= 0x80 && b <= 0x9F && kCp1252High[b - 0x80] != 0)
            text += QChar(kCp1252High[b - 0x80]);
        else
            text += QChar(b);
    }
    return text;
}

}  // namespace print
