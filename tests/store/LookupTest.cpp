/*
 * Tests the lookup helpers that fill a code and its description from the DOMINI list. A scripted
 * presenter stands in for the list: it records each request and picks a row by code. The fixture
 * opens a company, gives the printers dataset a lookup on the extra STAMPA_DESC column, and starts
 * an append, so each test edits a new row. The tests cover a known code filled without a list, a
 * code chosen from the list, searches by typed description, and the messages for unusable search
 * text or an undefined list.
 */
#include "store/Dataset.h"
#include "store/Lookup.h"
#include "support/OpenCompany.h"

#include <gtest/gtest.h>

using namespace store;

namespace {

// A list that records what it was asked and answers as told.
struct ScriptedList : ListPresenter {
    ListOutcome answer = ListOutcome::Cancelled;
    QString pick;  // code of the row to choose
    int shown = 0;
    QString searchText;
    ListQuery::Column column = ListQuery::Column::Codice;
    std::vector<ListQuery::Row> rows;

    // Stores the search text, column and rows of each call. If a row's code equals pick, it writes
    // that row's code and description into p. It returns answer either way.
    ListOutcome show(ListParameters& p, ListQuery& q) override
    {
        ++shown;
        searchText = q.searchText();
        column = q.searchColumn();
        rows = q.rows();
        for (const auto& r : q.rows())
            if (r.codice == pick) {
                p.chosenCode = r.codice;
                p.chosenDesc = r.descrizione;
            }
        return answer;
    }
};

class LookupTest : public ::testing::Test {
protected:
    LookupTest()
        : printers("tabStampanti", w.generale.principale(),
                   "SELECT s.*, CAST(NULL AS VARCHAR(50)) AS STAMPA_DESC FROM STAMPANTI s", "STAMPANTI")
    {
        LookupInfo info{"DOMINI", "VALORE", "DESC_IT", nullptr, "STAMPA", {}};
        printers.field("STAMPA_DESC").setLookup(info);
        printers.field("STAMPA_DESC").setDisplayLabel("Tipo di stampa");
        printers.open();
        printers.append();
        printers.field("UTENTE").setValue("ADMIN");
        // Installs the scripted list for every lookup. The destructor clears it again so nothing
        // keeps pointing at this fixture's member.
        setListPresenter(&list);
    }
    ~LookupTest() override { setListPresenter(nullptr); }

    // Limits DOMINI rows to the STAMPE domain.
    const SqlCondition stampe{"DOMINIO = ?", {QStringLiteral("STAMPE")}};
    testsupport::OpenCompany w;
    Dataset printers;
    ScriptedList list;
};

}  // namespace

TEST_F(LookupTest, AKnownCodeFillsItsDescriptionWithoutAList)
{
    printers.field("STAMPA").setValue("BOLLA");
    // BOLLA is a known code, so the check fills the description without showing the list.
    EXPECT_TRUE(CheckLookUp(printers.field("STAMPA"), true, stampe));
    EXPECT_EQ(list.shown, 0);
    EXPECT_FALSE(printers.field("STAMPA_DESC").asString().isEmpty());

    // NESSUNA is unknown, so the list is shown once, and the row picked by code, FATTURA, replaces
    // it.
    printers.field("STAMPA").setValue("NESSUNA");
    list.answer = ListOutcome::Chosen;
    list.pick = "FATTURA";
    EXPECT_TRUE(CheckLookUp(printers.field("STAMPA"), true, stampe));
    EXPECT_EQ(list.shown, 1);
    EXPECT_EQ(printers.field("STAMPA").asString(), "FATTURA");
    // Under the UM domain FATTURA is not found, and the check fails.
    EXPECT_FALSE(CheckLookUp(printers.field("STAMPA"), false, {"DOMINIO = ?", {QStringLiteral("UM")}}));
}

TEST_F(LookupTest, ATypedDescriptionSearchesByDescription)
{
    Field& desc = printers.field("STAMPA_DESC");
    desc.setValue("li");  // "Libro giornale", "Liquidazione IVA"
    // Two descriptions start with li, so the list opens on the description column with both rows,
    // Libro giornale first.
    EXPECT_FALSE(CheckLookUpDesc(desc, stampe));
    EXPECT_EQ(list.shown, 1);
    EXPECT_EQ(list.column, ListQuery::Column::Descrizione);
    EXPECT_EQ(list.searchText, "li");
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].descrizione, "Libro giornale");

    desc.setValue("%iva");  // inside the description
    CheckLookUpDesc(desc, stampe);
    EXPECT_EQ(list.rows.size(), 2u);
    for (const auto& r : list.rows)
        EXPECT_TRUE(r.descrizione.endsWith("IVA")) << r.descrizione.toStdString();

    desc.setValue("Registri IVA");  // names exactly one row: taken without the list
    EXPECT_TRUE(CheckLookUpDesc(desc, stampe));
    EXPECT_EQ(list.shown, 2);
    EXPECT_EQ(printers.field("STAMPA").asString(), "REGIVA");
    desc.clear();  // empties the code, which is required here
    EXPECT_FALSE(CheckLookUpDesc(desc, stampe));
    EXPECT_TRUE(printers.field("STAMPA").isNull());
    EXPECT_TRUE(w.dialog.saw("Attenzione! Questo campo è obbligatorio!"));
}

TEST_F(LookupTest, UnusableSearchTextsAndUndefinedListsSayWhy)
{
    ListQuery q(w.generale.principale(), "DOMINI", "VALORE", "DESC_IT", stampe);
    // 300 characters cannot be used as search text. The search warns, ignores the text and returns
    // every row.
    EXPECT_TRUE(q.search(QString(300, QLatin1Char('X')), ListQuery::Column::Codice));
    EXPECT_TRUE(w.dialog.saw("I valori immessi come ricerca non sono validi e non sono considerati!"));
    EXPECT_GT(q.rows().size(), 3u);  // every row of the list

    // UTENTE has no lookup defined, so ListaDB fails and says so.
    EXPECT_FALSE(ListaDB(printers.field("UTENTE"), false));
    EXPECT_TRUE(w.dialog.saw("La lista valori non è stata definita correttamente in fase di programmazione!"));
}
