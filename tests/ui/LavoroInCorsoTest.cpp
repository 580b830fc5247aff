#include "ui/Operatore.h"

#include "shell/Aziende.h"
#include "shell/CommandTable.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"
#include "ui/Main.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace testui;

namespace {

const QString kSchermata = "Bisogna chiudere la schermata attuale prima di continuare!";

bool pendenti(const QString& testo) { return testo.startsWith("Modifiche in sospeso! Salvare o annullare prima di"); }

// Types into the field as the operator does: the focus, the old text
// selected, then the keys.
QLineEdit* digita(QWidget* in, const char* name, const QString& testo)
{
    auto* e = in->findChild<QLineEdit*>(QLatin1String(name));
    EXPECT_NE(e, nullptr) << name;
    if (!e)
        return nullptr;
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, testo);
    return e;
}

QString unValore(store::Attachment& db, const QString& sql, const QString& chiave)
{
    store::Transaction t(db);
    store::Statement q(t, sql);
    q.bindAll({chiave});
    return q.fetch() ? q.value(0).toString() : QString();
}

}  // namespace

// What is typed in a field is part of the pending work: F10 at once saves
// it, "Esci" meets the pending-changes message and leaves the window open,
// "&Annulla" shows the saved value again.
TEST_F(FinestraPrincipale, AnEditInProgressIsPendingWork)
{
    auto altro = w.otherConnection(w.generale);
    {
        store::Transaction t(*altro);
        store::Statement(t, "INSERT INTO AZIENDE (IDENTIFICATIVO, RAGIONE) VALUES ('ACME', 'ACME S.p.A.')").execute();
        t.commit();
    }
    shell::aziende().tabAziende.refresh();
    main->apriFinestra("frmAzienda");
    QWidget* form = main->GetMDIForm("frmAzienda");
    ASSERT_NE(form, nullptr);
    QLineEdit* ragione = digita(form, "edRAGIONE", "ACME Due S.r.l.");
    ASSERT_NE(ragione, nullptr);
    EXPECT_TRUE(store::politica().saveEnabled());
    QTest::keyClick(ragione, Qt::Key_F10);
    EXPECT_FALSE(store::politica().saveEnabled()) << w.dialog.texts().join('\n').toStdString();
    EXPECT_EQ(unValore(*altro, "SELECT RAGIONE FROM AZIENDE WHERE IDENTIFICATIVO = ?", "ACME"), "ACME Due S.r.l.");

    w.dialog.clear();
    digita(form, "edRAGIONE", "Altro nome");
    barra("actEsci")->trigger();
    ASSERT_EQ(w.dialog.texts().size(), 1);
    EXPECT_TRUE(pendenti(w.dialog.texts().first())) << w.dialog.texts().first().toStdString();
    EXPECT_EQ(main->GetMDIForm("frmAzienda"), form);
    EXPECT_EQ(shell::aziende().tabAziende.field("RAGIONE").asString(), "Altro nome");

    barra("actAnnulla")->trigger();
    EXPECT_FALSE(store::politica().saveEnabled());
    EXPECT_EQ(ragione->text(), "ACME Due S.r.l.");
    barra("actEsci")->trigger();
    EXPECT_EQ(main->GetMDIForm("frmAzienda"), nullptr);
    EXPECT_FALSE(barra("actSalva")->isEnabled());
}

// While the operators window is open every command but "&Termina
// programma", and both status-bar panels, refuse with the one message; a
// half-typed new operator is never posted by a company change.
TEST_F(FinestraPrincipale, TheGuardRefusesEveryCommandWhileOperatorsAreOpen)
{
    esegui("&Operatori");
    QWidget* operatori = main->GetMDIForm("frmOperatori");
    ASSERT_NE(operatori, nullptr);
    QTest::keyClick(operatori->findChild<QWidget*>("lvUtenti"), Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(w.generale.tabUtenti.state(), store::DatasetState::Insert);
    digita(operatori, "edNome", "AAA");
    digita(operatori, "edPassword", "Segreta.9");

    w.dialog.clear();
    QStringList provati;
    for (const shell::VoceComando& v : shell::tabellaComandi()) {
        QAction* a = main->azioneComando(v.nome);
        if (!a->isEnabled() || v.caption == "&Termina programma")
            continue;
        a->trigger();
        provati << v.caption;
    }
    EXPECT_GE(provati.size(), 10);
    EXPECT_EQ(w.dialog.texts(), QStringList(provati.size(), kSchermata)) << provati.join(", ").toStdString();
    w.dialog.clear();
    QTest::mouseDClick(main->pannello(0), Qt::LeftButton);
    QTest::mouseDClick(main->pannello(2), Qt::LeftButton);
    EXPECT_EQ(w.dialog.texts(), QStringList(2, kSchermata));

    EXPECT_EQ(main->finestre().size(), 1);
    EXPECT_EQ(w.generale.tabUtenti.state(), store::DatasetState::Insert);
    EXPECT_EQ(store::contesto().AziendaCorrente, "ACME");
    auto altro = w.otherConnection(w.generale);
    EXPECT_EQ(unValore(*altro, "SELECT COUNT(*) FROM UTENTI WHERE UTENTE = ?", "AAA"), "0");
}

// Pending changes refuse the commands too, once, with their own message.
TEST_F(FinestraPrincipale, TheGuardRefusesCommandsWithPendingChanges)
{
    esegui("&Preferenze");
    store::Dataset& tipi = shell::aziende().tabTipiDominio;
    ASSERT_TRUE(tipi.locate("DOMINIO", store::SqlValue("STAMPE")));
    tipi.edit();
    w.dialog.clear();
    for (const char* caption : {"&Stampanti", "Scelta &azienda", "&Data di lavoro", "&Crea DB nuovo anno"})
        esegui(caption);
    ASSERT_EQ(w.dialog.texts().size(), 4) << w.dialog.texts().join('\n').toStdString();
    for (const QString& t : w.dialog.texts())
        EXPECT_TRUE(pendenti(t)) << t.toStdString();
    EXPECT_EQ(main->finestre().size(), 1);
}
