#pragma once

#include <QString>
#include <QStringList>

namespace print {

enum class XslState {
    Done = 0,
    FileMissing = 2,      // the data or the template file does not exist
    ParseError = 3,       // the data or the template is not well-formed XML/XSLT
    TransformFailed = 4,  // the transformation stopped, or the output could not be written
};

// Applies an XSLT 1.0 template (libxslt) to an XML data file and writes the
// text it produces. Templates may read only the data file and the files of
// the template's own folder; file writes, directory creation and network
// access are forbidden.
class TXslProcessor {
public:
    // Data: the text in memory when not empty, otherwise the file.
    QString XmlFile;
    QString XmlText;
    QString XslFile;
    QStringList StyleFile;  // the template's lines, as read by ElaboraXsl
    QString OutputFile;
    QString OutputMethod = QStringLiteral("text");
    // Up to this many characters are dropped at each end of the result, and
    // only when they form one line break ("\r\n", "\n" or "\r"): the breaks
    // that wrapping puts around the template body.
    int TrimStart = 0;
    int TrimEnd = 0;
    // Wrap: the template is the body of a stylesheet whose one template
    // matches "/"; its text goes through FilterSpecialChar. Join: its lines
    // are joined with nothing between them.
    bool Wrap = false;
    bool Join = false;
    bool ShowErrors = true;
    // Kept for callers that set it; the processor is the same for every value.
    int Version = 4;

    XslState ErrorState = XslState::Done;
    QString ErrorText;  // the last error, also when errors are not shown

    // False, error state FileMissing and "File not found:" + path (title
    // "Error", when errors are shown) when the file does not exist.
    bool CheckFile(const QString& path);
    static QString FilterSpecialChar(const QString& text);
    XslState ElaboraXsl();

    // The stylesheet text that wrapping builds around a template body.
    QString wrapped(const QString& body) const;

private:
    XslState fail(XslState state, const QString& title, const QString& text);
};

// Drops at most `maxChars` characters at the start of `text` when they are
// one line break, and the same at the end.
QByteArray togliACapo(QByteArray text, int maxStart, int maxEnd);

}  // namespace print
