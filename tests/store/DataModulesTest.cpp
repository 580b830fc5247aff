/*
 * Tests the three data modules that own the general, company and year databases. It covers opening
 * and the message that names each failure, and the offer of a new year file. It also covers keys
 * drawn from KEYGEN with retries on lock conflicts, counters and protocol numbers, numbering
 * entries left without one, and a refused operator delete. SetUp points the shared context at a
 * temporary folder with company and year databases for 2026. The general database is left for its
 * first open to create. Dialogs are collected by a scripted dialog. TearDown closes the year,
 * company and general modules in that order, then restores the context and the transaction policy.
 */
#include "store/DatabaseCreator.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/FbError.h"
#include "store/RetryPolicy.h"
#include "store/ScriptedDialog.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TdmGenerale.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace store;

namespace {

class DataModulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before any change so TearDown can restore it.
        saved = contesto();
        WorkingContext& c = contesto();
        c.CartellaProgramma = dir.path() + "/prog/";
        c.DBPath = dir.path() + "/db/";
        c.AziendaCorrente = "ACME";
        c.setDataLavoro(QDate(2026, 6, 15));
        QDir().mkpath(c.DBPath + "ACME");
        creaDatabase(c.DBPath + "ACME/azienda.fdb", DatabaseKind::Azienda);
        creaDatabase(c.DBPath + "ACME/2026.fdb", DatabaseKind::Anno);
    }
    void TearDown() override
    {
        anno.CloseDatabase();
        azienda.CloseDatabase();
        generale.CloseDatabase();
        contesto() = saved;
        politica() = TransactionPolicy();
    }
    // Returns whether the module's OpenDatabase finished; an Abort, thrown after the failure
    // message is shown, gives false.
    bool opens(DataModule& m)
    {
        try {
            // The address picks which concrete module to open.
            if (&m == &generale)
                generale.OpenDatabase();
            else if (&m == &azienda)
                azienda.OpenDatabase();
            else
                anno.OpenDatabase();
            return true;
        } catch (const Abort&) {
            return false;
        }
    }

    QTemporaryDir dir;
    WorkingContext saved;
    ScopedScriptedDialog dialog;
    TdmGenerale generale;
    TdmAzienda azienda;
    TdmAnno anno;
};

}  // namespace

TEST_F(DataModulesTest, GeneralDatabaseIsCreatedOnFirstStartOrReportsItsFailure)
{
    EXPECT_TRUE(opens(generale));
    EXPECT_TRUE(QFileInfo::exists(contesto().DBPath + "generale.fdb"));
    EXPECT_EQ(Statement::scalar(generale.principale(), "SELECT UTENTE FROM UTENTI"), SqlValue("ADMIN"));
    generale.CloseDatabase();
    EXPECT_TRUE(opens(generale));  // a second start opens the same file

    // A folder that does not exist: the open fails with one message naming the folder.
    contesto().DBPath = dir.path() + "/manca/";
    EXPECT_FALSE(opens(generale));
    EXPECT_FALSE(generale.isConnected());
    EXPECT_EQ(dialog.texts(), QStringList{"ATTENZIONE! Errore nell'apertura del database principale!\nLa cartella dei "
                                          "database " + contesto().DBPath + " non esiste."});
}

TEST_F(DataModulesTest, CompanyAndYearOpenOrNameWhatFailed)
{
    EXPECT_TRUE(opens(azienda));
    EXPECT_TRUE(opens(anno));
    contesto().AziendaCorrente = "ALTRA";
    EXPECT_FALSE(opens(azienda));
    EXPECT_FALSE(opens(anno));
    const QString cartella = contesto().DBPath + "ALTRA/";
    // Both opens fail on the missing folder, each message with its own heading and cause.
    EXPECT_EQ(dialog.texts(), (QStringList{"ATTENZIONE! Errore nell'apertura del database dell'azienda ALTRA\nLa cartella " +
                                               cartella + " del database dell'azienda ALTRA non esiste.",
                                           "ATTENZIONE! Errore nell'apertura del database dell'anno 2026 per l'azienda "
                                           "ALTRA\nLa cartella " + cartella +
                                               " del database dell'anno 2026 per l'azienda ALTRA non esiste."}));
}

