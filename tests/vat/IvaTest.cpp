/*
 * Tests the reverse-charge code set and the field rules of the VAT codes table on a company opened
 * by testsupport::OpenCompany. The fixture adds codes through the TABIVA dataset and counts how
 * many rows the set's in() or nonIn() SQL fragment selects, with the values from parametri()
 * bound. The set is checked after post, edit, remove, Salva and Annulla, and again once the
 * database is closed, when reading fails.
 */
#include "vat/Iva.h"

#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Statement.h"
#include "store/TransactionPolicy.h"
#include "support/OpenCompany.h"

#include <gtest/gtest.h>

using vat::ListaCodici;

namespace {

class IvaTest : public ::testing::Test {
protected:
    IvaTest() : iva(w.azienda, w.anno) {}

    // Each call appends and posts one row; the check on append shows that REV_CHARGE starts at 0
    // when not set.
    void nuovoCodice(const char* codice, int revCharge)
    {
        store::Dataset& t = iva.tabTabIVA();
        t.append();
        EXPECT_EQ(t.field("REV_CHARGE").asInteger(), 0);
        t.field("COD_IVA").setValue(codice);
        t.field("DESC").setValue("Codice");
        t.field("ALIQUOTA").setValue(22);
        t.field("REV_CHARGE").setValue(revCharge);
        t.post();
    }
    // How many TABIVA rows the set selects, bound as a query would.
    int64_t selezionati(const ListaCodici& lista, bool esclusi = false)
    {
        // Counting with both fragments shows that they split the table: with "R" and "R22"
        // present, each one selects 1 row.
        const QString where = esclusi ? lista.nonIn("COD_IVA") : lista.in("COD_IVA");
        return store::Statement::scalar(w.azienda.principale(), "SELECT COUNT(*) FROM TABIVA WHERE " + where,
                                        lista.parametri())
            .toInt();
    }

    // Declared before iva, so it is constructed first; iva's initializer reads w.azienda and
    // w.anno.
    testsupport::OpenCompany w;
    vat::Iva iva;
};

}  // namespace

// The set follows the table at once: right after a post, after a delete and
// after Cancel, without reopening the company.
TEST_F(IvaTest, ReverseChargeSetFollowsTheCodes)
{
    EXPECT_TRUE(iva.ListaIVARevCharge().vuota());
    EXPECT_TRUE(iva.ListaIVARevCharge().valida());
    EXPECT_EQ(selezionati(iva.ListaIVARevCharge()), 0);

    // The code is stored as "R", in upper case, which is why locate("COD_IVA", "R") finds it
    // below.
    nuovoCodice("r", 0);  // a code named "R" is not reverse charge unless ticked
    EXPECT_TRUE(w.azienda.ModificheAperte);
    EXPECT_TRUE(iva.ListaIVARevCharge().vuota());
    EXPECT_EQ(selezionati(iva.ListaIVARevCharge()), 0);
    EXPECT_EQ(selezionati(iva.ListaIVARevCharge(), true), 1);

    nuovoCodice("R22", 1);
    EXPECT_EQ(iva.ListaIVARevCharge().codici(), QStringList{"R22"});
    EXPECT_EQ(selezionati(iva.ListaIVARevCharge()), 1);
    EXPECT_EQ(selezionati(iva.ListaIVARevCharge(), true), 1);

    store::Dataset& t = iva.tabTabIVA();
    ASSERT_TRUE(t.locate("COD_IVA", "R"));
    t.edit();
    t.field("REV_CHARGE").setValue(1);
    t.post();
    EXPECT_EQ(iva.ListaIVARevCharge().codici(), QStringList({"R", "R22"}));

    // Salva commits the edited "R", so the remove below can be undone by Annulla, which brings "R"
    // back into the set.
    store::politica().Salva();
    ASSERT_TRUE(t.locate("COD_IVA", "R"));
    t.remove();
    EXPECT_EQ(iva.ListaIVARevCharge().codici(), QStringList{"R22"});
    store::politica().Annulla();
    EXPECT_EQ(iva.ListaIVARevCharge().codici(), QStringList({"R", "R22"}));

    for (const char* codice : {"R", "R22"}) {
        ASSERT_TRUE(t.locate("COD_IVA", codice));
        t.remove();
    }
    // Removing every reverse-charge code empties the set, but it stays valid because the reading
    // succeeded.
    EXPECT_TRUE(iva.ListaIVARevCharge().vuota());
    EXPECT_TRUE(iva.ListaIVARevCharge().valida());
}

TEST_F(IvaTest, FieldRulesOfTheCodes)
{
    store::Dataset& t = iva.tabTabIVA();
    t.append();
    t.field("COD_IVA").setValue("e10");
    EXPECT_EQ(t.field("COD_IVA").asString(), "E10");
    // 122 is refused with Abort and the range message; 0 to 100 is allowed.
    EXPECT_THROW(t.field("ALIQUOTA").setValue(122), store::Abort);
    EXPECT_EQ(w.dialog.texts().back(), "ATTENZIONE! La percentuale deve essere compresa tra 0 e 100!");
    t.field("PRO_RATA").setValue("e");
    EXPECT_EQ(t.field("PRO_RATA").asString(), "E");
    EXPECT_THROW(t.field("PRO_RATA").setValue("Q"), store::Abort);
    t.cancel();

    // the drop-downs of "Tipo Iva" and "Tipo Iva elenco CLI/FOR"
    const auto tipi = vat::valoriDominio(w.generale, "TIPO_IVA");
    ASSERT_FALSE(tipi.empty());
    EXPECT_EQ(tipi.front(), std::make_pair(QStringLiteral("1"), QStringLiteral("Imponibile")));
    // An unknown domain gives an empty list rather than an error.
    EXPECT_TRUE(vat::valoriDominio(w.generale, "NESSUNO").empty());
}

TEST_F(IvaTest, AFailedReadingIsShownAndMarksTheSetInvalid)
{
    // With the database closed the set cannot be read: it turns invalid and empty, and in() gives
    // "1 = 0", which selects no rows.
    w.azienda.CloseDatabase();
    EXPECT_FALSE(iva.ListaIVARevCharge().valida());
    const ListaCodici lista = iva.DaiIVARevCharge();
    EXPECT_FALSE(lista.valida());
    EXPECT_TRUE(lista.vuota());
    EXPECT_EQ(lista.in("COD_IVA"), "1 = 0");
    EXPECT_TRUE(w.dialog.saw("ATTENZIONE! Errore nel calcolo dell'IVA Reverse charge!"));
}
