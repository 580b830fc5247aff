/*
 * Tests the VAT registers window's data layer: protected data locked until the administrator's
 * password is verified, the exclusive window flag, closing refused while changes are pending, and
 * the lower limit on a register's counter. The fixture sets the admin password, adds two
 * settlements, one ending 2025-12-31 and one 2026-03-31, adds register "V" to the counters
 * database, and commits both transactions. Each RegistriIva built sets the exclusive flag, and
 * Chiudi clears it once nothing is pending.
 */
#include "vat/Iva.h"
#include "vat/RegistriIva.h"

#include "shell/Login.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Statement.h"
#include "store/TransactionPolicy.h"
#include "support/OpenCompany.h"

#include <gtest/gtest.h>

namespace {

class RegistriIvaTest : public ::testing::Test {
protected:
    RegistriIvaTest() : iva(w.azienda, w.anno)
    {
        EXPECT_TRUE(shell::ImpostaPasswordAdmin(w.generale, "Segreta.1", "Segreta.1"));
        store::Transaction& az = w.azienda.principale();
        // One settlement falls in the previous year and one in the working year 2026, so only one
        // is listed until all years may be shown.
        for (const char* d : {"2025-12-31", "2026-03-31"})
            store::Statement::exec(az, "INSERT INTO LIQUIVA (DATA1, DATA2, DEBITO) VALUES (?, ?, 100)",
                                   {QDate::fromString(d, Qt::ISODate), QDate::fromString(d, Qt::ISODate)});
        store::Statement::exec(w.anno.contatori(), "INSERT INTO REGIVA (CODICE, \"DESC\", CHIUSURA) VALUES ('V', 'Vendite', '+')");
        az.commitRetaining();
        w.anno.contatori().commitRetaining();
    }
    // Clears the exclusive flag even when a test ends before Chiudi succeeds, so the next test can
    // build RegistriIva again.
    ~RegistriIvaTest() override { store::contesto().FinestraEsclusiva = false; }

    // Builds a password prompt that always returns p; std::nullopt plays the part of a cancelled
    // prompt.
    static std::function<std::optional<QString>()> password(std::optional<QString> p)
    {
        return [p] { return p; };
    }

    testsupport::OpenCompany w;
    vat::Iva iva;
};

}  // namespace

TEST_F(RegistriIvaTest, ProtectedDataStayLockedUntilTheVerifiedAdminPassword)
{
    vat::RegistriIva r(w.anno, w.azienda);
    store::Dataset& reg = r.registri();
    ASSERT_TRUE(reg.locate("CODICE", "V"));
    reg.edit();
    // While locked, LAST_PAGE cannot be written (DatasetError), and settlements and pro-rata rows
    // cannot be added (Abort).
    EXPECT_THROW(reg.field("LAST_PAGE").setValue(3), store::DatasetError);
    EXPECT_THROW(r.liquidazioni().append(), store::Abort);
    EXPECT_THROW(r.prorata().append(), store::Abort);
    EXPECT_EQ(r.liquidazioni().recordCount(), 1);  // the working year's settlement only

    EXPECT_FALSE(r.SbloccaDatiProtetti(password(std::nullopt)));  // cancelled
    EXPECT_TRUE(w.dialog.texts().isEmpty());
    EXPECT_FALSE(r.SbloccaDatiProtetti(password(QStringLiteral("sbagliata"))));
    EXPECT_EQ(w.dialog.texts().back(), "Utente inesistente o password non valida!");
    EXPECT_THROW(reg.field("LAST_PAGE").setValue(3), store::DatasetError);
    // While still locked, asking for all years keeps the list at one settlement; after the unlock
    // the same call shows both.
    r.VisualizzaTuttiGliAnni(true);
    EXPECT_EQ(r.liquidazioni().recordCount(), 1);

    ASSERT_TRUE(r.SbloccaDatiProtetti(password(QStringLiteral("Segreta.1"))));
    reg.field("LAST_PAGE").setValue(3);
    reg.post();
    // Register edits mark the counters database as changed; settlements, posted below, mark the
    // company database instead.
    EXPECT_TRUE(w.anno.ModificheContatori);
    r.VisualizzaTuttiGliAnni(true);
    EXPECT_EQ(r.liquidazioni().recordCount(), 2);

    // settlements typed by the administrator belong to the working year
    r.liquidazioni().append();
    w.dialog.clear();
    // A DATA1 in 2025 is refused and leaves the field null, so the row can still be completed with
    // a 2026 date.
    EXPECT_THROW(r.liquidazioni().field("DATA1").setValue(QDate(2025, 4, 1)), store::Abort);
    EXPECT_EQ(w.dialog.texts().back(), "ATTENZIONE! L'anno non corrisponde a quello contabile!");
    EXPECT_TRUE(r.liquidazioni().field("DATA1").isNull());
    r.liquidazioni().field("DATA1").setValue(QDate(2026, 4, 1));
    r.liquidazioni().field("DATA2").setValue(QDate(2026, 6, 30));
    r.liquidazioni().post();
    EXPECT_TRUE(w.azienda.ModificheAperte);

    r.prorata().append();
    // A new pro-rata row gets the working year 2026, and a percentage of 101 is refused.
    EXPECT_EQ(r.prorata().field("ANNO").asInteger(), 2026);
    EXPECT_THROW(r.prorata().field("PERC_DEF").setValue(101), store::Abort);
    r.prorata().cancel();
}