TEST_F(DataModulesTest, MissingYearOffersTheNewYearOnlyWhenThePreviousFileIsLocal)
{
    QStringList asked;
    bool accept = true;
    // Records the year offered and, when accepted, copies that year's file to the next year's name
    // as the new database.
    anno.CreaNuovoAnno = [&](const QString& previous) {
        asked << previous;
        if (!accept)
            return false;
        const QString folder = contesto().DBPath + "ACME/";
        return QFile::copy(folder + previous + ".fdb", folder + QString::number(previous.toInt() + 1) + ".fdb");
    };
    const QString failure2028 = "ATTENZIONE! Errore nell'apertura del database dell'anno 2028 per l'azienda ACME";

    // For 2028 the previous year 2027 has no file, so nothing is offered and the open fails.
    contesto().setDataLavoro(QDate(2028, 1, 2));  // no 2027 file: nothing to offer
    EXPECT_FALSE(opens(anno));
    contesto().setDataLavoro(QDate(2027, 1, 2));
    // Declining fails the open with a message that has no cause line; accepting copies 2026 to
    // 2027, and the open succeeds.
    accept = false;
    EXPECT_FALSE(opens(anno));
    accept = true;
    EXPECT_TRUE(opens(anno));
    EXPECT_TRUE(anno.isConnected());
    // 2026 was offered for both 2027 opens.
    EXPECT_EQ(asked, (QStringList{"2026", "2026"}));

    anno.CloseDatabase();
    // On a server path no offer is made, as the unchanged count shows, and the cause is the
    // missing credentials.
    contesto().DBPath = "localhost:/cartella/che/non/esiste/";
    contesto().setDataLavoro(QDate(2028, 1, 2));
    EXPECT_FALSE(opens(anno));
    EXPECT_EQ(asked.size(), 2);
    // The second message carries no cause, because the refusal came from the declined offer.
    EXPECT_EQ(dialog.texts(),
              (QStringList{failure2028 + "\nIl file del database dell'anno 2028 per l'azienda ACME non esiste.",
                           "ATTENZIONE! Errore nell'apertura del database dell'anno 2027 per l'azienda ACME",
                           failure2028 + "\nPer collegarsi al server dei database indicare User e Password in "
                                         "firebird.ini."}));
}

TEST_F(DataModulesTest, KeysAreCommittedAtOnceAndACancelledRowKeepsItsGap)
{
    ASSERT_TRUE(opens(azienda));
    Dataset scad("tabAttscade", azienda.principale(), "SELECT * FROM ATTSCADE", "ATTSCADE");
    azienda.registra(scad);
    // Each new row draws its ID from KEYGEN's ATTSCADE column.
    scad.onNewRecord.connect([&](Dataset& ds) { azienda.GetNewKey(ds, "ID", "ATTSCADE"); });
    scad.open();
    scad.append();
    EXPECT_EQ(scad.field("ID").asInteger(), 1);
    // Cancelling does not return the key: the next append draws 2.
    scad.cancel();
    scad.append();
    EXPECT_EQ(scad.field("ID").asInteger(), 2);
    scad.cancel();
    // A second connection already reads 2, so each draw was committed when made, not with the row.
    auto other = Attachment::connect(azienda.connectionName());
    Transaction otherTr(*other);
    EXPECT_EQ(Statement::scalar(otherTr, "SELECT ATTSCADE FROM KEYGEN"), SqlValue(2));
    azienda.rimuovi(scad);
}

TEST_F(DataModulesTest, HeldKeyRowRetriesThreeTimesThenAsks)
{
    ASSERT_TRUE(opens(azienda));
    auto other = Attachment::connect(azienda.connectionName());
    Transaction holder(*other);
    // Another transaction holds the TABGEN key row updated and uncommitted, so every draw meets a
    // lock conflict.
    Statement::exec(holder, "UPDATE KEYGEN SET TABGEN = TABGEN + 100");
    const RetryStatistics before = retryStatistics();
    // The first question is answered Yes to retry once more, the second No to give up.
    dialog.answer(DialogButton::Yes);
    dialog.answer(DialogButton::No);
    EXPECT_THROW(azienda.drawKey("TABGEN"), Abort);
    // Six conflicts: three attempts before each of the two questions.
    EXPECT_EQ(retryStatistics().lockConflicts - before.lockConflicts, 6);
    EXPECT_EQ(dialog.texts(), (QStringList{"Impossibile creare nuovo record! Premere si per riprovare, no per annullare!",
                                          "Impossibile creare nuovo record! Premere si per riprovare, no per annullare!"}));
    holder.commit();
    // The holder's +100 is now committed, and this draw takes the next number, 101.
    EXPECT_EQ(azienda.drawKey("TABGEN"), 101);
}

