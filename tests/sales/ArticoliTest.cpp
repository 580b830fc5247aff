// Articles: computed figures, code check, supplier, deletion and count on
// real databases.
#include "parties/AnagraficaFixture.h"
#include "sales/Articoli.h"
#include "store/Lookup.h"
#include "support/SceltaDaLista.h"

using sales::calcolaArticolo;
using sales::DatiArticolo;
using store::Money;

namespace {
// Parses text into Money; the cases write amounts with a point as decimal separator.
Money m(const char* text) { return Money::parse(QString::fromUtf8(text)); }
}  // namespace

TEST(CalcoliArticolo, MarkupsAndAverages)
{
    struct Caso {
        const char *ultimo, *prezzo, *carQta, *carVal, *scarQta, *scarVal;
        const char *ricarico, *medioCarico, *medioScarico, *mediaRicarico;
    };
    // First row: markup (12.5 − 10) / 10 × 100 = 25, load average 10 / 4 = 2.5, issue average 6 /
    // 2 = 3, average markup (3 − 2.5) / 2.5 × 100 = 20. The fourth row shows the average markup
    // taken from averages already rounded to four places: (6.6667 − 3.3333) / 3.3333 × 100 =
    // 100.003, not 100. The last row gives 0.00125, rounded half to even to 0.0012.
    const Caso casi[] = {
        {"10", "12.5", "4", "10", "2", "6", "25", "2.5", "3", "20"},
        {"0", "12.5", "0", "10", "0", "6", "0", "0", "0", "0"},     // divisors 0
        {"10", "0", "4", "10", "0", "0", "0", "2.5", "0", "-100"},   // no price, no issue
        {"3", "1", "3", "10", "3", "20", "-66.6667", "3.3333", "6.6667", "100.003"},
        {"8", "8.0001", "0", "0", "0", "0", "0.0012", "0", "0", "0"},  // half to even
    };
    for (const Caso& c : casi) {
        DatiArticolo d;
        d.ultimoAcquisto = m(c.ultimo);
        // The four price slots are set alike except the third, left empty, whose markup must come
        // out as an empty Money.
        d.prezzi = {m(c.prezzo), m(c.prezzo), {}, m(c.prezzo)};
        d.caricoQta = m(c.carQta);
        d.caricoValore = m(c.carVal);
        d.scaricoQta = m(c.scarQta);
        d.scaricoValore = m(c.scarVal);
        const auto r = calcolaArticolo(d);
        EXPECT_EQ(r.ricarico[0], m(c.ricarico)) << c.ultimo << " " << c.prezzo;
        EXPECT_EQ(r.ricarico[3], m(c.ricarico));
        EXPECT_EQ(r.ricarico[2], Money());
        EXPECT_EQ(r.prezzoMedioCarico, m(c.medioCarico));
        EXPECT_EQ(r.prezzoMedioScarico, m(c.medioScarico));
        EXPECT_EQ(r.percentualeMediaRicarico, m(c.mediaRicarico)) << c.carVal << " " << c.scarVal;
    }
}

namespace {

class ArticoliTest : public AnagraficaTest {
protected:
    // The fixture supplies w, sql, party and lastMessage; the Articoli under test is built for the
    // fixture's company and year.
    ArticoliTest() : art(w.azienda, w.anno) {}

    store::Dataset& a() { return art.tabArtico(); }
    store::Field& af(const char* n) { return a().field(QString::fromUtf8(n)); }
    // Inserts straight through SQL, bypassing the dataset, so rileggi must refresh it before the
    // new rows can be located.
    void articolo(const char* codice, const store::SqlValue& desc, const char* ultimo = "0", const char* pre1 = "0")
    {
        sql("INSERT INTO ARTICO (ART_COD, \"DESC\", ULT_PRE_AC_INI, PRE1) VALUES (?, ?, ?, ?)",
            {codice, desc, m(ultimo), m(pre1)});
    }
    void rileggi() { a().refresh(); }

    sales::Articoli art;
};

}  // namespace

TEST_F(ArticoliTest, NewArticleDefaultsAndComputedFiguresOfTheRow)
{
    articolo("A10", QStringLiteral("Vite"), "10", "12.5");
    rileggi();
    ASSERT_TRUE(a().locate(QStringLiteral("ART_COD"), QStringLiteral("A10")));
    // calcoli works on the current row: a last purchase of 10 and a price of 12.5 give 25.
    EXPECT_EQ(art.calcoli().ricarico[0], m("25"));
    a().append();
    for (const char* c : {"PRE1", "PRE4", "PROVV", "SCORT_MIN"})
        EXPECT_EQ(af(c).value(), store::SqlValue(Money())) << c;
    EXPECT_EQ(af("DATA_INS").asDate(), QDate::currentDate());
    EXPECT_EQ(af("DATA_MOD").asDate(), QDate::currentDate());
    a().cancel();
}