TEST_F(RegistriIvaTest, ExclusiveWhileOpenAndCloseRefusedWithPendingChanges)
{
    auto r = std::make_unique<vat::RegistriIva>(w.anno, w.azienda);
    EXPECT_TRUE(store::contesto().FinestraEsclusiva);
    // A second instance while one is open is refused with the guard's message.
    EXPECT_THROW(vat::RegistriIva(w.anno, w.azienda), store::Abort);
    EXPECT_EQ(w.dialog.texts().back(), "Bisogna chiudere la schermata attuale prima di continuare!");

    store::Dataset& reg = r->registri();
    reg.append();
    reg.field("CODICE").setValue("a");
    EXPECT_EQ(reg.field("CODICE").asString(), "A");
    EXPECT_THROW(reg.field("CHIUSURA").setValue("x"), store::Abort);
    reg.field("CHIUSURA").setValue("s");
    EXPECT_EQ(reg.field("CHIUSURA").asString(), "S");
    reg.post();
    EXPECT_TRUE(w.anno.ModificheContatori);

    // Chiudi refuses while the new register is unsaved and keeps the flag; after Salva it
    // succeeds, clears the flag and closes the dataset.
    EXPECT_FALSE(r->Chiudi());
    EXPECT_TRUE(w.dialog.texts().back().startsWith("Modifiche in sospeso!"));
    EXPECT_TRUE(store::contesto().FinestraEsclusiva);
    store::politica().Salva();
    EXPECT_TRUE(r->Chiudi());
    EXPECT_FALSE(store::contesto().FinestraEsclusiva);
    EXPECT_FALSE(reg.isOpen());
    // Destroys the object before the read-back.
    r.reset();
    EXPECT_EQ(store::Statement::scalar(w.anno.principale(), "SELECT CHIUSURA FROM REGIVA WHERE CODICE = 'A'").toString(),
              "S");
}

// A register's counter may not go below the protocols it already holds: the
// next entry would be given a number in use. A preview not yet drawn does
// not count.
TEST_F(RegistriIvaTest, TheCounterCannotGoBelowTheHighestProtocol)
{
    // Register V holds protocols 12 and 30, but 30 is provisional; 40 belongs to register A. So
    // the lowest counter V accepts is 12.
    store::Transaction& anno = w.anno.principale();
    store::Statement::exec(anno, "INSERT INTO MOVGEN (ID, REG_IVA, NUM_PROT) VALUES (1, 'V', 12)");
    store::Statement::exec(anno, "INSERT INTO MOVGEN (ID, REG_IVA, NUM_PROT, PROT_PROVVISORIO) VALUES (2, 'V', 30, 1)");
    store::Statement::exec(anno, "INSERT INTO MOVGEN (ID, REG_IVA, NUM_PROT) VALUES (3, 'A', 40)");
    anno.commitRetaining();
    vat::RegistriIva r(w.anno, w.azienda);
    store::Dataset& reg = r.registri();
    ASSERT_TRUE(reg.locate("CODICE", "V"));
    reg.edit();
    // 11 is below 12, so it is refused and PROG stays empty or 0.
    EXPECT_THROW(reg.field("PROG").setValue(11), store::Abort);
    EXPECT_EQ(w.dialog.texts().back(),
              "ATTENZIONE! Il progressivo non può essere inferiore all'ultimo protocollo registrato (12)!");
    EXPECT_TRUE(reg.field("PROG").isNull() || reg.field("PROG").asInteger() == 0);
    // 12 equals the highest protocol and is accepted, as is any value above it.
    reg.field("PROG").setValue(12);
    reg.field("PROG").setValue(20);
    reg.post();
}
