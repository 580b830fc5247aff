/*
 * Checks the payment terms part: the defaults of a new row, saving, finding a term's description
 * and terms by code, and refusing instalment counts outside 0 to 6. The fixture opens a company,
 * attaches the part to it and cancels pending changes on teardown, so no test leaves unsaved rows
 * behind.
 */
#include "schedules/Pagam.h"

#include "store/Dataset.h"
#include "store/Statement.h"
#include "store/TransactionPolicy.h"
#include "support/OpenCompany.h"

#include <gtest/gtest.h>

namespace {

class PagamTest : public ::testing::Test {
protected:
    // w is declared before pagam, so the company is open before attacca uses it.
    PagamTest() : pagam(schedules::Pagam::attacca(w.azienda)) {}
    // Annulla drops any row a test left unsaved.
    ~PagamTest() override { store::politica().Annulla(); }

    store::Dataset& t() { return pagam.tabPagam; }
    store::Field& campo(const char* nome) { return t().field(QLatin1String(nome)); }

    testsupport::OpenCompany w;
    schedules::Pagam& pagam;
};

}  // namespace

// A new term starts with one instalment, no end of month, no bill, no
// expenses; it is saved, found again and described; the part is attached
// once per module.
TEST_F(PagamTest, NewTermDefaultsSaveAndDescription)
{
    // A second attacca on the same company returns the same object.
    EXPECT_EQ(&schedules::Pagam::attacca(w.azienda), &pagam);
    t().append();
    EXPECT_EQ(campo("NUM_RATE").asInteger(), 1);
    EXPECT_EQ(campo("SCAD_FM").asString(), "N");
    EXPECT_EQ(campo("BOLLI").asString(), "N");
    EXPECT_EQ(campo("TIPO_EFF").asInteger(), 0);
    EXPECT_TRUE(campo("SPESE").asMoney().isZero());
    EXPECT_EQ(campo("SCAD6").asInteger(), 0);
    campo("COD_PAG").setValue(12);
    campo("DESC_PAG").setValue(QStringLiteral("Ri.Ba. 30/60 gg f.m."));
    campo("NUM_RATE").setValue(2);
    campo("SCAD_FM").setValue(QStringLiteral("S"));
    campo("SCAD1").setValue(30);
    campo("SCAD2").setValue(60);
    campo("TIPO_EFF").setValue(4);
    t().post();
    store::politica().Salva();

    EXPECT_EQ(pagam.DaiDescPagamento(QStringLiteral("12")), "Ri.Ba. 30/60 gg f.m.");
    // An unknown code, an empty code and a code holding a quote all give an empty description.
    for (const char* ignoto : {"13", "", "x'; --"})
        EXPECT_EQ(pagam.DaiDescPagamento(QString::fromUtf8(ignoto)), "") << ignoto;
    const auto termine = pagam.termine(12);
    ASSERT_TRUE(termine);
    EXPECT_EQ(termine->numRate, 2);
    EXPECT_TRUE(termine->fineMese);
    // giorni is indexed from 0, so giorni[1] holds SCAD2; SCAD_FM "S" gives fineMese true.
    EXPECT_EQ(termine->giorni[1], 60);
    EXPECT_EQ(termine->tipoEffetto, 4);
    EXPECT_FALSE(pagam.termine(13));
}

// More than six instalments, or fewer than none, cannot be saved: the row
// stays being edited with the message; 0 and 6 pass.
TEST_F(PagamTest, InstalmentsOutsideZeroToSixAreRefused)
{
    const struct {
        int rate;
        bool accettato;
    } casi[] = {{7, false}, {-1, false}, {0, true}, {6, true}};
    // Each case gets its own COD_PAG so accepted rows do not collide.
    int codice = 1;
    for (const auto& c : casi) {
        w.dialog.clear();
        t().append();
        campo("COD_PAG").setValue(codice++);
        campo("NUM_RATE").setValue(c.rate);
        if (c.accettato) {
            EXPECT_NO_THROW(t().post()) << c.rate;
            continue;
        }
        // post throws store::Abort after the warning and leaves the row in editing; cancel
        // discards it.
        EXPECT_THROW(t().post(), store::Abort) << c.rate;
        EXPECT_EQ(w.dialog.texts(), QStringList{"ATTENZIONE! Il numero di rate deve essere compreso tra 0 e 6!"});
        EXPECT_TRUE(t().isEditing());
        t().cancel();
    }
    // Only the two accepted rows, 0 and 6 instalments, reach PAGAM.
    EXPECT_EQ(store::Statement::scalar(w.azienda.principale(), "SELECT COUNT(*) FROM PAGAM").toInt(), 2);
}
