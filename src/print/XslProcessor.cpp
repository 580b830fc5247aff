/*
 * Runs one XSLT transformation with libxml2 and libxslt, taking the data and the template from
 * files or memory and writing the result atomically. ElaboraXsl reads the data, parses it, reads
 * the template (optionally wrapping it in a minimal stylesheet), compiles it, applies it, trims
 * line breaks from the ends and saves the result. Every failure goes through fail, which records
 * the state and text and may show a dialog. While the run lasts, an ErrorCapture collects library
 * messages, and a LettureAmmesse publishes through a global the two paths that the read-permission
 * callback accepts. Both depend on runs happening one at a time.
 */
#include "print/XslProcessor.h"
#include "print/RtfText.h"
#include "store/Dialog.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <memory>

namespace print {

namespace {

// Data and templates are never fetched over the network, and parse errors are read from the
// context instead of being printed.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Collects what libxml2 and libxslt report while one transformation runs,
// instead of letting them print to stderr.
class ErrorCapture {
public:
    ErrorCapture()
    {
        // These handlers are process-wide, so only one capture may be alive at a time.
        xmlSetGenericErrorFunc(this, &ErrorCapture::generic);
        xmlSetStructuredErrorFunc(this, &ErrorCapture::structured);
        xsltSetGenericErrorFunc(this, &ErrorCapture::generic);
    }
    ~ErrorCapture()
    {
        // Null handlers put back the libraries' default output, so messages after the run no
        // longer reach a destroyed object.
        xmlSetGenericErrorFunc(nullptr, nullptr);
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        xsltSetGenericErrorFunc(nullptr, nullptr);
    }
    QString text() const { return text_.trimmed(); }

private:
    static void generic(void* self, const char* format, ...)
    {
        char buffer[1024];
        va_list args;
        va_start(args, format);
        // Each message is cut at 1023 bytes.
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        static_cast<ErrorCapture*>(self)->text_ += QString::fromUtf8(buffer);
    }
    static void structured(void* self, xmlErrorPtr error)
    {
        if (error && error->message)
            static_cast<ErrorCapture*>(self)->text_ += QString::fromUtf8(error->message);
    }
    QString text_;
};

// What the running transformation may read: its data file and the files
// of its template's folder (the templates folder). The program runs one
// transformation at a time, on one thread.
struct Letture {
    QString dati;      // canonical path of the data file; may be empty
    QString cartella;  // canonical path of the template's folder
};
// Null outside a run, so checkRead then refuses every read.
const Letture* g_letture = nullptr;

class LettureAmmesse {
public:
    LettureAmmesse(const QString& dati, const QString& modello)
    {
        // canonicalFilePath is empty when the file does not exist, as it is with in-memory data
        // and no data file.
        letture_.dati = QFileInfo(dati).canonicalFilePath();
        letture_.cartella = QFileInfo(modello).canonicalPath();
        g_letture = &letture_;
    }
    ~LettureAmmesse() { g_letture = nullptr; }

private:
    Letture letture_;
};

// Returns 1 to allow a read and 0 to refuse it. Paths are compared in canonical form, so "..", "."
// and symbolic links cannot escape the folder.
int checkRead(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* value)
{
    if (!g_letture || !value)
        return 0;
    const QString path = QFileInfo(QString::fromUtf8(value)).canonicalFilePath();
    // A file that does not exist has no canonical path and is refused, which also keeps an empty
    // path from ever matching an empty dati.
    if (path.isEmpty())
        return 0;
    if (path == g_letture->dati)
        return 1;
    // The trailing '/' keeps a sibling folder that shares the prefix, for example "/t/mod2" beside
    // "/t/mod", outside the allowed set.
    return !g_letture->cartella.isEmpty() && path.startsWith(g_letture->cartella + QLatin1Char('/')) ? 1 : 0;
}

// Templates read only their data file and the templates folder (xsl:include,
// document()); they never write files, create folders or reach the network.
xsltSecurityPrefsPtr securityPrefs()
{
    // Built once, on first use. xmlInitParser comes first because everything that follows relies
    // on the library being initialised.
    static xsltSecurityPrefsPtr prefs = [] {
        xmlInitParser();
        xsltSecurityPrefsPtr p = xsltNewSecurityPrefs();
        xsltSetSecurityPrefs(p, XSLT_SECPREF_READ_FILE, checkRead);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
        // Also for what the stylesheet loads while it is compiled.
        xsltSetDefaultSecurityPrefs(p);
        return p;
    }();
    return prefs;
}

struct DocDeleter {
    void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocDeleter>;

struct ParseFailure {
    QString reason;
    int line = 0;
    int column = 0;
};

// Parses XML text; on failure fills `failure`.
Doc parse(const QByteArray& bytes, const QString& url, ParseFailure* failure)
{
    // A parser context, rather than a plain read call, gives access to wellFormed and to the last
    // error with its position.
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        failure->reason = QStringLiteral("out of memory");
        return nullptr;
    }
    // The URL becomes the document's base, so relative xsl:include and document() paths resolve
    // against that file's folder.
    const QByteArray u = QFileInfo(url).absoluteFilePath().toUtf8();
    Doc doc(xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), u.constData(), nullptr, kParseOptions));
    // wellFormed is also checked because a document may be returned with errors the parser
    // recovered from.
    if (!doc || !ctxt->wellFormed) {
        const xmlError* e = xmlCtxtGetLastError(ctxt);
        failure->reason = e && e->message ? QString::fromUtf8(e->message).trimmed() : QStringLiteral("parse error");
        failure->line = e ? e->line : 0;
        // libxml2 reports the column in int2.
        failure->column = e ? e->int2 : 0;
        doc.reset();
    }
    xmlFreeParserCtxt(ctxt);
    return doc;
}

