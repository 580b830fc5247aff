/*
 * Tests the company's templates table. A new row starts with PREDEFINITO 0, and nomeFileModello
 * keeps only the base name of a file path. NOME_FILEPDF follows NOME_FILE with a PDF suffix,
 * clears when it is cleared, and stays null when GENERE is D. A post stays pending as a company
 * change until it is discarded through the transaction policy.
 */
#include "store/Dataset.h"
#include "store/TransactionPolicy.h"
#include "support/OpenCompany.h"

#include <gtest/gtest.h>

using namespace store;

TEST(ModelliTable, ThePdfVariantFollowsTheTemplateFileExceptForCounterSales)
{
    testsupport::OpenCompany w;
    Dataset& m = w.azienda.tabModelli;
    ASSERT_TRUE(m.isOpen());
    m.append();
    EXPECT_EQ(m.field("PREDEFINITO").asInteger(), 0);
    m.field("GENERE").setValue("B");
    m.field("NOME").setValue("BOLLA");
    m.field("DESCRIZIONE").setValue("Bolla");
    m.field("NOME_FILE").setValue(nomeFileModello("/inst/Modelli/Bolla.rtf"));
    EXPECT_EQ(m.field("NOME_FILE").asString(), "Bolla");
    EXPECT_EQ(m.field("NOME_FILEPDF").asString(), "BollaPDF");
    m.field("NOME_FILE").clear();
    EXPECT_TRUE(m.field("NOME_FILEPDF").isNull());
    m.field("GENERE").setValue("D");
    m.field("NOME_FILE").setValue("Scontrino");
    EXPECT_TRUE(m.field("NOME_FILEPDF").isNull());
    m.post();
    EXPECT_TRUE(w.azienda.ModificheAperte);  // waits for Save like every company change
    // After Annulla the posted BOLLA row is gone.
    politica().Annulla();
    EXPECT_FALSE(m.locate("NOME", "BOLLA"));
}