TEST_F(DataModulesTest, CountersProposeWithoutMovingAndTakeOnSave)
{
    ASSERT_TRUE(opens(anno));
    Dataset& num = anno.tabNumeratori();
    // With false the next value, stored plus one, is only proposed. With true it is taken. So 1
    // and 2 are taken, and the proposal after them is 3.
    EXPECT_EQ(anno.IncrementaContatore(num, "VALORE", "FA", "NUMERATORE", false), 1);  // the row is created
    EXPECT_EQ(anno.IncrementaContatore(num, "VALORE", "FA", "NUMERATORE", false), 1);
    EXPECT_EQ(anno.IncrementaContatore(num, "VALORE", "FA", "NUMERATORE", true), 1);
    EXPECT_EQ(anno.IncrementaContatore(num, "VALORE", "FA", "NUMERATORE", true), 2);
    EXPECT_EQ(anno.IncrementaContatore(num, "VALORE", "FA", "NUMERATORE", false), 3);
    EXPECT_FALSE(anno.contatori().isActive());  // committed, nothing held
    // Register Z has no row in REGIVA, so the increment aborts.
    EXPECT_THROW(anno.IncrementaContatore(anno.tabRegiva(), "PROG", "Z", "CODICE", true), Abort);

    Dataset movgen("tabMovgen", anno.principale(), "SELECT * FROM MOVGEN", "MOVGEN");
    movgen.open();
    movgen.append();
    movgen.field("ID").setValue(1);
    // While the row is inserting, false shows the next number, 1.
    anno.AssegnaNumero(movgen.field("NUM_REG"), false);
    EXPECT_EQ(movgen.field("NUM_REG").asInteger(), 1);
    movgen.post();
    anno.AssegnaNumero(movgen.field("NUM_REG"), true);  // posts the row itself
    EXPECT_EQ(movgen.state(), DatasetState::Browse);
    EXPECT_EQ(Statement::scalar(anno.principale(), "SELECT NUM_REG FROM MOVGEN"), SqlValue(1));
    // A second take on the posted row moves it to 2.
    anno.AssegnaNumero(movgen.field("NUM_REG"), true);
    EXPECT_EQ(movgen.field("NUM_REG").asInteger(), 2);
    // the draws wait for the row's own commit
    EXPECT_EQ(Statement::scalar(anno.contatori(), "SELECT VALORE FROM NUMERATORI WHERE NUMERATORE = 'N_REGIST'"),
              SqlValue(0));
    // Rolling back the row's transaction also drops its number draws, so N_REGIST still reads 0.
    anno.principale().rollbackRetaining();
    EXPECT_EQ(Statement::scalar(anno.principale(), "SELECT VALORE FROM NUMERATORI WHERE NUMERATORE = 'N_REGIST'"),
              SqlValue(0));

    azienda.DaiNumeratore = [] { return QString(); };
    Dataset tabgen("tabFATgen", anno.principale(), "SELECT * FROM TABGEN", "TABGEN");
    tabgen.open();
    tabgen.append();
    anno.AssegnaNumero(tabgen.field("NUMERO"), false);  // no numerator: nothing happens
    EXPECT_TRUE(tabgen.field("NUMERO").isNull());
    tabgen.cancel();
}

TEST_F(DataModulesTest, AProtocolDrawPassesOverNumbersTheRegisterHoldsAndAsksNothing)
{
    ASSERT_TRUE(opens(anno));
    // The register's counter starts at 41, committed so the draws see it.
    Statement::exec(anno.contatori(), "INSERT INTO REGIVA (CODICE, PROG) VALUES ('V', 41)");
    anno.contatori().commit();
    // two forced protocols above the counter
    Statement::exec(anno.principale(), "INSERT INTO MOVGEN (ID, REG_IVA, NUM_PROT) VALUES (1, 'V', 42)");
    Statement::exec(anno.principale(), "INSERT INTO MOVGEN (ID, REG_IVA, NUM_PROT) VALUES (2, 'V', 43)");
    // ID > 2 keeps the two forced rows out of this dataset.
    Dataset movgen("tabMovgen", anno.principale(), "SELECT * FROM MOVGEN WHERE ID > 2", "MOVGEN");
    movgen.open();
    movgen.append();
    movgen.field("ID").setValue(7);
    // The preview is the counter plus one, 42, and it does not look at rows already holding that
    // number.
    anno.AssegnaProtocollo("V", movgen.field("NUM_PROT"), false);
    EXPECT_EQ(movgen.field("NUM_PROT").asInteger(), 42);  // the preview
    EXPECT_EQ(anno.ProssimoProtocollo("V"), 42);

    // Taking passes over 42 and 43, which the register's rows hold, and lands on 44. It stores 44
    // as PROG and shows no dialog.
    anno.AssegnaProtocollo("V", movgen.field("NUM_PROT"), true);
    EXPECT_EQ(movgen.field("NUM_PROT").asInteger(), 44);
    EXPECT_EQ(Statement::scalar(anno.principale(), "SELECT PROG FROM REGIVA"), SqlValue(44));
    EXPECT_TRUE(dialog.shown().empty());

    // the engine itself refuses a repeated protocol in one register
    EXPECT_THROW(Statement::exec(anno.principale(), "INSERT INTO MOVGEN (ID, REG_IVA, NUM_PROT) VALUES (3, 'V', 43)"),
                 FbError);
    // The same number in another register is accepted, and 0 may repeat within one register.
    Statement::exec(anno.principale(), "INSERT INTO MOVGEN (ID, REG_IVA, NUM_PROT) VALUES (4, 'A', 43)");
    Statement::exec(anno.principale(), "INSERT INTO MOVGEN (ID, REG_IVA, NUM_PROT) VALUES (5, 'V', 0)");
    Statement::exec(anno.principale(), "INSERT INTO MOVGEN (ID, REG_IVA, NUM_PROT) VALUES (6, 'V', 0)");

    dialog.clear();  // a register missing from REGIVA is named
    EXPECT_THROW(anno.AssegnaProtocollo("Z", movgen.field("NUM_PROT"), true), Abort);
    EXPECT_EQ(dialog.texts(), QStringList{"ATTENZIONE! Non trovo il registro IVA Z!"});
}

