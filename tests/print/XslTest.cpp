/*
 * Runs TXslProcessor end to end on files in a temporary folder: a data XML and an RTF template go
 * in, and either a filled RTF comes out or an XslState and a message shown through the scripted
 * dialog. The tests cover how the wrapper's line breaks are trimmed and which state and message
 * each missing file or parse error gives. They also check that templates can neither write files
 * nor read outside their own folder and the data file, and that the shipped templates still give
 * balanced RTF.
 */
#include "print/XslProcessor.h"
#include "store/ScriptedDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each Files owns its own temporary folder, removed with it, so every case starts without the
// files of the one before.
struct Files {
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QString write(const char* name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QByteArray read(const char* name) const
    {
        QFile f(path(name));
        // A missing file reads as the marker text rather than as empty, so a case that expects
        // empty output cannot pass when no output was written.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Always uses the names dati.xml, modello.rtf and out.rtf, so a second call on the same Files
    // overwrites the first call's inputs; both trim counts are 2 in every test here.
    print::TXslProcessor processor(const QByteArray& data, const QByteArray& templ, bool wrap = true) const
    {
        print::TXslProcessor x;
        x.XmlFile = write("dati.xml", data);
        x.XslFile = write("modello.rtf", templ);
        x.OutputFile = path("out.rtf");
        x.Wrap = wrap;
        x.TrimStart = x.TrimEnd = 2;
        return x;
    }
};

// The smallest data the templates use: doc/a gives the text A.
const QByteArray kData = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<doc><a>A</a></doc>\n";

}  // namespace

// Wrapping puts one line break before and after the template body; exactly
// those go, whatever the template's line ends, and nothing of the body.
TEST(TXslProcessor, DropsOnlyTheLineBreaksAroundTheBody)
{
    struct Case {
        QByteArray templ;
        bool join;
        QByteArray out;
    };
    // The XML parser turns CR LF inside the template into LF, which is why the second case keeps a
    // bare \n; Join removes that inner break too.
    const Case cases[] = {
        {"{\\rtf1 <xsl:value-of select=\"doc/a\"/>}\n", false, "{\\rtf1 A}"},
        {"{\\rtf1\r\n<xsl:value-of select=\"doc/a\"/>}\r\n", false, "{\\rtf1\nA}"},
        {"{\\rtf1\r\n<xsl:value-of select=\"doc/a\"/>}\r\n", true, "{\\rtf1A}"},
        {"{\\rtf1 x}", false, "{\\rtf1 x}"},
        // The body starts and ends with instructions: no break to drop.
        {"<xsl:text>{</xsl:text>\\rtf1 <xsl:value-of select=\"doc/a\"/><xsl:text>}</xsl:text>", false, "{\\rtf1 A}"},
        {"\n{\\rtf1 x}\n\n", false, "\n{\\rtf1 x}\n"},
    };
    for (const Case& c : cases) {
        Files f;
        auto x = f.processor(kData, c.templ);
        x.Join = c.join;
        ASSERT_EQ(x.ElaboraXsl(), print::XslState::Done) << x.ErrorText.toStdString();
        EXPECT_EQ(f.read("out.rtf"), c.out) << c.templ.constData();
    }
    // Counts of 1 are too short for the two-byte CR LF at either end, which is left whole rather
    // than split.
    EXPECT_EQ(print::togliACapo("\r\nx\r\n", 1, 1), QByteArray("\r\nx\r\n"));
}

TEST(TXslProcessor, MissingFilesAndParseErrorsGiveTheirStateAndMessage)
{
    store::ScopedScriptedDialog dialog;
    {
        Files f;
        auto x = f.processor(kData, "{x}");
        QFile::remove(x.XmlFile);
        EXPECT_EQ(x.ElaboraXsl(), print::XslState::FileMissing);
        ASSERT_EQ(dialog.shown().size(), 1u);
        EXPECT_EQ(dialog.shown()[0].text, "File not found:" + x.XmlFile);
        EXPECT_EQ(dialog.shown()[0].title, "Error");
        // Data in memory needs no data file; the template still must exist.
        x.XmlText = QString::fromUtf8(kData);
        QFile::remove(x.XslFile);
        EXPECT_EQ(x.ElaboraXsl(), print::XslState::FileMissing);
        EXPECT_EQ(dialog.texts().last(), "File not found:" + x.XslFile);
        // A failed run writes no output file.
        EXPECT_FALSE(QFileInfo::exists(x.OutputFile));
    }
    dialog.clear();
    {
        // The parser places the mismatch at the end of line 3, character
        // 53: the excerpt starts 20 characters before it.
        Files f;
        const QByteArray bad = "<doc>\n<nome>Rossi Mario</nome>\n<via>Via Roma 1</vie>\n</doc>\n";
        auto x = f.processor(bad, "{x}");
        EXPECT_EQ(x.ElaboraXsl(), print::XslState::ParseError);
        ASSERT_EQ(dialog.shown().size(), 1u);
        EXPECT_EQ(dialog.shown()[0].title, "Parse error");
        const QString text = dialog.shown()[0].text;
        EXPECT_TRUE(text.startsWith("File: " + x.XmlFile + "\n\nOpening and ending tag mismatch: via line")) << text.toStdString();
        // File pos is one-based: 53 less the 20 characters gives zero-based index 32. The excerpt
        // is up to 40 characters long, which from index 32 reaches the end of this 60-character
        // data.
        EXPECT_TRUE(text.endsWith("\nFile pos: 53\n\n" + QString::fromUtf8(bad.mid(32, 40)))) << text.toStdString();
    }
    dialog.clear();
    {
        // Near the start the excerpt starts at the beginning.
        Files f;
        auto x = f.processor(kData, "{\\rtf1 <xsl:value-of select=\"doc/a\">}");
        EXPECT_EQ(x.ElaboraXsl(), print::XslState::ParseError);
        ASSERT_EQ(dialog.shown().size(), 1u);
        const QString text = dialog.shown()[0].text;
        EXPECT_TRUE(text.startsWith("File: " + x.XslFile + "\n\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("\nFile pos: ")) << text.toStdString();
        EXPECT_EQ(x.ErrorText, text);
    }
    dialog.clear();
    {
        // Errors not shown: same state, no message.
        Files f;
        auto x = f.processor("<doc>", "{x}");
        // ShowErrors only stops the dialog; the state and ErrorText are still set.
        x.ShowErrors = false;
        EXPECT_EQ(x.ElaboraXsl(), print::XslState::ParseError);
        EXPECT_TRUE(dialog.shown().empty());
        EXPECT_FALSE(x.ErrorText.isEmpty());
    }
}

// A template cannot write files, whatever it asks for (without the
// security settings libxslt would write this one).
TEST(TXslProcessor, TemplatesCannotWriteFiles)
{
    store::ScopedScriptedDialog dialog;
    Files f;
    const QString target = f.path("da_modello.txt");
    const QByteArray sheet =
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:output method=\"text\"/><xsl:template match=\"/\">"
        "<xsl:document href=\"" + target.toUtf8() + "\" method=\"text\">dentro</xsl:document>"
        "fuori</xsl:template></xsl:stylesheet>";
    // The sheet is a complete stylesheet, so it is passed without wrapping.
    auto x = f.processor(kData, sheet, false);
    // The refused write fails the whole transform: neither the target nor the output exists, and
    // one error names the refused path.
    EXPECT_EQ(x.ElaboraXsl(), print::XslState::TransformFailed);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(QFileInfo::exists(x.OutputFile));
    ASSERT_EQ(dialog.shown().size(), 1u);
    EXPECT_EQ(dialog.shown()[0].title, "Error");
    EXPECT_TRUE(dialog.shown()[0].text.contains("File write for " + target + " refused"))
        << dialog.shown()[0].text.toStdString();
}

// The shipped templates fill from data shaped as their prints write it and
// give one complete RTF document.
TEST(TXslProcessor, ShippedTemplatesGiveCompleteRtf)
{
    struct Case {
        const char* templ;
        QByteArray data;
        QStringList expected;
    };
    const Case cases[] = {
        {"Report.rtf",
         "<doc><registro><intestazione>ACME S.r.l.</intestazione><titolo>Registro</titolo>"
         "<pagina><numero>2026/1</numero><numero_old>1</numero_old><data_inizio>01.01.2026</data_inizio>"
         "<data_fine>31.12.2026</data_fine><riga><testo>prima riga</testo></riga><riga><testo>  *****</testo></riga>"
         "</pagina><pagina><numero>2026/2</numero></pagina></registro></doc>",
         {"ACME S.r.l.\\par", "Pagina 2026/1\\par", "dal 01.01.2026 al 31.12.2026", "prima riga\\par",
          "  *****\\par", "\\page", "Pagina 2026/2"}},
        {"Fattura.rtf",
         "<doc><fattura><ragione1>ACME</ragione1><int1>Via Roma 1</int1><pagina>1</pagina>"
         "<numtipo>12/FI</numtipo><data>15/06/2026</data><doc_desc_it>Fattura</doc_desc_it><nome>Caff\\'e8 &amp; Co</nome>"
         "<righe><art_cod>A1</art_cod><descrizione>Tazzina</descrizione><qta>2</qta><pre>1,50</pre><netto>3,00</netto></righe>"
         "<rigaIVA><cod_iva>22</cod_iva><perc_iva>22%</perc_iva><impon>3,00</impon><iva>0,66</iva></rigaIVA>"
         "<impon>3,00</impon><iva>0,66</iva><totale>3,66</totale><pagare>3,66</pagare></fattura></doc>",
         {"ACME", "Via Roma 1\\par", "Fattura n. 12/FI del 15/06/2026", "Caff\\'e8 & Co", "A1\\tab Tazzina",
          "Totale documento\\tab 3,66"}},
    };
    for (const Case& c : cases) {
        Files f;
        // BRIVANTA_SEED_MODELLI is set by the build to the folder of shipped templates. The data
        // imitates what the prints write, with the name already escaped as testoDati would.
        QFile shipped(QStringLiteral(BRIVANTA_SEED_MODELLI "/") + QLatin1String(c.templ));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << c.templ;
        auto x = f.processor(c.data, shipped.readAll());
        ASSERT_EQ(x.ElaboraXsl(), print::XslState::Done) << c.templ << x.ErrorText.toStdString();
        // Latin-1 keeps each output byte as one character, so the \'hh escapes and braces can be
        // scanned byte by byte.
        const QString rtf = QString::fromLatin1(f.read("out.rtf"));
        EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi")) << c.templ;
        EXPECT_TRUE(rtf.endsWith("}")) << c.templ;
        // The scan skips the character after each backslash, so escaped braces and backslashes
        // never count. Depth must end at 0 and must not reach 0 before the last character, or text
        // after that point would fall outside the document group. lowest starts at 1 because the
        // first { lifts depth to 1.
        int depth = 0, lowest = 1;
        for (int i = 0; i < rtf.size(); ++i) {
            if (rtf[i] == '\\') { ++i; continue; }
            depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
            if (i < rtf.size() - 1)
                lowest = qMin(lowest, depth);
        }
        EXPECT_EQ(depth, 0) << c.templ;
        EXPECT_GE(lowest, 1) << c.templ << ": the document group closes early";
        for (const QString& e : c.expected)
            EXPECT_TRUE(rtf.contains(e)) << c.templ << ": " << e.toStdString();
    }
}

// A template reads its data file and the files of its own folder, nothing
// else: not by absolute path, not by climbing out with "..".
TEST(TXslProcessor, TemplatesReadOnlyTheDataAndTheirFolder)
{
    store::ScopedScriptedDialog dialog;
    QTemporaryDir outside;
    Files f;
    QFile secret(outside.filePath("segreto.xml"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("<s>SEGRETO</s>");
    secret.close();
    f.write("vicino.xml", "<s>vicino</s>");
    // A relative path that climbs with .. out of the template folder into the other temporary
    // folder.
    const QString climbing = QDir(f.dir.path()).relativeFilePath(secret.fileName());
    const struct {
        QString href;
        bool allowed;
    } cases[] = {{"vicino.xml", true},
                 {f.path("vicino.xml"), true},
                 {f.path("dati.xml"), true},
                 {secret.fileName(), false},
                 {climbing, false},
                 {"file://" + secret.fileName(), false}};
    for (const auto& c : cases) {
        // The template is wrapped, so the value-of and the literal dot form the whole body; the
        // data file is rewritten each round.
        auto x = f.processor(kData, "<xsl:value-of select=\"document('" + c.href.toUtf8() + "')/*\"/>.");
        const print::XslState state = x.ElaboraXsl();
        const QByteArray out = f.read("out.rtf");
        if (c.allowed) {
            EXPECT_EQ(state, print::XslState::Done) << c.href.toStdString() << x.ErrorText.toStdString();
            // The data file yields A and vicino.xml yields vicino; either shows the allowed read
            // reached its file.
            EXPECT_TRUE(out.contains("vicino") || out.contains("A")) << c.href.toStdString() << out.constData();
        } else {
            // A refused read is checked only by its content: whatever state or message it gives,
            // the secret text must not reach the output.
            EXPECT_FALSE(out.contains("SEGRETO")) << c.href.toStdString();
        }
        // Removing the output keeps one case's result from being read by the next.
        QFile::remove(f.path("out.rtf"));
    }
}
