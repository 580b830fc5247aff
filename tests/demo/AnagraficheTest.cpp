// The demo's fiscal codes pass the checks the register applies.
#include "demo/Anagrafiche.h"
#include "demo/Casuale.h"
#include "parties/Fiscale.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(AnagraficheDemo, VatNumbersAndTaxCodesAreValidAndRepeatWithTheSeed)
{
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
    EXPECT_EQ(partite.size(), 500);
}
