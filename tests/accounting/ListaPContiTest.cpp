#include "accounting/ContabilitaFixture.h"
#include "accounting/ListaPConti.h"

#include "store/Dialog.h"
#include "store/Lookup.h"

using namespace accounting;

namespace {

// The list window as a script: records what it was shown and answers with
// the row of `pick` (nothing when empty or absent).
struct ListaScritta : PresentatoreConti {
    QString pick;
    int shown = 0;
    QString testo;
    ListaPConti::Colonna colonna = ListaPConti::Colonna::Descrizione;
    QStringList codici;

    std::optional<ListaPConti::Riga> mostra(ListaPConti& lista, int) override
    {
        ++shown;
        testo = lista.testo();
        colonna = lista.colonna();
        codici.clear();
        for (const auto& r : lista.righe())
            codici << r.codice;
        for (const auto& r : lista.righe())
            if (r.codice == pick)
                return r;
        return std::nullopt;
    }
};

class ListaPContiTest : public ContabilitaTest {
protected:
    ListaPContiTest()
        : regs("tabConti", w.anno.principale(),
               "SELECT r.*, CAST(NULL AS VARCHAR(45)) AS CONTO_DESC FROM REGIVA r", "REGIVA")
    {
        regs.field("CONTO_DESC").setLookup({"PCONTI", "CODICE", "DESC", nullptr, "CONTO", {}});
        regs.open();
        regs.append();
        regs.field("CODICE").setValue("V");
        setPresentatoreConti(&lista);
    }
    ~ListaPContiTest() override { setPresentatoreConti(nullptr); }

    bool check(const char* codice, bool interattivo, Gruppi gruppi = {Gruppo::PianoConti},
               TipoConto tipo = TipoConto::Tutti)
    {
        regs.field("CONTO").setValue(codice);
        return CheckLookUp(regs.field("CONTO"), interattivo, tipo, gruppi);
    }

    store::Dataset regs;
    ListaScritta lista;
};

}  // namespace

TEST_F(ListaPContiTest, ASottocontoOfTheGroupsFillsItsDescriptionWithoutTheList)
{
    EXPECT_TRUE(check("CO.01.000002", true));
    EXPECT_EQ(regs.field("CONTO_DESC").asString(), "Spese bancarie");
    EXPECT_TRUE(check("CL.01.000001", false, {Gruppo::Clienti, Gruppo::Fornitori}));
    EXPECT_EQ(lista.shown, 0);
    // of another class
    EXPECT_FALSE(check("CO.01.000002", false, Gruppi::tutti(), TipoConto::Attivita));
    EXPECT_TRUE(check("CO.01.000002", false, Gruppi::tutti(), TipoConto::Costi));
}

// A code the field's groups do not admit is never taken silently: the list
// opens searched on it, and what the operator may choose is a sottoconto.
TEST_F(ListaPContiTest, AWrongOrIncompleteCodeOpensTheListPreSearched)
{
    EXPECT_FALSE(check("CL.01.000001", false));
    EXPECT_EQ(lista.shown, 0);

    EXPECT_FALSE(check("CL.01.000001", true));
    EXPECT_EQ(lista.shown, 1);
    EXPECT_EQ(lista.testo, "CL.01.000001");
    EXPECT_EQ(lista.colonna, ListaPConti::Colonna::Codice);
    EXPECT_TRUE(lista.codici.isEmpty());  // customers are not in a P list
    EXPECT_EQ(regs.field("CONTO").asString(), "CL.01.000001");

    // a conto lists its sottoconti; choosing the conto itself gives nothing
    lista.pick = "CO.01.000000";
    EXPECT_FALSE(check("CO.01.000000", true));
    EXPECT_EQ(lista.testo, "CO.01.");
    EXPECT_EQ(lista.codici, QStringList({"CO.01.000000", "CO.01.000001", "CO.01.000002"}));
    EXPECT_EQ(regs.field("CONTO").asString(), "CO.01.000000");

    lista.pick = "CO.01.000001";
    EXPECT_TRUE(check("CO.01.000000", true));
    EXPECT_EQ(regs.field("CONTO").asString(), "CO.01.000001");
    EXPECT_EQ(regs.field("CONTO_DESC").asString(), "Banca Intesa");
}

TEST_F(ListaPContiTest, ListOrderSearchAndEmptyField)
{
    ListaPConti l(w.anno.principale());
    l.ImpostaFiltro(Gruppi::tutti());
    l.cerca("");
    ASSERT_EQ(l.righe().size(), 11u);
    EXPECT_EQ(l.righe().front().codice, "AB.00.000000");  // AT before CO
    EXPECT_EQ(l.righe().back().codice, "CO.01.000002");
    EXPECT_EQ(l.righe()[1].descrizione, "  Crediti");
    EXPECT_EQ(l.righe().back().livello, 3);
    l.cerca("ban");
    EXPECT_EQ(l.righe().size(), 1u);  // "Banca Intesa"
    l.percentuale();
    EXPECT_EQ(l.testo(), "%ban");
    EXPECT_EQ(l.righe().size(), 2u);  // and "Spese bancarie"
    l.invertiColonna();
    EXPECT_EQ(l.colonna(), ListaPConti::Colonna::Codice);
    EXPECT_TRUE(l.righe().empty());

    // one sottoconto matching a description is taken without the list
    regs.field("CONTO_DESC").setValue("%bancarie");
    EXPECT_TRUE(CheckLookUpDesc(regs.field("CONTO_DESC"), TipoConto::Tutti, Gruppi::tutti()));
    EXPECT_EQ(regs.field("CONTO").asString(), "CO.01.000002");
    EXPECT_EQ(regs.field("CONTO_DESC").asString(), "Spese bancarie");
    EXPECT_EQ(lista.shown, 0);

    regs.field("CONTO").setValue(QString());
    EXPECT_TRUE(CheckLookUp(regs.field("CONTO"), true, TipoConto::Tutti, Gruppi::tutti()));
    EXPECT_TRUE(regs.field("CONTO_DESC").asString().isEmpty());
}

TEST_F(ListaPContiTest, NoLookupWhileAListIsShown)
{
    store::ListaInCorso inCorso;
    EXPECT_TRUE(check("CL.01.000001", true));
    EXPECT_EQ(lista.shown, 0);
}
