/*
 * Builds an XML document as a list of text lines, keeping a stack of open element names that sets
 * the indentation and lets elements be closed in reverse order. Each element is written on the
 * line where it is opened or closed, so the text never has to be parsed. SaveToFile closes
 * whatever is still open before writing, and LoadFromFile replaces the lines with those of an
 * existing file.
 */
#include "print/XmlWriter.h"
#include "print/RtfText.h"

#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace print {

TXmlWriter::TXmlWriter()
{
    lines_ << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

void TXmlWriter::WriteXmlLine(const QString& text)
{
    // Depth 2 gives four spaces. A closing tag is written after its name is popped, so it lines up
    // with its opening tag.
    lines_ << QString(2 * open_.size(), QLatin1Char(' ')) + text;
}

void TXmlWriter::OpenElement(const QString& name)
{
    const QString n = testoDati(name);
    WriteXmlLine(QLatin1Char('<') + n + QLatin1Char('>'));
    // The escaped name is pushed, so CloseElement writes exactly the same text back.
    open_ << n;
}

void TXmlWriter::WriteElement(const QString& name, const QString& text)
{
    const QString n = testoDati(name);
    WriteXmlLine(QLatin1Char('<') + n + QLatin1Char('>') + testoDati(text) + QLatin1String("</") + n + QLatin1Char('>'));
}

void TXmlWriter::WriteElementIn(const QString& parent, const QString& name, const QString& text)
{
    // The parent sits at the current depth and the child one level deeper, and the parent is
    // closed straight away.
    OpenElement(parent);
    WriteElement(name, text);
    CloseElement();
}

void TXmlWriter::CloseElement()
{
    if (open_.isEmpty())
        return;
    const QString n = open_.takeLast();
    WriteXmlLine(QLatin1String("</") + n + QLatin1Char('>'));
}

void TXmlWriter::CloseAll()
{
    while (!open_.isEmpty())
        CloseElement();
}

void TXmlWriter::SaveToFile(const QString& path)
{
    CloseAll();
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file untouched.
    if (!f.open(QIODevice::WriteOnly) || f.write(GetXml().toUtf8()) < 0 || !f.commit())
        throw std::runtime_error("Impossibile scrivere il file " + path.toStdString() + ": " +
                                 f.errorString().toStdString());
}

bool TXmlWriter::LoadFromFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QString text = decodificaTesto(f.readAll());
    // Lines are split on '\n' alone, so "\r\n" is folded first, or each line would keep a trailing
    // '\r'.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    lines_ = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    // Loaded text counts as closed, so depth() is 0 and new lines are not indented.
    open_.clear();
    return true;
}

QString TXmlWriter::GetXml() const
{
    QString text;
    for (const QString& line : lines_)
        text += line + QLatin1Char('\n');
    return text;
}

}  // namespace print
