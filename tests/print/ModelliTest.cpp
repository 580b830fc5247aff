/*
 * Tests template lookup, the naming of result and PDF files, the print flow and the cleanup of old
 * results, each inside an Installazione that supplies a folder, a template directory and a
 * recorded dialog. Template rows are inserted into a newly created company database and read back
 * through ModelloDoc. StampaModello and StampaModelloPDF run against a recording output, so each
 * case checks the output actions, the messages shown and which files remain. The printer lookup is
 * replaced in each test through ricercaStampante, which lets the test record what was asked and
 * choose the answer.
 */
#include "PrintFixture.h"

#include "print/Modelli.h"
#include "print/Output.h"
#include "store/DatabaseCreator.h"
#include "store/Statement.h"
#include "store/TdmAzienda.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using printtest::Installazione;

TEST(ModelloDoc, ByNameOrByTheGenreDefault)
{
    Installazione inst;
    store::WorkingContext& c = store::contesto();
    c.DBPath = inst.folder() + "db/";
    c.AziendaCorrente = "ACME";
    QDir().mkpath(c.DBPath + "ACME");
    // The company database is created at the path that DBPath and AziendaCorrente point to before
    // TdmAzienda opens it.
    store::creaDatabase(c.DBPath + "ACME/azienda.fdb", store::DatabaseKind::Azienda);
    store::TdmAzienda azienda;
    azienda.OpenDatabase();
    // a new company starts with the basic invoice template; this test sets its own
    store::Statement::exec(azienda.principale(), "DELETE FROM modelli");
    // Columns follow the INSERT list: genre, name, description, row count, file, PDF file and
    // default flag; FATTURA, BOLLA and PREV carry the flag and FATT2 does not.
    const char* rows[] = {
        "'F', 'FATTURA', 'Fattura', 30, 'Fattura', 'FatturaPDF', 1",
        "'F', 'FATT2', 'Fattura su due pagine', 0, 'Fatt2', 'Fatt2PDF', 0",
        "'B', 'BOLLA', 'Bolla', NULL, 'Bolla', 'BollaPDF', 1",
        "'P', 'PREV', 'Preventivo', 12, NULL, NULL, 1",
    };
    for (const char* r : rows)
        store::Statement::exec(azienda.principale(),
                               QStringLiteral("INSERT INTO modelli (genere, nome, descrizione, num_righe, nome_file, "
                                              "nome_filepdf, predefinito) VALUES (%1)")
                                   .arg(QLatin1String(r)));
    struct Case {
        const char* genere;
        const char* nome;
        const char* file;
        int righe;
    };
    // BOLLA is found with an empty genre, so a name alone selects the row; a row count of 0 or
    // NULL falls back to 20, and any lookup that matches nothing gives an empty file with 20 rows,
    // while PREV keeps its 12 rows with no file.
    const Case cases[] = {
        {"F", "", "Fattura", 30},        // the genre's default
        {"F", "FATT2", "Fatt2", 20},     // by name; NUM_RIGHE 0 means 20
        {"", "BOLLA", "Bolla", 20},      // NUM_RIGHE empty means 20
        {"O", "", "", 20},               // no default for the genre
        {"F", "NESSUNO", "", 20},        // unknown name
        {"F", "' OR 1=1--", "", 20},     // a name is a value, never SQL
        {"P", "", "", 12},               // a row without file name
    };
    for (const Case& k : cases) {
        const print::Modello m = print::ModelloDoc(k.genere, QString::fromUtf8(k.nome));
        EXPECT_EQ(m.file, k.file) << k.genere << "/" << k.nome;
        EXPECT_EQ(m.righe, k.righe) << k.genere << "/" << k.nome;
    }
    // None of these lookups, the failing ones included, may show a dialog.
    EXPECT_TRUE(inst.dialog.shown().empty());
    azienda.CloseDatabase();
}