// Character position (from 1) of a line and column in `text`.
int position(const QString& text, int line, int column)
{
    int pos = 0;
    int at = 0;
    for (int l = 1; l < line; ++l) {
        const int nl = int(text.indexOf(QLatin1Char('\n'), at));
        if (nl < 0)
            break;
        pos += nl - at + 1;
        at = nl + 1;
    }
    return pos + qMax(column, 1);
}

QString parseMessage(const QString& file, const QString& text, const ParseFailure& f)
{
    const int pos = position(text, f.line, f.column);
    // The excerpt starts 20 characters before the error and runs 40 characters, so pos 100 shows
    // the characters at positions 80..119.
    const int from = pos < 21 ? 0 : pos - 21;
    return QStringLiteral("File: ") + file + QStringLiteral("\n\n") + f.reason + QStringLiteral("\nFile pos: ") +
           QString::number(pos) + QStringLiteral("\n\n") + text.mid(from, 40);
}

QStringList splitLines(const QString& text)
{
    // Accepts Windows, Unix and old Mac breaks, even mixed in one file.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    // "a\r\nb\n" gives ["a", "b"]. Only one trailing empty piece is removed, so a final blank line
    // survives.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the break that ends the last line
    return lines;
}

}  // namespace

QByteArray togliACapo(QByteArray text, int maxStart, int maxEnd)
{
    // A break is removed only whole: with maxStart 1, text that starts with "\r\n" is kept as it
    // is, never cut down to "\n".
    const auto breakAtStart = [&](const QByteArray& t) -> int {
        if (t.startsWith("\r\n"))
            return 2;
        return t.startsWith('\n') || t.startsWith('\r') ? 1 : 0;
    };
    const auto breakAtEnd = [&](const QByteArray& t) -> int {
        if (t.endsWith("\r\n"))
            return 2;
        return t.endsWith('\n') || t.endsWith('\r') ? 1 : 0;
    };
    const int s = breakAtStart(text);
    if (s > 0 && s <= maxStart)
        text.remove(0, s);
    // Measured after the start is trimmed, so "\n" with both limits 1 loses its only break at the
    // start and the end has nothing left to drop.
    const int e = breakAtEnd(text);
    if (e > 0 && e <= maxEnd)
        text.chop(e);
    return text;
}

XslState TXslProcessor::fail(XslState state, const QString& title, const QString& text)
{
    ErrorState = state;
    ErrorText = text;
    if (ShowErrors)
        store::showMessage(text, store::DialogIcon::Error, title);
    return state;
}

bool TXslProcessor::CheckFile(const QString& path)
{
    // isFile is false for folders, so a folder path fails here too.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return true;
    fail(XslState::FileMissing, QStringLiteral("Error"), QStringLiteral("File not found:") + path);
    return false;
}

QString TXslProcessor::FilterSpecialChar(const QString& text)
{
    return print::FilterSpecialChar(text);
}

QString TXslProcessor::wrapped(const QString& body) const
{
    QString method = OutputMethod;
    // OutputMethod ends up inside a double-quoted attribute. body is added after arg, so any "%1"
    // in the template is left as it is.
    method.replace(QLatin1Char('&'), QLatin1String("&amp;")).replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return QStringLiteral("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
                          "<xsl:output method=\"%1\"/>\n"
                          "<xsl:template match=\"/\">\n")
               .arg(method) +
           body + QStringLiteral("\n</xsl:template>\n</xsl:stylesheet>\n");
}

