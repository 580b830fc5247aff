// Two workstations on a Firebird server draw the same party code: codes are
// drawn without a counter, so both get it; the unique index lets only one
// of them save it. Runs only when BRIVANTA_TEST_SERVER names a server on this
// machine (scripts/test.sh starts one).
#include "parties/Anagrafica.h"
#include "parties/NuovoCodice.h"
#include "store/Attachment.h"
#include "store/DatabaseCreator.h"
#include "store/Dataset.h"
#include "store/FbError.h"
#include "store/ScriptedDialog.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/Transaction.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"

#include <QDateTime>
#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace store;

// The Anagrafica with its TdmAzienda and TdmAnno plays the first workstation, and a separate
// attachment with its own transaction plays the second. The second commits its party before the
// first posts, so the database's unique index is the only thing that can stop the duplicate.
TEST(RegistroServer, SameCodeDrawnTogetherIsSavedOnce)
{
    const QString server = qEnvironmentVariable("BRIVANTA_TEST_SERVER");
    if (server.isEmpty())
        GTEST_SKIP() << "BRIVANTA_TEST_SERVER is not set (scripts/test.sh starts a local server)";
    const QString folder =
        qEnvironmentVariable("BRIVANTA_TEST_SERVER_FOLDER", QStringLiteral("/var/tmp/brivanta-server-tests"));
    const ConnectParams params{QStringLiteral("SYSDBA"), qEnvironmentVariable("BRIVANTA_TEST_SYSDBA_PASSWORD")};
    ASSERT_FALSE(params.password.isEmpty()) << "BRIVANTA_TEST_SYSDBA_PASSWORD is not set";

    // Process id plus milliseconds gives every run its own company folder and databases, for
    // example R4242_1760000000000.
    const QString company = QStringLiteral("R%1_%2").arg(::getpid()).arg(QDateTime::currentMSecsSinceEpoch());
    const QString companyFolder = folder + QLatin1Char('/') + company;
    ASSERT_TRUE(QDir().mkpath(companyFolder));
    // The new folder takes the owner and group of the base folder, so whoever may write there may
    // also create the databases inside it.
    struct stat owner {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &owner), 0);
    ASSERT_EQ(::chown(QFile::encodeName(companyFolder).constData(), owner.st_uid, owner.st_gid), 0);
    // This has the form server:folder/, and the working context joins it with the company name
    // below.
    const QString dbPath = server + QLatin1Char(':') + folder + QLatin1Char('/');
    const QString aziendaDb = dbPath + company + QStringLiteral("/azienda.fdb");
    const QString annoDb = dbPath + company + QStringLiteral("/2026.fdb");
    creaDatabase(aziendaDb, DatabaseKind::Azienda, params);
    creaDatabase(annoDb, DatabaseKind::Anno, params);
    {
        auto att = Attachment::connect(annoDb, params);
        Transaction tr(*att);
        // These two customer accounts, of type AT and group C, are committed before either
        // workstation connects; CL.IT. is the prefix that both draws below use.
        Statement::exec(tr, "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES ('CL.00.000000', 'Clienti', "
                            "'AT', 'C')");
        Statement::exec(tr, "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES ('CL.IT.000000', 'Italia', "
                            "'AT', 'C')");
        tr.commit();
    }

    // The global context is copied here and restored after the block, so later tests in the
    // process see it unchanged.
    const WorkingContext saved = contesto();
    {
        WorkingContext& c = contesto();
        c.DBPath = dbPath;
        c.DBUser = params.user;
        c.DBPassword = params.password;
        c.AziendaCorrente = company;
        c.setDataLavoro(QDate(2026, 6, 15));
        politica() = TransactionPolicy();
        ScopedScriptedDialog dialog;
        TdmAzienda azienda;
        TdmAnno anno;
        parties::Anagrafica registro(azienda, anno);
        azienda.OpenDatabase();
        anno.OpenDatabase();

        // Workstation 1 starts a customer; workstation 2 draws the same code
        // before the first one saves and saves its party first.
        ASSERT_TRUE(registro.InserisciNuovo(parties::Ruolo::Cliente, QStringLiteral("IT")));
        registro.tabAnagraf().field("RAGIONE").setValue(QStringLiteral("Prima postazione"));
        auto other = Attachment::connect(annoDb, params);
        Transaction tr2(*other);
        // The first workstation's row exists only in its dataset and is not yet posted, so a draw
        // that uses no counter finds the same free code.
        const QString code = parties::NuovoCodice(tr2, parties::Ruolo::Cliente, QStringLiteral("CL.IT."));
        EXPECT_EQ(code, registro.tabAnagraf().field("COD_CLI").asString());
        Statement::exec(tr2, "INSERT INTO ANAGRAFICA (CLIENTE, COD_CLI, RAGIONE) VALUES ('S', ?, 'Seconda postazione')",
                        {code});
        tr2.commit();

        // The first one's row is refused with the server's duplicate, stays
        // in insert, and a new draw gives it the next code.
        try {
            // The second workstation has already committed a row with this code, so this post must
            // throw FbError.
            registro.tabAnagraf().post();
            ADD_FAILURE() << "the second row with the same code was posted";
        } catch (const FbError& e) {
            // Either of these two server codes is accepted as the duplicate-key refusal.
            EXPECT_TRUE(e.hasCode(335544665) || e.hasCode(335544349)) << e.what();  // unique key violated
        }
        // A refused post keeps the row in insert with its fields, so only COD_CLI has to change
        // before posting again.
        EXPECT_EQ(registro.tabAnagraf().state(), DatasetState::Insert);
        registro.tabAnagraf().field("COD_CLI").setValue(
            parties::NuovoCodice(anno.principale(), parties::Ruolo::Cliente, QStringLiteral("CL.IT.")));
        registro.tabAnagraf().post();
        // Salva commits the first workstation's work; the queries after it expect two rows and no
        // code held twice.
        politica().Salva();
        EXPECT_EQ(Statement::scalar(anno.principale(), "SELECT COUNT(*) FROM ANAGRAFICA").toInt(), 2);
        EXPECT_EQ(Statement::scalar(anno.principale(),
                                    "SELECT COUNT(*) FROM (SELECT COD_CLI FROM ANAGRAFICA GROUP BY COD_CLI "
                                    "HAVING COUNT(*) > 1)")
                      .toInt(),
                  0);
        politica() = TransactionPolicy();
        anno.CloseDatabase();
        azienda.CloseDatabase();
    }
    // This restores the copied context, drops both databases, and then removes the folder, which
    // rmdir does only if it is empty.
    contesto() = saved;
    for (const QString& name : {annoDb, aziendaDb})
        Attachment::connect(name, params)->drop();
    QDir().rmdir(companyFolder);
}
