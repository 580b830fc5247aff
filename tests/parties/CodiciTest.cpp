// Party codes: completion of what is typed, the next free code, the second
// role and the change of type.
#include "AnagraficaFixture.h"
#include "parties/CodiceParte.h"
#include "parties/NuovoCodice.h"

using parties::CodiceParte;
using parties::Ruolo;

// Blanks after the code are dropped, letters are upper-cased and an all-digit progressive is
// padded to six digits, so "CL.IT.15" gives CL.IT.000015. A progressive holding a letter is kept
// as typed, unpadded. A code of only blanks and dots is Vuoto; a blank in the prefix or a
// truncated code is NonValido. Both give an empty code.
TEST(CodiceParte, CompletesDigitsKeepsLettersRefusesBlanks)
{
    struct Caso {
        const char *typed, *expected;
        CodiceParte::Esito esito;
    };
    const Caso casi[] = {
        {"CL.IT.15    ", "CL.IT.000015", CodiceParte::Valido},
        {"cl.it.7", "CL.IT.000007", CodiceParte::Valido},
        {"CL.IT.000123", "CL.IT.000123", CodiceParte::Valido},
        {"CL.IT.1A    ", "CL.IT.1A", CodiceParte::Valido},
        {"CL.IT.A1", "CL.IT.A1", CodiceParte::Valido},
        {"  .  .      ", "", CodiceParte::Vuoto},
        {"C .IT.1", "", CodiceParte::NonValido},
        {"CL.I", "", CodiceParte::NonValido},
    };
    for (const Caso& c : casi) {
        const CodiceParte r = parties::completaCodiceParte(QString::fromUtf8(c.typed));
        EXPECT_EQ(r.esito, c.esito) << c.typed;
        EXPECT_EQ(r.codice, QString::fromUtf8(c.expected)) << c.typed;
    }
}

// The next code is the highest six-digit numeric progressive under the prefix, plus one. With
// 000003, 00009A and ZZZZZZ it is 000004, since the last two are not all digits. An empty table
// gives 000001, and 999999 already taken throws Abort with a message naming it.
TEST_F(AnagraficaTest, NextCodeCountsOnlySixDigitProgressivesOfThePrefix)
{
    struct Caso {
        std::vector<const char*> esistenti;
        const char* atteso;  // nullptr: refused
    };
    const Caso casi[] = {
        {{}, "CL.IT.000001"},
        {{"CL.IT.000001", "CL.IT.000007"}, "CL.IT.000008"},
        {{"CL.IT.000003", "CL.IT.00009A", "CL.IT.ZZZZZZ"}, "CL.IT.000004"},
        {{"CL.IT.999998"}, "CL.IT.999999"},
        {{"CL.IT.999999"}, nullptr},
    };
    // n keeps the party names distinct across all cases.
    int n = 0;
    for (const Caso& c : casi) {
        // Each case starts from an empty register.
        sql("DELETE FROM ANAGRAFICA");
        for (const char* codice : c.esistenti)
            sql("INSERT INTO ANAGRAFICA (CLIENTE, COD_CLI, RAGIONE) VALUES ('S', ?, ?)",
                {codice, QStringLiteral("Parte %1").arg(++n)});
        // a supplier code of the same digits belongs to another column
        sql("INSERT INTO ANAGRAFICA (FORNITORE, COD_FOR, RAGIONE) VALUES ('S', 'FO.IT.500000', 'F')");
        if (c.atteso) {
            EXPECT_EQ(parties::NuovoCodice(w.anno.principale(), Ruolo::Cliente, QStringLiteral("CL.IT.")),
                      QString::fromUtf8(c.atteso));
        } else {
            EXPECT_THROW(parties::NuovoCodice(w.anno.principale(), Ruolo::Cliente, QStringLiteral("CL.IT.")),
                         store::Abort);
            EXPECT_TRUE(lastMessage().contains(QStringLiteral("999999"))) << lastMessage().toStdString();
        }
    }
}