TEST_F(DataModulesTest, EntriesLeftWithoutNumberAreNumberedAtOpen)
{
    {
        auto db = Attachment::connect(contesto().DBPath + "ACME/2026.fdb");
        Transaction tr(*db);
        // N_REGIST stands at 7 and entry 1 holds 7. Entries 3 and 2 have no number, and entry 4 is
        // a companion of 2 with none.
        for (const char* sql : {"INSERT INTO NUMERATORI (NUMERATORE, VALORE) VALUES ('N_REGIST', 7)",
                                "INSERT INTO MOVGEN (ID, NUM_REG) VALUES (1, 7)",
                                "INSERT INTO MOVGEN (ID) VALUES (3)", "INSERT INTO MOVGEN (ID) VALUES (2)",
                                "INSERT INTO MOVGEN (ID, MGEN_ID) VALUES (4, 2)"})  // a companion has none
            Statement::exec(tr, sql);
        tr.commit();
    }
    ASSERT_TRUE(opens(anno));
    // Numbering follows ID order, so 2 gets 8 and 3 gets 9 though 3 was inserted first. The
    // companion 4 stays null, and LIST skips it.
    EXPECT_EQ(Statement::scalar(anno.principale(), "SELECT LIST(NUM_REG, ',') FROM (SELECT NUM_REG FROM MOVGEN ORDER BY ID)"),
              SqlValue("7,8,9"));
    EXPECT_EQ(dialog.texts(), QStringList{"ATTENZIONE! 2 registrazioni erano rimaste senza numero: sono state numerate."});
    dialog.clear();
    // A second open finds nothing left to number and shows no message.
    ASSERT_TRUE(opens(anno));
    EXPECT_TRUE(dialog.shown().empty());
}

TEST_F(DataModulesTest, ARefusedOperatorDeleteKeepsItsAccessRows)
{
    ASSERT_TRUE(opens(generale));
    Transaction& ops = generale.operatori();
    Statement::exec(ops, "INSERT INTO UTENTI (UTENTE) VALUES ('MARIO')");
    Statement::exec(ops, "INSERT INTO ACCESSI (UTENTE, AZIENDA, LIVELLO) VALUES ('MARIO', 'ACME', '1')");
    ops.commit();
    {
        auto other = Attachment::connect(contesto().DBPath + "generale.fdb");
        Transaction ddl(*other);
        // A trigger created from another connection makes every UTENTI delete raise this
        // exception.
        Statement::exec(ddl, "CREATE EXCEPTION NO_DELETE 'cancellazione rifiutata'");
        ddl.commit();
        Statement::exec(ddl, "CREATE TRIGGER UTENTI_NO FOR UTENTI BEFORE DELETE AS BEGIN EXCEPTION NO_DELETE; END");
        ddl.commit();
    }
    // Refresh so the cached user table holds the new operator.
    generale.tabUtenti.refresh();
    ASSERT_TRUE(generale.tabUtenti.locate("UTENTE", QStringLiteral("MARIO")));
    // The trigger refuses the delete.
    EXPECT_ANY_THROW(generale.tabUtenti.remove());
    ops.commitRetaining();  // what the next operator post would do
    // The access row is still there after the commit, so the refused delete removed none of the
    // operator's access rows.
    EXPECT_EQ(Statement::scalar(ops, "SELECT COUNT(*) FROM ACCESSI WHERE UTENTE = 'MARIO'"), SqlValue(1));
}