TEST(NomiFile, ResultAndPdfNameRules)
{
    Installazione inst;
    const QString home = inst.folder();
    // A relative name is put under the installation folder and given .rtf; a name already ending
    // in .rtf, in any case, is kept, while .rtf.bak ends in .bak and so gets .rtf appended.
    EXPECT_EQ(print::nomeRisultato("Output/T_result"), home + "Output/T_result.rtf");
    EXPECT_EQ(print::nomeRisultato("/srv/out/T.RTF"), "/srv/out/T.RTF");
    EXPECT_EQ(print::nomeRisultato("/srv/out/T.rtf.bak"), "/srv/out/T.rtf.bak.rtf");
    struct Case {
        const char* in;
        const char* out;
    };
    // PDF names get .pdf the same way: the dot in the folder name ditta.srl is not a suffix, .pdf
    // and .PDF are kept, and an empty name stays empty.
    const Case pdfs[] = {
        {"/home/ditta.srl/PDF/FI_2026-0042", "/home/ditta.srl/PDF/FI_2026-0042.pdf"},
        {"FI_2026-0042", "FI_2026-0042.pdf"},
        {"/srv/PDF/FI_2026-0042.pdf", "/srv/PDF/FI_2026-0042.pdf"},
        {"/srv/PDF/RicVers.PDF", "/srv/PDF/RicVers.PDF"},
        {"", ""},
    };
    for (const Case& k : pdfs)
        EXPECT_EQ(print::nomePdf(k.in), k.out) << k.in;
    // Files of one print carry this host, process and a random part.
    const QString tag = print::etichettaProcesso();
    // Only the end of the tag is pinned down, a dash, this process id, a dash and four lowercase
    // hex digits, since the host part differs between machines.
    EXPECT_TRUE(QRegularExpression("-" + QString::number(QCoreApplication::applicationPid()) + "-[0-9a-f]{4}$")
                    .match(tag)
                    .hasMatch())
        << tag.toStdString();
    // The data file sits beside its template with _tag.xml appended, the result goes under Output
    // as name_result_tag.rtf, so both names differ from one process to another.
    EXPECT_EQ(print::fileDati(inst.modelli() + "Fattura"), inst.modelli() + "Fattura_" + tag + ".xml");
    EXPECT_EQ(print::fileRisultato("Fattura"), inst.folder() + "Output/Fattura_result_" + tag + ".rtf");
}

namespace {

// The template holds one XSL value-of inside RTF text, and the data's text holds an RTF escape
// that must reach the result unchanged.
const QByteArray kTemplate = "{\\rtf1 <xsl:value-of select=\"doc/a\"/>}\n";
const QByteArray kData = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<doc>\n  <a>Caff\\'e8</a>\n</doc>\n";

// One StampaModello run: the copies asked, a hook that alters the setup or the output before the
// call, the output actions expected in order, the dialog texts expected with %R replaced by the
// result path, and the expected return value.
struct Scenario {
    const char* name;
    int copie;
    std::function<void(Installazione&, print::RecordingOutput&)> prepare;
    QStringList actions;
    QStringList messages;
    bool ok;
};

}  // namespace