TEST_F(AnagraficaTest, InsertedPartiesDrawCodesThatSeePendingRowsAndTypedCodesComplete)
{
    // InserisciNuovo opens a new row carrying the first code of type IT, and sets the customer
    // flag and price list 1.
    ASSERT_TRUE(registro.InserisciNuovo(Ruolo::Cliente, QStringLiteral("IT")));
    EXPECT_EQ(f("COD_CLI").asString(), QStringLiteral("CL.IT.000001"));
    EXPECT_EQ(f("CLIENTE").asString(), QStringLiteral("S"));
    EXPECT_EQ(f("LISTINO").asString(), QStringLiteral("1"));
    f("RAGIONE").setValue(QStringLiteral("Rossi S.r.l."));
    t().post();
    // the first party is not saved yet: the next draw sees it
    party(QStringLiteral("Bianchi"), QStringLiteral("CL.IT.15    "));
    EXPECT_EQ(f("COD_CLI").asString(), QStringLiteral("CL.IT.000015"));
    t().append();
    f("RAGIONE").setValue(QStringLiteral("Verdi"));
    f("COD_CLI").setValue(QStringLiteral("CL.IT.7A"));
    EXPECT_EQ(f("COD_CLI").asString(), QStringLiteral("CL.IT.7A"));
    // Draws on the dataset's own transaction. The highest numeric progressive among the pending
    // rows is 000015; CL.IT.7A holds a letter and is skipped, so the draw gives 000016.
    f("COD_CLI").setValue(parties::NuovoCodice(t().transaction(), Ruolo::Cliente, QStringLiteral("CL.IT.")));
    EXPECT_EQ(f("COD_CLI").asString(), QStringLiteral("CL.IT.000016"));
    // a code of another party is refused and the typed value not taken
    EXPECT_THROW(f("COD_CLI").setValue(QStringLiteral("CL.IT.000001")), store::Abort);
    EXPECT_EQ(lastMessage(), QStringLiteral("ATTENZIONE! Esiste già il cliente \"Rossi S.r.l.\" con questo codice. "
                                            "Impossibile salvare!"));
    // The refused value is not taken: the field keeps the drawn 000016.
    EXPECT_EQ(f("COD_CLI").asString(), QStringLiteral("CL.IT.000016"));
    EXPECT_THROW(f("COD_CLI").setValue(QStringLiteral("C .IT.1")), store::Abort);
    EXPECT_EQ(lastMessage(), QStringLiteral("Inserire un codice valido per continuare!"));
}

TEST_F(AnagraficaTest, SecondRoleTakesTheTypeOfTheExistingCode)
{
    // Adds a PR type ledger for suppliers, so FO.PR codes have a ledger.
    sql("INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES ('FO.PR.000000', 'Privati', 'PA', 'F')");
    party(QStringLiteral("Fornitore esistente"), {}, QStringLiteral("FO.IT.000004"));
    party(QStringLiteral("Privato"), {}, QStringLiteral("FO.PR.000009"));
    party(QStringLiteral("Rossi"), QStringLiteral("CL.IT.000001"));
    // Rossi's new supplier code takes IT from his customer code and the next IT progressive:
    // 000005 after 000004. The PR code 000009 does not count.
    ASSERT_TRUE(registro.AggiungiRuolo(Ruolo::Fornitore));
    EXPECT_EQ(f("COD_FOR").asString(), QStringLiteral("FO.IT.000005"));
    EXPECT_EQ(f("FORNITORE").asString(), QStringLiteral("S"));
    // Rossi already has a customer code, so adding that role again is refused.
    EXPECT_FALSE(registro.AggiungiRuolo(Ruolo::Cliente));
    EXPECT_EQ(lastMessage(), QStringLiteral("ATTENZIONE! Codice cliente già esistente!"));
    t().post();
    // a saved row keeps its progressive when its type changes
    ASSERT_TRUE(registro.CambiaTipo(Ruolo::Fornitore, QStringLiteral("PR")));
    // Only the type changes, from IT to PR, and the progressive 000005 is kept.
    EXPECT_EQ(f("COD_FOR").asString(), QStringLiteral("FO.PR.000005"));
    // unticking the role empties the code and the flag
    ASSERT_TRUE(registro.TogliRuolo(Ruolo::Fornitore));
    EXPECT_TRUE(f("COD_FOR").isNull());
    EXPECT_EQ(f("FORNITORE").asString(), QStringLiteral("N"));
    t().post();
    // a new row draws a new code of the new type
    save();
    ASSERT_TRUE(registro.InserisciNuovo(Ruolo::Fornitore, QStringLiteral("IT")));
    ASSERT_TRUE(registro.CambiaTipo(Ruolo::Fornitore, QStringLiteral("PR")));
    // Rossi's supplier code was emptied, so the highest PR progressive is Privato's 000009. The
    // new row therefore draws 000010, even though it started as IT.
    EXPECT_EQ(f("COD_FOR").asString(), QStringLiteral("FO.PR.000010"));
}
