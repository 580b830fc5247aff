/*
 * Checks the text layer of printing. testoDati turns data values into text that is both
 * XML-escaped and RTF-escaped, and FilterSpecialChar escapes characters in templates while leaving
 * their markup. TXmlWriter builds the indented data document that TXslProcessor later merges into
 * an RTF template. The last test runs that whole path, from data value to filled RTF, and checks
 * that the XSLT parse undoes only the XML layer of escaping.
 */
#include "print/RtfText.h"
#include "print/XmlWriter.h"
#include "print/XslProcessor.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads the literal as UTF-8, so the accented and symbol characters in the cases reach the code as
// the characters written, not as their bytes.
QString u(const char* s) { return QString::fromUtf8(s); }

}  // namespace

TEST(TestoDati, EscapesMarkupLineBreaksAndEveryNonAsciiCharacter)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // The tab case splits its literal after \x01 so that the following c is not read as part of a
    // longer hex escape. Its expected text shows the tab becoming \tab and both control characters
    // dropped.
    const Case cases[] = {
        {"Caffè & Co", "Caff\\'e8 &amp; Co"},
        {"riga1\r\nriga2", "riga1\\par \\line riga2"},
        {"20°C, 3 m²", "20\\'b0C, 3 m\\'b2"},
        {"ÈÉàùìòäÄöÖüÜß", "\\'c8\\'c9\\'e0\\'f9\\'ec\\'f2\\'e4\\'c4\\'f6\\'d6\\'fc\\'dc\\'df"},
        {"€ 10, Muñoz", "\\'80 10, Mu\\'f1oz"},
        {"{\\b grassetto}", "\\{\\\\b grassetto\\}"},
        {"<a href='x'>\"y\"</a>", "&lt;a href=&apos;x&apos;&gt;&quot;y&quot;&lt;/a&gt;"},
        {"Ω 😀", "\\u937? \\u-10179?\\u-8704?"},
        {"a\tb\x01" "c\x7f", "a\\tab bc"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(print::testoDati(u(c.in)), u(c.out)) << c.in;
}

TEST(TestoDati, TemplateFilterEscapesCharactersButLeavesMarkup)
{
    EXPECT_EQ(print::FilterSpecialChar(u("{\\b Qualità} <xsl:value-of select=\"a\"/> & €")),
              u("{\\b Qualit\\'e0} <xsl:value-of select=\"a\"/> &amp; \\'80"));
}

TEST(TXmlWriter, WritesOneIndentedElementPerLineAndClosesSafely)
{
    print::TXmlWriter w;
    w.OpenElement("doc");
    w.OpenElement("fattura");
    w.WriteElement("nome", u("Caffè & Co"));
    // An empty value still gives an open and close tag pair, nested one level inside the parent
    // named first.
    w.WriteElementIn("righe", "descrizione", "");
    w.WriteXmlLine("<libera/>");
    w.CloseAll();
    w.CloseElement();  // nothing open: nothing written
    EXPECT_EQ(w.GetXml(), u("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<doc>\n"
                            "  <fattura>\n"
                            "    <nome>Caff\\'e8 &amp; Co</nome>\n"
                            "    <righe>\n"
                            "      <descrizione></descrizione>\n"
                            "    </righe>\n"
                            "    <libera/>\n"
                            "  </fattura>\n"
                            "</doc>\n"));

    QTemporaryDir dir;
    const QString path = dir.filePath("dati.xml");
    print::TXmlWriter open;
    open.OpenElement("doc");
    // WriteXmlLine writes its text as given, so the accented character stays unescaped and is
    // saved as UTF-8 bytes.
    open.WriteXmlLine(u("<x>città</x>"));
    open.SaveToFile(path);  // closes what is open
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<doc>\n  <x>citt\xc3\xa0</x>\n</doc>\n"));
    print::TXmlWriter loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(loaded.GetXml(), open.GetXml());
    // A missing folder is not created: saving there throws.
    EXPECT_THROW(open.SaveToFile(dir.filePath("manca/dati.xml")), std::runtime_error);
}

// Whatever the data holds, the filled RTF carries it as RTF text and
// nothing in it can close a group or start a control word of its own.
TEST(TXmlWriter, DataReachesTheRtfAsEscapedText)
{
    QTemporaryDir dir;
    print::TXmlWriter w;
    w.OpenElement("doc");
    w.WriteElement("nome", u("Caffè & Co } {\\par\\pard \"Ñ\" €\r\nfine"));
    w.SaveToFile(dir.filePath("d.xml"));
    QFile t(dir.filePath("t.rtf"));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("{\\rtf1 <xsl:value-of select=\"doc/nome\"/>}\n");
    t.close();

    print::TXslProcessor x;
    x.XmlFile = dir.filePath("d.xml");
    x.XslFile = t.fileName();
    x.OutputFile = dir.filePath("out.rtf");
    x.Wrap = true;
    x.TrimStart = x.TrimEnd = 2;
    ASSERT_EQ(x.ElaboraXsl(), print::XslState::Done) << x.ErrorText.toStdString();
    QFile out(x.OutputFile);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(),
              QByteArray("{\\rtf1 Caff\\'e8 & Co \\} \\{\\\\par\\\\pard \"\\'d1\" \\'80\\par \\line fine}"));
}
