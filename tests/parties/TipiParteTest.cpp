// The party types read from the chart, and the addresses of the web and
// mail buttons.
#include "AnagraficaFixture.h"
#include "parties/IndirizziWeb.h"
#include "parties/TipiParte.h"

using parties::Ruolo;

namespace {
// Joins each type's code and caption with a bar, keeping the order ImpostaMastri returns, so a
// whole list compares in one expectation.
QStringList captions(const std::vector<parties::TipoParte>& tipi)
{
    QStringList out;
    for (const parties::TipoParte& t : tipi)
        out << t.tipo + QLatin1Char('|') + t.caption;
    return out;
}
}  // namespace

TEST_F(AnagraficaTest, TypesComeFromTheChartWithTheirCaptions)
{
    sql("INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES ('CL.CE.000000', 'CLIENTI COMUNITA'' EUROPEA', "
        "'AT', 'C')");
    sql("INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES ('CL.PU.000000', 'enti pubblici', 'AT', 'C')");
    // Only CE and PU are inserted here, yet the result has three types with IT among them; each
    // caption is the code followed by the description in title case, so 'enti pubblici' becomes
    // 'PU Enti Pubblici'.
    EXPECT_EQ(captions(parties::ImpostaMastri(w.anno.principale(), Ruolo::Cliente, QStringLiteral("CL"))),
              (QStringList{"CE|CE Comunita' Europea", "IT|IT Italia", "PU|PU Enti Pubblici"}));
    // a company whose chart has no such ledger: the built-in list
    const QStringList fornitori =
        captions(parties::ImpostaMastri(w.anno.principale(), Ruolo::Fornitore, QStringLiteral("XX")));
    // The XX supplier list has seven types from IT to CC, whereas the built-in client list has
    // five.
    EXPECT_EQ(fornitori.size(), 7);
    EXPECT_EQ(fornitori.front(), QStringLiteral("IT|IT Italia"));
    EXPECT_EQ(fornitori.back(), QStringLiteral("CC|CC Carta Carburante"));
    EXPECT_EQ(parties::tipiPredefiniti(Ruolo::Cliente).size(), 5u);
}

TEST(IndirizziWeb, WebPrefixOnlyWhenMissingAndMailAddressCannotAddParameters)
{
    const std::pair<const char*, const char*> web[] = {
        {"www.example.it", "http://www.example.it"},
        {"https://www.example.it/a?b=1", "https://www.example.it/a?b=1"},
        {"HTTP://Example.it", "http://example.it"},
        {" http://example.it ", "http://example.it"},
    };
    for (const auto& [in, out] : web)
        EXPECT_EQ(parties::indirizzoWeb(QString::fromUtf8(in)).toString(), QString::fromUtf8(out)) << in;

    // The text after the question mark must stay in the mailto path instead of becoming query
    // parameters.
    const QUrl mail = parties::indirizzoMail(QStringLiteral("a@b.it?subject=x&attach=/etc/passwd"));
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_FALSE(mail.hasQuery());
    EXPECT_EQ(mail.path(), QStringLiteral("a@b.it?subject=x&attach=/etc/passwd"));
    EXPECT_EQ(parties::indirizzoMail(QStringLiteral("rossi@example.it")).toString(),
              QStringLiteral("mailto:rossi@example.it"));
}

TEST_F(AnagraficaTest, ShowAPartyLeavesASelectionThatHidesItAndInsertFromListDrawsACode)
{
    party(QStringLiteral("Rossi"), QStringLiteral("CL.IT.000001"));
    party(QStringLiteral("Bianchi"), {}, QStringLiteral("FO.IT.000001"));
    // In the suppliers view only Bianchi is visible, so showing client Rossi has to switch the
    // view to clients and suppliers and leave the cursor on Rossi.
    registro.Visualizza(parties::Anagrafica::Vista::Fornitori);
    EXPECT_EQ(t().recordCount(), 1);
    ASSERT_TRUE(registro.MostraParte(Ruolo::Cliente, QStringLiteral("CL.IT.000001")));
    EXPECT_EQ(registro.vista(), parties::Anagrafica::Vista::ClientiFornitori);
    EXPECT_EQ(f("RAGIONE").asString(), QStringLiteral("Rossi"));
    // the agent's name comes from the company's read-only list
    store::Statement::exec(w.azienda.principale(),
                           QStringLiteral("INSERT INTO AGENTI (CODICE, NOMINATIVO) VALUES ('A1', 'Mario Neri')"));
    t().edit();
    f("AGENTE").setValue(QStringLiteral("A1"));
    EXPECT_EQ(registro.NomeAgente(), QStringLiteral("Mario Neri"));
    t().cancel();
    // A supplier code with no record returns false.
    EXPECT_FALSE(registro.MostraParte(Ruolo::Fornitore, QStringLiteral("FO.IT.000009")));
    // FO.IT.000001 is taken, so the record opened for insertion gets the next number.
    registro.NuovaDaLista(Ruolo::Fornitore);
    EXPECT_EQ(t().state(), store::DatasetState::Insert);
    EXPECT_EQ(f("COD_FOR").asString(), QStringLiteral("FO.IT.000002"));
}
