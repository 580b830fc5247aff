#include "shell/CodiceConto.h"

#include <gtest/gtest.h>

using shell::CodiceConto;

// What an account field holds when it is left, as its mask shows it
// (blanks where nothing was typed).
TEST(CodiceConto, CompletionAndRefusal)
{
    struct Case {
        const char* typed;
        CodiceConto::Esito esito;
        const char* codice;
    };
    const Case cases[] = {
        {"  .  .      ", CodiceConto::Vuoto, ""},
        {"", CodiceConto::Vuoto, ""},
        {"01.02.15    ", CodiceConto::Valido, "01.02.000015"},
        {"01.02.1     ", CodiceConto::Valido, "01.02.000001"},
        {"01.02.12345 ", CodiceConto::Valido, "01.02.012345"},
        {"01.02.123456", CodiceConto::Valido, "01.02.123456"},
        {"cl.ab.7     ", CodiceConto::Valido, "CL.AB.000007"},  // upper case
        {"01.02.15", CodiceConto::Valido, "01.02.000015"},      // trailing blanks already gone
        {"0 .02.15    ", CodiceConto::NonValido, ""},           // a blank in the first five
        {"01. 2.000015", CodiceConto::NonValido, ""},
        {"  .02.000015", CodiceConto::NonValido, ""},
        {"01.02.      ", CodiceConto::NonValido, ""},  // no sottoconto
        {"01.02.1 5   ", CodiceConto::NonValido, ""},  // a blank inside the last group
        {"01.02.1A    ", CodiceConto::NonValido, ""},
        {"01.02.1234567", CodiceConto::NonValido, ""},
    };
    for (const Case& c : cases) {
        const CodiceConto r = shell::completaCodiceConto(QString::fromLatin1(c.typed));
        EXPECT_EQ(r.esito, c.esito) << '"' << c.typed << '"';
        EXPECT_EQ(r.codice, QString::fromLatin1(c.codice)) << '"' << c.typed << '"';
    }
}