// Printing on paper with the printer and copies of the lookup, the editable
// preview, and every way a print stops.
TEST(StampaModello, OutputsAndFailures)
{
    const auto noop = [](Installazione&, print::RecordingOutput&) {};
    // Zero copies, or test mode with two, gives the editable preview; a printer the output cannot
    // find is reported and printing is repeated once with no printer name, which still counts as
    // success, while a failing converter or print returns false.
    const Scenario scenarios[] = {
        {"paper", 2, noop, {"render", "print"}, {}, true},
        {"preview", 0, noop, {"edit"}, {}, true},
        {"test mode", 2, [](Installazione&, print::RecordingOutput&) { store::contesto().ModoTest = true; },
         {"edit"}, {}, true},
        {"converter fails", 2, [](Installazione&, print::RecordingOutput& o) { o.renderError = "soffice assente"; },
         {"render"}, {"Printing error!\n\nsoffice assente"}, false},
        {"printer missing", 2, [](Installazione&, print::RecordingOutput& o) { o.printersNotFound << "Ufficio"; },
         {"render", "print", "print"}, {"Printer \"Ufficio\" not found!"}, true},
        {"print fails", 2, [](Installazione&, print::RecordingOutput& o) { o.printError = "coda ferma"; },
         {"render", "print"}, {"Printing error!\n\ncoda ferma"}, false},
        {"no template", 2, [](Installazione& i, print::RecordingOutput&) { QFile::remove(i.modelli() + "Doc.rtf"); },
         {}, {"Non trovo il modello del documento da stampare!"}, false},
        {"empty data", 2,
         [](Installazione& i, print::RecordingOutput&) { Installazione::write(print::fileDati(i.modelli() + "Doc"), "\n"); },
         {}, {"Impossibile stampare la fattura!"}, false},
        {"result locked", 2,
         [](Installazione&, print::RecordingOutput&) { QDir().mkpath(print::fileRisultato("Doc") + "/aperto"); },
         {}, {"ATTENZIONE! File %R bloccato! Chiuderlo o cancellarlo a mano prima di stampare!"}, false},
        {"result open in an editor", 2,
         [](Installazione&, print::RecordingOutput&) {
             const QFileInfo r(print::fileRisultato("Doc"));
             Installazione::write(r.absolutePath() + "/.~lock." + r.fileName() + "#", "x");
         },
         {}, {"ATTENZIONE! File %R bloccato! Chiuderlo o cancellarlo a mano prima di stampare!"}, false},
        {"bad template", 2,
         [](Installazione& i, print::RecordingOutput&) { Installazione::write(i.modelli() + "Doc.rtf", "{<x>}"); },
         {}, {"Parse error"}, false},
    };
    // A new installation and recording output for each scenario, so no file or recorded call
    // carries over to the next.
    for (const Scenario& s : scenarios) {
        Installazione inst;
        print::ScopedRecordingOutput out;
        const QString result = print::fileRisultato("Doc");
        QStringList asked;
        // Records each request as name/copies and answers printer Ufficio with 2 copies, or 0
        // copies when 0 were asked.
        print::ricercaStampante() = [&](const QString& stampa, int copie) {
            asked << stampa + "/" + QString::number(copie);
            return print::SceltaStampante{"Ufficio", copie == 0 ? 0 : 2};
        };
        Installazione::write(inst.modelli() + "Doc.rtf", kTemplate);
        Installazione::write(print::fileDati(inst.modelli() + "Doc"), kData);
        s.prepare(inst, out);

        EXPECT_EQ(print::StampaModello("F", "Doc", s.copie), s.ok) << s.name;
        EXPECT_EQ(out.actions(), s.actions) << s.name;
        QStringList shown;
        for (const auto& r : inst.dialog.shown())
            shown << (r.title == "Parse error" ? r.title : r.text);
        EXPECT_EQ(shown, s.messages.isEmpty() ? QStringList() : QStringList{QString(s.messages.first()).replace("%R", result)})
            << s.name;
        // The data file must be gone after every run, including those that stop before rendering.
        EXPECT_FALSE(QFileInfo::exists(print::fileDati(inst.modelli() + "Doc"))) << s.name;
        // The lookup is asked once per run, with FATTURA for genre F, and with 0 copies in test
        // mode.
        EXPECT_EQ(asked, QStringList{QString("FATTURA/%1").arg(store::contesto().ModoTest ? 0 : s.copie)}) << s.name;
        // Runs that stopped before any output leave nothing more to check.
        if (s.actions.isEmpty())
            continue;
        // Preview and paper both render the same result: the template with value-of replaced by
        // the data's text.
        EXPECT_EQ(Installazione::read(result), "{\\rtf1 Caff\\'e8}") << s.name;
        if (s.actions.first() == "edit") {
            EXPECT_EQ(out.calls[0].files, QStringList{result}) << s.name;
        } else {
            EXPECT_EQ(out.calls[0].files, QStringList{result}) << s.name;
            // Calls after the render are prints of a PDF: the first to Ufficio, the repeat after a
            // missing printer with an empty printer name, each with the lookup's 2 copies.
            for (size_t i = 1; i < out.calls.size(); ++i) {
                EXPECT_EQ(out.calls[i].copies, 2) << s.name;
                EXPECT_EQ(out.calls[i].printer, i == 1 ? "Ufficio" : "") << s.name;
                // The PDF printed is a temporary one, gone afterwards.
                EXPECT_FALSE(QFileInfo::exists(out.calls[i].files[0])) << s.name;
            }
        }
    }
}

