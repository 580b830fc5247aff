#include "schedules/ListaScadenze.h"

#include "../print/PrintFixture.h"
#include "print/LibreOfficeOutput.h"
#include "print/Report.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using schedules::ListaScadenze;

namespace {

ListaScadenze::Testata testata()
{
    ListaScadenze::Testata t;
    t.titolo = "STAMPA ELENCO SCADENZE CLIENTI";
    t.rigaTotali = "TOTALI: scadenze / acconti / da incassare:";
    t.ragione = "Ditta Prova";
    t.ragione2 = "S.r.l.";
    t.dataStampa = QDate(2026, 6, 15);
    t.dal = QDate(2026, 1, 1);
    t.al = QDate(2026, 6, 30);
    return t;
}

// An open instalment with an advance, and a closed one whose remainder
// counts neither on its row nor in the totals.
std::vector<ListaScadenze::Riga> righe()
{
    ListaScadenze::Riga aperta;
    aperta.codice = "04.01.000012";
    aperta.nome = QString::fromUtf8("Rossi Mario S.r.l.");
    aperta.telefono = "0543 123456";
    aperta.numero = "12/2026";
    aperta.data = QDate(2026, 3, 10);
    aperta.totale = store::Money::parse("1220");
    aperta.scadenza = QDate(2026, 4, 30);
    aperta.importo = store::Money::parse("1000");
    aperta.acconto = store::Money::parse("300");
    aperta.daIncassare = store::Money::parse("700");
    aperta.tipoEffetto = 2;
    aperta.descrizioneEffetto = "Ricevuta bancaria";
    aperta.rata = 1;
    aperta.rate = 2;
    ListaScadenze::Riga chiusa = aperta;
    chiusa.nome = QString::fromUtf8("Caffè Bianchi & Figli, commercio all'ingrosso");
    chiusa.importo = store::Money::parse("220");
    chiusa.acconto = store::Money();
    chiusa.daIncassare = store::Money::parse("220");
    chiusa.rata = 2;
    chiusa.chiusa = true;
    return {aperta, chiusa};
}

QStringList testi(const QString& xml)
{
    QStringList out;
    static const QRegularExpression re("<testo>(.*)</testo>");
    for (auto it = re.globalMatch(xml); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

}  // namespace

// The XML of a short list: heading and title with the dates, one page of
// 44 rows opening with the column line between rules, the rows in their
// columns, the totals of amounts, advances and open remainders, and empty
// rows (no diagonal stroke) after them.
TEST(ListaScadenze, RowsTotalsAndHeadingInTheXml)
{
    print::TReport r;
    ListaScadenze::scrivi(r, testata(), righe());
    const QString xml = r.GetXml();
    EXPECT_TRUE(xml.contains("<ListaB>"));
    EXPECT_TRUE(xml.contains("<intestazione>AZIENDA : Ditta Prova S.r.l.\\tab Data di Stampa : 15/06/2026</intestazione>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<titolo>STAMPA ELENCO SCADENZE CLIENTI DAL 01/01/2026 AL 30/06/2026</titolo>"));
    EXPECT_EQ(xml.count("<pagina>"), 1);

    const QStringList t = testi(xml);
    ASSERT_EQ(t.size(), 44);
    const QString regola(199, '-');
    EXPECT_EQ(t[0], regola);
    EXPECT_EQ(t[1], ListaScadenze::rigaColonne());
    EXPECT_EQ(t[2], regola);
    EXPECT_EQ(t[3], "04.01.000012  Rossi Mario S.r.l.             0543 123456         12/2026 10/03/2026      1.220,00  "
                    "30/04/2026      1.000,00        300,00        700,00  2 Ricevuta bancaria            1/2  APERTA");
    // the name cut to 30 (escaped for RTF), the closed row's remainder 0,00
    EXPECT_TRUE(t[4].startsWith("04.01.000012  Caff\\'e8 Bianchi &amp; Figli, commerc 0543")) << t[4].toStdString();
    EXPECT_TRUE(t[4].endsWith("220,00          0,00          0,00  2 Ricevuta bancaria            2/2  CHIUSA")) << t[4].toStdString();
    EXPECT_EQ(t[5], regola);
    EXPECT_EQ(t[6], QString("TOTALI: scadenze / acconti / da incassare:").rightJustified(110)
                        + "     1.220,00        300,00        700,00");
    for (int i = 7; i < 44; ++i)
        EXPECT_EQ(t[i], "");
}

// Titles without dates in use, the PDF's name, and the paging: 41 rows fit
// under the column line, the 42nd opens a page with its own column line,
// and the totals never leave their rule behind.
TEST(ListaScadenze, TitleFileNameAndPages)
{
    ListaScadenze::Testata t = testata();
    t.tutteLeDate = true;
    EXPECT_EQ(ListaScadenze::titolo(t), "STAMPA ELENCO SCADENZE CLIENTI");
    EXPECT_TRUE(ListaScadenze::nomePdf(t).endsWith("ListaB__"));
    t.tutteLeDate = false;
    t.dal = QDate();
    EXPECT_EQ(ListaScadenze::titolo(t), "STAMPA ELENCO SCADENZE CLIENTI AL 30/06/2026");
    EXPECT_TRUE(ListaScadenze::nomePdf(t).endsWith("ListaB__2026_06_30"));

    struct Caso {
        int righe, pagine;
    };
    for (const Caso c : {Caso{39, 1}, Caso{40, 2}, Caso{41, 2}, Caso{42, 2}}) {
        std::vector<ListaScadenze::Riga> molte(size_t(c.righe), righe()[0]);
        print::TReport r;
        ListaScadenze::scrivi(r, t, molte);
        const QString xml = r.GetXml();
        EXPECT_EQ(xml.count("<pagina>"), c.pagine) << c.righe;
        const QStringList testo = testi(xml);
        EXPECT_EQ(testo.size(), 44 * c.pagine) << c.righe;
        EXPECT_EQ(testo.count(ListaScadenze::rigaColonne()), c.pagine) << c.righe;
        EXPECT_EQ(testo.count(QString(199, '-')), 2 * c.pagine + 1) << c.righe;
        const int totali = int(testo.indexOf(QRegularExpression("^ +TOTALI:.*")));
        EXPECT_EQ(testo[totali - 1], QString(199, '-')) << c.righe;
    }
}

// The list through the real print engine: the PDF named after the dates
// is made and offered for viewing, and its text holds the totals line and
// whole rows (199 characters fit across the landscape page).
TEST(ListaScadenze, RealPdfHoldsTheTotalsLine)
{
    BRIVANTA_REQUIRE_PROGRAM("soffice");
    BRIVANTA_REQUIRE_PROGRAM("pdftotext");
    printtest::Installazione inst;
    QFile::copy(BRIVANTA_SEED_MODELLI "/ListaB.rtf", inst.modelli() + "ListaB.rtf");
    print::LibreOfficeOutput lo;
    lo.opener = "true";  // the viewer
    print::setOutput(&lo);
    const bool ok = ListaScadenze::stampa(testata(), righe());
    print::setOutput(nullptr);
    ASSERT_TRUE(ok) << inst.dialog.shown().size();

    const QString pdf = inst.folder() + "Output/ListaB_2026_01_01_2026_06_30.pdf";
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(text.count('\f'), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("TOTALI: scadenze / acconti / da incassare: +1\\.220,00 +300,00 +700,00")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("04\\.01\\.000012 +Rossi Mario S\\.r\\.l\\. .* 1/2 +APERTA")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString(199, '-'))) << text.toStdString();
    EXPECT_FALSE(QFile::exists(inst.modelli() + "ListaB.xml"));
}
