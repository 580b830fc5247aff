#include "print/Report.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

QString pagina(int n, const QStringList& testi)
{
    QString s = QStringLiteral("    <pagina>\n"
                               "      <numero>2026/%1</numero>\n"
                               "      <numero_old>%1</numero_old>\n"
                               "      <data_inizio>01.01.2026</data_inizio>\n"
                               "      <data_fine>31.03.2026</data_fine>\n")
                    .arg(n);
    for (const QString& t : testi)
        s += "      <riga>\n        <testo>" + t + "</testo>\n      </riga>\n";
    return s + "    </pagina>\n";
}

}  // namespace

// Five rows per page, numbering continuing from page 7 already printed.
TEST(TReport, PagesOfFixedRowsFilledWithTheDiagonalStroke)
{
    print::TReport r;
    r.IniziaReport(7, 5, "2026", "registro", "Registro IVA", "ACME S.r.l.", QDate(2026, 3, 31), QDate(2026, 1, 1));
    r.NuovaPagina();
    r.ScriviCampo("registro", "Vendite");
    r.AggiungiRiga(QString::fromUtf8("Caffè"));
    r.AggiungiRiga("seconda");
    // Three rows do not fit in the three left: a new page, the first filled.
    QStringList blocco{"a", "b", "c", "d"};
    r.AggiungiRighe(blocco);
    EXPECT_TRUE(blocco.isEmpty());
    EXPECT_EQ(r.pagina(), 9);
    EXPECT_EQ(r.righe(), 4);
    r.ChiudiPagina();
    r.ChiudiPagina();  // no page open: nothing
    // Without cancelling the rest of the page is empty rows.
    r.CancellaRighe = false;
    r.NuovaPagina();
    r.AggiungiRiga("x");
    r.NuovaPagina();  // closes the open page, filled with empty rows
    r.NuovaPagina();  // an empty page is closed too, never nested
    r.CancellaRighe = true;

    QString page8 = pagina(8, {"Caff\\'e8", "seconda", "*****", " *****", "  *****"});
    page8.insert(page8.indexOf("      <riga>"), "      <registro>Vendite</registro>\n");
    const QString expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<doc>\n"
                             "  <registro>\n"
                             "    <intestazione>ACME S.r.l.</intestazione>\n"
                             "    <titolo>Registro IVA</titolo>\n" +
                             page8 + pagina(9, {"a", "b", "c", "d", "*****"}) + pagina(10, {"x", "", "", "", ""}) +
                             pagina(11, {"", "", "", "", ""}) +
                             pagina(12, {"*****", " *****", "  *****", "   *****", "    *****"}) +
                             "  </registro>\n"
                             "</doc>\n";
    r.ChiudiPagina();
    EXPECT_EQ(r.GetXml() + "  </registro>\n</doc>\n", expected);
}

TEST(TReport, RowsWithoutAPageOpenOneAndCallsBeforeTheStartThrow)
{
    print::TReport r;
    EXPECT_THROW(r.NuovaPagina(), std::logic_error);
    r.IniziaReport(0, 3, "", "bilancio", "", "", QDate(), QDate());
    QStringList righe{"uno"};
    r.AggiungiRighe(righe);
    EXPECT_EQ(r.pagina(), 1);
    EXPECT_TRUE(r.GetXml().contains("<numero>/1</numero>\n      <numero_old>1</numero_old>\n"
                                    "      <data_inizio></data_inizio>\n      <data_fine></data_fine>\n"
                                    "      <riga>\n        <testo>uno</testo>"));
}

// A block reuses an open page that has no rows, and one longer than a page
// runs on over as many pages as it needs: no page of filler only.
TEST(TReport, BlocksReuseAnEmptyPageAndSplitWhenLongerThanAPage)
{
    print::TReport r;
    r.IniziaReport(0, 3, "", "giornale", "", "", QDate(), QDate());
    r.NuovaPagina();
    QStringList block{"1", "2", "3", "4", "5", "6", "7"};
    r.AggiungiRighe(block);
    EXPECT_EQ(r.pagina(), 3);
    EXPECT_EQ(r.righe(), 1);
    r.ChiudiPagina();
    const QString xml = r.GetXml();
    EXPECT_EQ(xml.count("<pagina>"), 3);
    EXPECT_EQ(xml.count("*****"), 2);  // only the last page's two unused rows
}