TEST(StampaModello, PrintNamesOperatorNotFoundAndDeletingTheResult)
{
    Installazione inst;
    print::ScopedRecordingOutput out;
    QStringList asked;
    // An empty printer name with 1 copy; the lambda captures answer by reference, so later
    // assignments change what the lookup returns.
    std::optional<print::SceltaStampante> answer = print::SceltaStampante{"", 1};
    print::ricercaStampante() = [&](const QString& stampa, int) {
        asked << stampa;
        return answer;
    };
    const QString result = print::fileRisultato("Doc");
    Installazione::write(inst.modelli() + "Doc.rtf", kTemplate);
    // Each genre reaches the lookup under its own name, F as FATTURA, B as BOLLA, R as RICVERS,
    // PARTITARIO unchanged; with deletion asked the result file is gone after each print.
    for (const char* kind : {"F", "B", "R", "PARTITARIO"}) {
        // Written again each round because each print removes the data file.
        Installazione::write(print::fileDati(inst.modelli() + "Doc"), kData);
        EXPECT_TRUE(print::StampaModello(kind, "Doc", 1, true));
        EXPECT_FALSE(QFileInfo::exists(result)) << kind;
    }
    EXPECT_EQ(asked, QStringList({"FATTURA", "BOLLA", "RICVERS", "PARTITARIO"}));

    // The editable preview keeps its file even when deleting was asked.
    answer = print::SceltaStampante{"", 0};
    Installazione::write(print::fileDati(inst.modelli() + "Doc"), kData);
    EXPECT_TRUE(print::StampaModello("F", "Doc", 1, true));
    EXPECT_TRUE(QFileInfo::exists(result));

    // An operator the lookup cannot find prints nothing.
    out.calls.clear();
    // With no answer from the lookup the call returns false, nothing is output and no message is
    // shown.
    answer.reset();
    EXPECT_FALSE(print::StampaModello("F", "Doc", 1));
    EXPECT_TRUE(out.calls.empty());
    EXPECT_TRUE(inst.dialog.shown().empty());
}

TEST(StampaModelloPDF, MakesTheNamedPdfAndOpensIt)
{
    Installazione inst;
    print::ScopedRecordingOutput out;
    Installazione::write(inst.modelli() + "DocPDF.rtf", kTemplate);
    Installazione::write(print::fileDati(inst.modelli() + "DocPDF"), kData);
    const QString pdf = inst.folder() + "PDF.archivio/FI_2026-0042";
    // A file already at the target path must be replaced, as the later check for %PDF content
    // shows.
    Installazione::write(pdf + ".pdf", "vecchio");

    EXPECT_TRUE(print::StampaModelloPDF("DocPDF", pdf, true, true));
    // The render comes first, then the named PDF is opened, and afterwards both the RTF result and
    // the data file are gone.
    EXPECT_EQ(out.actions(), QStringList({"render", "open"}));
    EXPECT_EQ(out.calls[1].files, QStringList{pdf + ".pdf"});
    EXPECT_TRUE(Installazione::read(pdf + ".pdf").startsWith("%PDF"));
    EXPECT_FALSE(QFileInfo::exists(print::fileRisultato("DocPDF")));
    EXPECT_FALSE(QFileInfo::exists(print::fileDati(inst.modelli() + "DocPDF")));
    EXPECT_TRUE(inst.dialog.shown().empty());
}

// Results of this host older than the limit go at start; newer ones, other
// hosts' and one an editor holds stay. The tag of a file carries a random part.
TEST(PulisciRisultati, OldResultsOfThisHostOnly)
{
    Installazione inst;
    const QString out = store::contesto().CartellaOutput;
    const QString mine = QFileInfo(print::fileRisultato("Doc")).fileName();
    EXPECT_TRUE(QRegularExpression("^Doc_result_.+-\\d+-[0-9a-f]{4}\\.rtf$").match(mine).hasMatch()) << qPrintable(mine);
    // mid(11) skips Doc_result_, and section(0, -3) drops the last two dash-separated parts; for
    // myhost-123-abcd.rtf that leaves myhost.
    const QString host = mine.mid(11).section('-', 0, -3);
    const QStringList files = {"A_result_" + host + "-1-0000.rtf", "B_result_" + host + "-2-0000.rtf",
                               "C_result_" + host + "-3-0000.rtf", "D_result_altro-4-0000.rtf"};
    const QDateTime old = QDateTime::currentDateTime().addDays(-5);
    for (const QString& f : files) {
        Installazione::write(out + f, "x");
        QFile file(out + f);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // A, C and D are dated five days back and B stays current; with a 3-day limit only A is
        // removed, since C is held by its lock file and D belongs to host altro.
        if (f[0] != 'B')
            file.setFileTime(old, QFileDevice::FileModificationTime);
    }
    Installazione::write(out + ".~lock." + files[2] + "#", "x");
    // The return value counts the files removed, here one.
    EXPECT_EQ(print::PulisciRisultati(out, 3), 1);
    EXPECT_FALSE(QFileInfo::exists(out + files[0]));
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(QFileInfo::exists(out + files[i])) << qPrintable(files[i]);
}
