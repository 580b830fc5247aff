/*
 * Checks the account-code helpers. completaCodiceConto reads what was typed into the masked field
 * and returns an outcome plus the completed code. For each valid code the test then checks
 * codicePadre and prefissoFigli, and it also checks the eMastro, eConto and eSottoconto
 * predicates. A second test maps type strings to list levels and indents descriptions by level.
 */
#include "accounting/CodiceConto.h"

#include <gtest/gtest.h>

using namespace accounting;

// What an account field holds when it is left, as its mask shows it, and
// how the complete code is classified.
TEST(CodiceConto, ReadingAndClassification)
{
    // One typed value with its expected outcome and code; padre and prefisso are checked only when
    // the outcome is Valido.
    struct Case {
        const char* typed;
        CodiceConto::Esito esito;
        const char* codice;
        const char* padre;
        const char* prefisso;
    };
    const Case cases[] = {
        {"  .  .      ", CodiceConto::Vuoto, "", "", ""},
        {"AB.01.12    ", CodiceConto::Valido, "AB.01.000012", "AB.01.000000", "AB.01.000012"},
        {"ab.01.12", CodiceConto::Valido, "AB.01.000012", "AB.01.000000", "AB.01.000012"},
        {"01.02.123456", CodiceConto::Valido, "01.02.123456", "01.02.000000", "01.02.123456"},
        {"01.02.0     ", CodiceConto::Valido, "01.02.000000", "01.00.000000", "01.02."},   // a conto
        {"01.00.000000", CodiceConto::Valido, "01.00.000000", "", "01."},                 // a mastro
        {"01.00.000015", CodiceConto::NonValido, "", "", ""},  // a mastro with a tail
        {"01.00.15    ", CodiceConto::NonValido, "", "", ""},
        {"0 .02.15    ", CodiceConto::NonValido, "", "", ""},  // a blank in the first five
        {"  .02.000015", CodiceConto::NonValido, "", "", ""},
        {"01.02.      ", CodiceConto::NonValido, "", "", ""},  // nothing in the last group
        {"01.02.1 5   ", CodiceConto::NonValido, "", "", ""},
        {"01.02.1A    ", CodiceConto::NonValido, "", "", ""},
        {"01.02.1234567", CodiceConto::NonValido, "", "", ""},
        {"01-02-000015", CodiceConto::NonValido, "", "", ""},
    };
    for (const Case& c : cases) {
        const CodiceConto r = completaCodiceConto(QString::fromLatin1(c.typed));
        EXPECT_EQ(r.esito, c.esito) << '"' << c.typed << '"';
        EXPECT_EQ(r.codice, QString::fromLatin1(c.codice)) << '"' << c.typed << '"';
        // Only a valid code has a parent and a child prefix. For example, "01.02.0     " completes
        // to the conto 01.02.000000, whose parent is the mastro 01.00.000000 and whose children
        // all start with "01.02.".
        if (r.esito != CodiceConto::Valido)
            continue;
        EXPECT_EQ(codicePadre(r.codice), QString::fromLatin1(c.padre)) << c.typed;
        EXPECT_EQ(prefissoFigli(r.codice), QString::fromLatin1(c.prefisso)) << c.typed;
    }
    EXPECT_TRUE(eMastro("01.00.000000"));
    EXPECT_TRUE(eConto("01.02.000000"));
    EXPECT_TRUE(eSottoconto("01.02.000001"));
    EXPECT_FALSE(eSottoconto("01.00.000001"));
    // A last group of five digits is not a sottoconto even though its groups look like one, so the
    // check depends on the code's full shape.
    EXPECT_FALSE(eSottoconto("01.02.00001"));
}

TEST(CodiceConto, LevelAndIndentedDescriptionOfTheList)
{
    EXPECT_EQ(livelloTipo("AT"), 1);
    EXPECT_EQ(livelloTipo("PASS"), 2);
    EXPECT_EQ(livelloTipo("CO"), 3);
    EXPECT_EQ(livelloTipo("RI"), 4);
    EXPECT_EQ(livelloTipo("TR"), 5);
    // An empty type gets level 5, the same as "TR".
    EXPECT_EQ(livelloTipo(""), 5);
    // Descriptions are indented by two spaces per level below the mastro: a mastro gets 0, a conto
    // 2 and a sottoconto 4.
    EXPECT_EQ(descrizioneIndentata("01.00.000000", "Cassa"), "Cassa");
    EXPECT_EQ(descrizioneIndentata("01.02.000000", "Cassa"), "  Cassa");
    EXPECT_EQ(descrizioneIndentata("01.02.000003", "Cassa"), "    Cassa");
}
