#include "shell/Avvio.h"
#include "shell/Login.h"
#include "store/Statement.h"
#include "store/Transaction.h"
#include "support/OpenCompany.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The steps record what the sequence asked for; the dialogs answer as told.
struct Passi {
    explicit Passi(bool accede)
    {
        avvio.primaPasswordAdmin = [this] {
            fatti << "password";
            return true;
        };
        avvio.login = [this, accede] {
            fatti << "login";
            return accede;
        };
        avvio.copriArea = [this](bool c) { fatti << (c ? "copri" : "scopri"); };
        avvio.sbloccaMenu = [this] { fatti << "menu"; };
        avvio.avviaAzienda = [this] { fatti << "azienda"; };
        avvio.apriDatiAzienda = [this] { fatti << "datiAzienda"; };
        avvio.termina = [this] { fatti << "termina"; };
    }
    shell::Avvio avvio;
    QStringList fatti;
};

}  // namespace

// The start after the general database opened, without a window: the first
// ADMIN password only when missing, no login ends the program, after the
// login the working date is today and the last company opens, or the
// company data window is asked for with its message.
TEST(Avvio, LoginThenWorkingDateThenTheCompany)
{
    testsupport::OpenCompany w;
    using E = shell::Avvio::Esito;
    const QDate oggi(2026, 3, 5);
    {
        Passi p(true);
        EXPECT_EQ(p.avvio.Esegui(nullptr, oggi), E::NessunDatabase);
        EXPECT_TRUE(p.fatti.isEmpty());
    }
    const bool mancante = shell::PasswordAdminMancante(w.generale);
    const QStringList primi = mancante ? QStringList{"copri", "password", "login"} : QStringList{"copri", "login"};
    {
        Passi p(false);
        EXPECT_EQ(p.avvio.Esegui(&w.generale, oggi), E::Terminato);
        EXPECT_EQ(p.fatti, primi + QStringList({"termina"}));
        EXPECT_NE(store::contesto().DataLavoro, oggi);
    }
    {
        Passi p(true);
        EXPECT_EQ(p.avvio.Esegui(&w.generale, oggi), E::PrimaAzienda);
        EXPECT_EQ(p.fatti, primi + QStringList({"scopri", "menu", "datiAzienda"}));
        EXPECT_EQ(w.dialog.texts(), QStringList{"Inserire i dati della propria azienda prima di continuare!"});
        EXPECT_EQ(store::contesto().DataLavoro, oggi);
        EXPECT_EQ(store::contesto().AnnoLavoro, "2026");
    }
    {
        store::Transaction t(w.generale.db());
        store::Statement(t, "INSERT INTO AZIENDE (IDENTIFICATIVO, RAGIONE) VALUES ('ACME', 'ACME S.p.A.')").execute();
        t.commit();
    }
    Passi p(true);
    EXPECT_EQ(p.avvio.Esegui(&w.generale, oggi), E::Azienda);
    EXPECT_EQ(p.fatti, primi + QStringList({"scopri", "menu", "azienda"}));
}

// An unknown name is answered as slowly as a wrong password, so the time of
// the answer does not tell which operators exist.
TEST(Avvio, AnUnknownNameTakesAsLongAsAWrongPassword)
{
    testsupport::OpenCompany w;
    ASSERT_TRUE(shell::ImpostaPasswordAdmin(w.generale, "Segreta.1", "Segreta.1"));
    auto piuBreve = [&](const char* utente) {
        qint64 minimo = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            EXPECT_FALSE(shell::Accedi(w.generale, utente, "sbagliata"));
            minimo = std::min(minimo, t.nsecsElapsed());
        }
        return minimo;
    };
    const qint64 sbagliata = piuBreve("ADMIN");
    const qint64 sconosciuto = piuBreve("NESSUNO");
    EXPECT_GT(sconosciuto, sbagliata / 2) << sconosciuto << " ns against " << sbagliata << " ns";
    EXPECT_EQ(w.dialog.texts(), QStringList(6, "Utente inesistente o password non valida!"));
}