XslState TXslProcessor::ElaboraXsl()
{
    // The state is reset so that errors from an earlier run don't leak into this one.
    ErrorState = XslState::Done;
    ErrorText.clear();
    // Sets the default prefs before anything is compiled, because xsl:include is resolved during
    // compilation.
    securityPrefs();

    // In-memory data needs no data file, so XmlFile is checked only when XmlText is empty.
    if (XmlText.isEmpty() && !CheckFile(XmlFile))
        return ErrorState;
    if (!CheckFile(XslFile))
        return ErrorState;

    QByteArray data;
    if (!XmlText.isEmpty()) {
        data = XmlText.toUtf8();
    } else {
        QFile f(XmlFile);
        if (!f.open(QIODevice::ReadOnly))
            return fail(XslState::FileMissing, QStringLiteral("Error"), QStringLiteral("File not found:") + XmlFile);
        data = f.readAll();
    }

    ErrorCapture errors;
    // Built from XmlFile even when the data is in memory, so a data file named there can still be
    // read through document().
    const LettureAmmesse letture(XmlFile, XslFile);
    ParseFailure failure;
    // With no data file, the template's path serves as the base for relative references in the
    // data.
    Doc dataDoc = parse(data, XmlFile.isEmpty() ? XslFile : XmlFile, &failure);
    if (!dataDoc)
        return fail(XslState::ParseError, QStringLiteral("Parse error"),
                    parseMessage(XmlFile, QString::fromUtf8(data), failure));

    QFile templateFile(XslFile);
    if (!templateFile.open(QIODevice::ReadOnly))
        return fail(XslState::FileMissing, QStringLiteral("Error"), QStringLiteral("File not found:") + XslFile);
    const QByteArray templateBytes = templateFile.readAll();
    // StyleFile is filled whether or not the template is wrapped, and as decoded text independent
    // of the parser's own encoding handling.
    StyleFile = splitLines(decodificaTesto(templateBytes));

    QByteArray sheet = templateBytes;
    if (Wrap) {
        // Without Join, the lines come back together with "\n", so any "\r\n" breaks of the file
        // become "\n".
        const QString body = StyleFile.join(Join ? QString() : QStringLiteral("\n"));
        sheet = wrapped(FilterSpecialChar(body)).toUtf8();
    }
    Doc sheetDoc = parse(sheet, XslFile, &failure);
    if (!sheetDoc)
        return fail(XslState::ParseError, QStringLiteral("Parse error"),
                    parseMessage(XslFile, QString::fromUtf8(sheet), failure));

    xsltStylesheetPtr style = xsltParseStylesheetDoc(sheetDoc.get());
    if (!style)
        return fail(XslState::ParseError, QStringLiteral("Parse error"),
                    QStringLiteral("File: ") + XslFile + QStringLiteral("\n\n") + errors.text());
    // ownership passes only after compilation succeeds. Releasing the guard here and handing the
    // stylesheet to styleGuard keeps the document from being freed twice.
    sheetDoc.release();  // the stylesheet owns it now
    std::unique_ptr<xsltStylesheet, void (*)(xsltStylesheetPtr)> styleGuard(style, xsltFreeStylesheet);

    xsltTransformContextPtr ctxt = xsltNewTransformContext(style, dataDoc.get());
    // The context gets its own copy of the prefs, so reads made while the template runs go through
    // checkRead too.
    xsltSetCtxtSecurityPrefs(securityPrefs(), ctxt);
    Doc result(xsltApplyStylesheetUser(style, dataDoc.get(), nullptr, nullptr, nullptr, ctxt));
    // A result can exist even after the transformation was stopped, for example by an xsl:message
    // with terminate, so the context state is checked as well.
    const bool stopped = ctxt->state != XSLT_STATE_OK;
    xsltFreeTransformContext(ctxt);
    if (!result || stopped)
        return fail(XslState::TransformFailed, QStringLiteral("Error"),
                    QStringLiteral("Errore nell'applicazione del modello ") + XslFile + QStringLiteral("\n\n") +
                        errors.text());

    xmlChar* buffer = nullptr;
    int length = 0;
    // Serialises according to the stylesheet's xsl:output: with the default "text" method only the
    // text nodes are written.
    if (xsltSaveResultToString(&buffer, &length, result.get(), style) != 0)
        return fail(XslState::TransformFailed, QStringLiteral("Error"),
                    QStringLiteral("Errore nell'applicazione del modello ") + XslFile);
    QByteArray text(reinterpret_cast<const char*>(buffer), length);
    xmlFree(buffer);
    text = togliACapo(text, TrimStart, TrimEnd);

    QSaveFile out(OutputFile);
    // A short write counts as a failure. Nothing replaces OutputFile unless commit succeeds.
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        return fail(XslState::TransformFailed, QStringLiteral("Error"),
                    QStringLiteral("Impossibile scrivere il file ") + OutputFile + QStringLiteral(": ") +
                        out.errorString());
    return ErrorState;
}

}  // namespace print
