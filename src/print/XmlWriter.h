#pragma once

#include <QString>
#include <QStringList>

namespace print {

// Writes the XML data file of one print, one element per line, indented by
// two spaces per open ancestor. Names and texts go through testoDati, so the
// file is pure ASCII (hence valid UTF-8) and its texts are RTF already.
// A new writer holds the declaration line.
class TXmlWriter {
public:
    TXmlWriter();

    // One line, indented for the current depth, written as given.
    void WriteXmlLine(const QString& text);
    void OpenElement(const QString& name);
    // "<name>text</name>" on one line (empty text gives "<name></name>").
    void WriteElement(const QString& name, const QString& text);
    void WriteElementIn(const QString& parent, const QString& name, const QString& text);
    // Closes the last opened element; nothing when none is open.
    void CloseElement();
    void CloseAll();
    // Closes every element and writes the text as UTF-8; throws
    // std::runtime_error when the file cannot be written.
    void SaveToFile(const QString& path);
    // Replaces the text with the lines of a file; false when it cannot be read.
    bool LoadFromFile(const QString& path);
    QString GetXml() const;

    int depth() const { return int(open_.size()); }

private:
    QStringList lines_;
    QStringList open_;
};

}  // namespace print
