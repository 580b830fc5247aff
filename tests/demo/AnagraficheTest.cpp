// The demo's fiscal codes pass the register's checks; the demo options.
#include "demo/Anagrafiche.h"
#include "demo/Casuale.h"
#include "demo/OpzioniDemo.h"
#include "parties/Fiscale.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(AnagraficheDemo, VatNumbersAndTaxCodesAreValidAndRepeatWithTheSeed)
{
    // Two generators with the same seed are drawn in step, each call made on both in the same
    // order, so equal results show the sequence depends only on the seed.
    demo::Casuale caso(42), ancora(42);
    QSet<QString> partite;
    for (int i = 1; i <= 500; ++i) {
        const QString piva = demo::partitaIva(i, caso);
        EXPECT_TRUE(parties::VerificaPartitaIVA(piva)) << piva.toStdString();
        partite.insert(piva);
        const demo::Persona p = demo::persona(caso);
        EXPECT_TRUE(parties::VerificaCodiceFiscale(p.codiceFiscale)) << p.codiceFiscale.toStdString();
        EXPECT_EQ(piva, demo::partitaIva(i, ancora));
        EXPECT_EQ(p.codiceFiscale, demo::persona(ancora).codiceFiscale);
    }
    // No VAT number repeats across the 500 indices.
    EXPECT_EQ(partite.size(), 500);
}

TEST(OpzioniDemo, ReadAndTakenOutOfTheArguments)
{
    struct Caso {
        QStringList argomenti;
        bool demo;
        QString errore;
        QStringList resto;
    };
    // The second case is consumed whole except the unrelated -v, and its code comes back
    // upper-cased. The failing cases return no value, and their expected remainder is empty.
    const Caso casi[] = {
        {{"--home", "/x"}, false, "", {"--home", "/x"}},
        {{"--demo", "prova", "--demo-size", "300", "--demo-anno", "2025", "--demo-seed", "9", "-v"}, true, "", {"-v"}},
        {{"--demo", "PROVA", "--demo-size", "molte"}, false, "Valore non valido per --demo-size: molte (da 1 a 10000000)", {}},
        {{"--demo-size", "300"}, false, "Le opzioni --demo-anno, --demo-size e --demo-seed valgono solo con --demo CODICE", {}},
        {{"--demo"}, false, "Manca il valore dell'opzione --demo", {}},
    };
    for (const Caso& c : casi) {
        QStringList argomenti = c.argomenti;
        QString errore;
        const auto o = demo::leggiOpzioniDemo(argomenti, errore);
        EXPECT_EQ(o.has_value(), c.demo) << c.argomenti.join(' ').toStdString();
        EXPECT_EQ(errore, c.errore);
        EXPECT_EQ(argomenti, c.resto);
        // Only the accepted case goes on to check the values read.
        if (o && c.demo) {
            EXPECT_EQ(o->codice, "PROVA");
            EXPECT_EQ(o->registrazioni, 300);
            EXPECT_EQ(o->anno, 2025);
            EXPECT_EQ(o->seme, 9u);
        }
    }
}