TEST_F(ArticoliTest, CodeCheckRefusesAnyExistingArticle)
{
    articolo("A1", QStringLiteral("Bullone"));
    articolo("A2", store::SqlValue());  // no description
    rileggi();
    ASSERT_TRUE(a().locate(QStringLiteral("ART_COD"), QStringLiteral("A1")));
    a().edit();
    af("ART_COD").setValue(QStringLiteral("A1"));
    // Setting a row's own code again is accepted without any message.
    EXPECT_TRUE(w.dialog.texts().isEmpty());
    EXPECT_THROW(af("ART_COD").setValue(QStringLiteral("A2")), store::Abort);
    // The message quotes the other article's description, empty here because A2 has none, and the
    // field keeps its previous code.
    EXPECT_EQ(lastMessage(), QStringLiteral("ATTENZIONE! Esiste già l'articolo \"\" con questo codice. Impossibile salvarlo!"));
    EXPECT_EQ(af("ART_COD").asString(), QStringLiteral("A1"));
    a().cancel();
    a().append();
    EXPECT_THROW(af("ART_COD").setValue(QStringLiteral("A1")), store::Abort);
    EXPECT_EQ(lastMessage(),
              QStringLiteral("ATTENZIONE! Esiste già l'articolo \"Bullone\" con questo codice. Impossibile salvarlo!"));
    af("ART_COD").setValue(QStringLiteral("A3"));
    a().post();
}

TEST_F(ArticoliTest, SupplierCompletedAndLookedUp)
{
    party(QStringLiteral("Ferramenta Srl"), {}, QStringLiteral("FO.IT.000005"));
    articolo("A1", QStringLiteral("Bullone"));
    rileggi();
    a().edit();
    af("COD_FOR1").setValue(QStringLiteral("FO.IT.5"));
    // The short code is completed with zero padding to the stored supplier code, and the
    // description field is filled from the supplier.
    EXPECT_EQ(af("COD_FOR1").asString(), QStringLiteral("FO.IT.000005"));
    EXPECT_EQ(af("COD_FOR1_DESC").asString(), QStringLiteral("Ferramenta Srl"));
    // an unknown supplier whose list is cancelled is refused
    EXPECT_THROW(af("COD_FOR1").setValue(QStringLiteral("FO.IT.9")), store::Abort);
    EXPECT_EQ(af("COD_FOR1").asString(), QStringLiteral("FO.IT.000005"));
    // A code with a space is refused too.
    EXPECT_THROW(af("COD_FOR1").setValue(QStringLiteral("F O.IT.9")), store::Abort);
    af("COD_FOR1").clear();
    // Clearing the code clears its description.
    EXPECT_TRUE(af("COD_FOR1_DESC").asString().isEmpty());
    a().post();
}

TEST_F(ArticoliTest, DeletionRefusedWhileAnyDocumentLineUsesTheArticle)
{
    articolo("A1", QStringLiteral("Bullone"));
    articolo("A2", QStringLiteral("Dado"));
    sql("INSERT INTO TABGEN (ID, GENERE, TIPO) VALUES (1, 'P', 'PR')");
    sql("INSERT INTO TABRIG (ID, TGEN_ID, ART_COD, QTA) VALUES (1, 1, 'A1', 2)");
    rileggi();
    ASSERT_TRUE(a().locate(QStringLiteral("ART_COD"), QStringLiteral("A1")));
    // Any document line for the article blocks removal, and the message gives their count.
    EXPECT_THROW(a().remove(), store::Abort);
    EXPECT_EQ(lastMessage(), QStringLiteral("ATTENZIONE! Esistono nr. 1 righe di documento per l'articolo A1. "
                                            "La cancellazione non è possibile!"));
    ASSERT_TRUE(a().locate(QStringLiteral("ART_COD"), QStringLiteral("A2")));
    w.dialog.answer(store::DialogButton::No);
    // Answering No to the confirmation aborts the removal; Yes lets it through, leaving one
    // article.
    EXPECT_THROW(a().remove(), store::Abort);
    EXPECT_EQ(w.dialog.shown().back().title, QStringLiteral("Conferma cancellazione"));
    EXPECT_EQ(lastMessage(), QStringLiteral("Vuoi cancellare l'articolo: A2 - Dado?"));
    w.dialog.answer(store::DialogButton::Yes);
    a().remove();
    EXPECT_EQ(art.Totale(), 1);
    EXPECT_TRUE(store::politica().saveEnabled());
}


TEST_F(ArticoliTest, SearchListLeavesOutCodeZeroAndMakesTheChoiceCurrent)
{
    for (const char* c : {"0", "A1", "B1"})
        articolo(c, QStringLiteral("Articolo"));
    rileggi();
    a().first();
    testsupport::SceltaDaLista lista(true);
    store::setListPresenter(&lista);
    EXPECT_TRUE(art.CercaArticolo());
    // The list presenter records the codes it was shown; code 0 must not be one of them.
    EXPECT_FALSE(lista.visti.contains(QStringLiteral("0")));
    EXPECT_EQ(af("ART_COD").asString(), QStringLiteral("B1"));
    // The presenter is a local object, so it is unset before the test ends and the object is
    // destroyed.
    store::setListPresenter(nullptr);
}

TEST_F(ArticoliTest, CountAndListLeaveOutTheFreeTextRow)
{
    // Deleting any * row first lets the next check show that the count does not simply subtract
    // one.
    sql("DELETE FROM ARTICO WHERE ART_COD = '*'");
    articolo("A1", QStringLiteral("Bullone"));
    EXPECT_EQ(art.Totale(), 1);  // no "*" row: not one less
    articolo("*", QStringLiteral("Descrittivo"));
    articolo("B1", QStringLiteral("Chiave"));
    rileggi();
    EXPECT_EQ(art.Totale(), 2);
    EXPECT_EQ(a().recordCount(), 2);
    // The dataset hides the * row as well: two records, and locating * fails.
    EXPECT_FALSE(a().locate(QStringLiteral("ART_COD"), QStringLiteral("*")));
}
