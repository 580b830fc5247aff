#include "ui/Operatore.h"

#include "accounting/Contabilita.h"
#include "shell/Aziende.h"
#include "shell/Login.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "store/Transaction.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"
#include "ui/ListPConti.h"
#include "ui/PConti.h"
#include "vat/Iva.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QWindow>
#include <gtest/gtest.h>

using namespace testui;

namespace {

const QString kSchermata = "Bisogna chiudere la schermata attuale prima di continuare!";

// Key presses go to the window that has the focus, as from a real keyboard.
void premi(Qt::Key tasto, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus->window()->windowHandle(), tasto, mods);
}

void scrivi(const QString& testo)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, testo);
}

// Chooses the entry of a drop-down starting with `testo` by the arrow keys.
void scegli(QComboBox* c, const QString& testo)
{
    ASSERT_NE(c, nullptr);
    c->setFocus();
    while (c->currentIndex() > 0)
        premi(Qt::Key_Up);
    while (!c->currentText().startsWith(testo) && c->currentIndex() < c->count() - 1)
        premi(Qt::Key_Down);
    ASSERT_TRUE(c->currentText().startsWith(testo)) << testo.toStdString();
}

QStringList codiciInGriglia(QTableView* g)
{
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        out << g->model()->index(r, 0).data().toString();
    return out;
}

// The company ACME with accounting and VAT attached and a small chart:
// AB (Attività) > AB.01 > AB.01.000001; CO (Costi) > CO.01 > CO.01.000001
// "Banca Intesa", CO.01.000002 "Spese bancarie".
class FinestreContabili : public FinestraPrincipale {
protected:
    FinestreContabili() : contabilita(w.azienda, w.anno), iva(w.azienda, w.anno)
    {
        const char* const conti[][4] = {
            {"AB.00.000000", "Attivo", "AT", "P"},       {"AB.01.000000", "Crediti", "AT", "P"},
            {"AB.01.000001", "Crediti vari", "AT", "P"}, {"CO.00.000000", "Costi", "CO", "P"},
            {"CO.01.000000", "Servizi", "CO", "P"},      {"CO.01.000001", "Banca Intesa", "CO", "P"},
            {"CO.01.000002", "Spese bancarie", "CO", "P"},
        };
        for (const auto& c : conti)
            store::Statement::exec(w.anno.principale(),
                                   "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES (?, ?, ?, ?)",
                                   {c[0], c[1], c[2], c[3]});
        w.anno.principale().commitRetaining();
        contabilita.tabPcontiAfterPost();
    }
    ~FinestreContabili() override
    {
        // the windows show datasets of the accounting and VAT parts
        main.reset();
        store::contesto().FinestraEsclusiva = false;
    }

    // Runs the menu command that opens `finestra`.
    void apri(const char* finestra)
    {
        for (const shell::VoceComando& v : shell::tabellaComandi())
            if (v.finestra == QLatin1String(finestra)) {
                QAction* a = main->azioneComando(v.nome);
                ASSERT_TRUE(a && a->isEnabled()) << finestra;
                a->trigger();
                return;
            }
        FAIL() << finestra;
    }

    // The offscreen platform gives the main window back no activation when
    // a modal window closes; a window manager does.
    void riattiva()
    {
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    QString inArchivio(const char* sql)
    {
        auto altro = w.otherConnection(w.anno);
        store::Transaction t(*altro);
        store::Statement q(t, QString::fromUtf8(sql));
        QStringList out;
        while (q.fetch())
            out << q.value(0).toString();
        return out.join(',');
    }

    accounting::Contabilita contabilita;
    vat::Iva iva;
};

}  // namespace

// "Piano dei conti" by keyboard: narrowed with Tipo, Mastro and Conto, the
// conto filter reset, a conto and a sottoconto (typed short, padded) added
// with Ctrl+Ins, each saved with F10; reopened and narrowed to the new conto, both
// are there.
TEST_F(FinestreContabili, TheChartNarrowedAndGrownByKeyboard)
{
    apri("frmPConti");
    auto* pconti = qobject_cast<ui::TfrmPConti*>(main->GetMDIForm("frmPConti"));
    ASSERT_NE(pconti, nullptr);
    auto* griglia = pconti->findChild<QTableView*>("grPConti");
    EXPECT_EQ(griglia->model()->rowCount(), 7);
    scegli(pconti->findChild<QComboBox*>("cbTipo"), "CO");
    EXPECT_EQ(griglia->model()->rowCount(), 4);
    scegli(pconti->findChild<QComboBox*>("cbMastro"), "CO");
    scegli(pconti->findChild<QComboBox*>("cbConto"), "CO.01");
    EXPECT_EQ(codiciInGriglia(griglia), QStringList({"CO.01.000000", "CO.01.000001", "CO.01.000002"}));
    premi(Qt::Key_Tab);  // "<- Reset" of Conto
    premi(Qt::Key_Space);
    EXPECT_EQ(griglia->model()->rowCount(), 4);
    EXPECT_EQ(pconti->logica().conto(), "");

    griglia->setFocus();
    premi(Qt::Key_Insert, Qt::ControlModifier);
    scrivi("CO.02.000000");
    premi(Qt::Key_Return);
    premi(Qt::Key_Right);
    scrivi("Consulenze");
    premi(Qt::Key_Return);
    premi(Qt::Key_F10);  // a new row wants the changes saved first
    EXPECT_GE(pconti->findChild<QComboBox*>("cbConto")->findData("CO.02"), 0);  // offered at once
    premi(Qt::Key_Insert, Qt::ControlModifier);
    scrivi("CO.02.7");
    premi(Qt::Key_Return);
    premi(Qt::Key_Right);
    scrivi("Avvocato");
    premi(Qt::Key_Return);
    EXPECT_TRUE(store::politica().saveEnabled());
    premi(Qt::Key_F10);
    EXPECT_FALSE(store::politica().saveEnabled()) << w.dialog.texts().join('\n').toStdString();
    EXPECT_TRUE(w.dialog.texts().isEmpty()) << w.dialog.texts().join('\n').toStdString();
    EXPECT_EQ(inArchivio("SELECT CODICE || ' ' || TIPO || GRUPPO FROM PCONTI WHERE CODICE STARTING WITH 'CO.02' "
                         "ORDER BY CODICE"),
              "CO.02.000000 COP,CO.02.000007 COP");

    barra("actEsci")->trigger();
    ASSERT_EQ(main->GetMDIForm("frmPConti"), nullptr);
    apri("frmPConti");
    pconti = qobject_cast<ui::TfrmPConti*>(main->GetMDIForm("frmPConti"));
    ASSERT_NE(pconti, nullptr);
    griglia = pconti->findChild<QTableView*>("grPConti");
    scegli(pconti->findChild<QComboBox*>("cbTipo"), "CO");
    scegli(pconti->findChild<QComboBox*>("cbMastro"), "CO");
    scegli(pconti->findChild<QComboBox*>("cbConto"), "CO.02");
    EXPECT_EQ(codiciInGriglia(griglia), QStringList({"CO.02.000000", "CO.02.000007"}));
}

// F3 in an account field of the company settings opens "Piano dei
// Conti": Enter on a mastro is refused, "%ban" finds the two bank
// sottoconti, Enter takes the first into the field with its description.
// A conto typed into the field opens the list searched on it.
TEST_F(FinestreContabili, F3InACompanyAccountFieldPicksASottoconto)
{
    {
        auto altro = w.otherConnection(w.generale);
        store::Transaction t(*altro);
        store::Statement(t, "INSERT INTO AZIENDE (IDENTIFICATIVO, RAGIONE) VALUES ('ACME', 'ACME S.p.A.')").execute();
        t.commit();
    }
    shell::aziende().tabAziende.refresh();
    main->apriFinestra("frmAzienda");
    QWidget* azienda = main->GetMDIForm("frmAzienda");
    ASSERT_NE(azienda, nullptr);
    azienda->findChild<QTabWidget*>("pcSchede")->setCurrentIndex(3);
    auto* conto = azienda->findChild<QLineEdit*>("edC_SP_INC");
    ASSERT_NE(conto, nullptr);
    conto->setFocus();

    QStringList righe;
    alModale("frmListPConti", [&](QWidget* m) {
        auto* lista = static_cast<ui::TfrmListPConti*>(m);
        EXPECT_EQ(lista->griglia()->item(0, 0)->text(), "AB.00.000000");
        // the list opens with the focus in its rows
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == lista->griglia(); }));
        premi(Qt::Key_Return);  // a mastro: refused, the list stays
        EXPECT_TRUE(lista->isVisible());
        scrivi("%ban");
        for (int r = 0; r < lista->griglia()->rowCount(); ++r)
            righe << lista->griglia()->item(r, 0)->text();
        premi(Qt::Key_Return);
    });
    premi(Qt::Key_F3);
    EXPECT_EQ(righe, QStringList({"CO.01.000001", "CO.01.000002"}));
    EXPECT_EQ(w.dialog.texts(), QStringList{"Selezionare un sottoconto!"});
    EXPECT_EQ(conto->text(), "CO.01.000001");
    EXPECT_EQ(azienda->findChild<QLabel*>("lblC_SP_INC")->text(), "Banca Intesa");

    // a conto typed in is never taken: the list opens on its sottoconti,
    // and Esc keeps the code the field had
    riattiva();
    QString cercato;
    alModale("frmListPConti", [&](QWidget* m) {
        cercato = static_cast<ui::TfrmListPConti*>(m)->casellaRicerca()->text();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == static_cast<ui::TfrmListPConti*>(m)->griglia(); }));
        premi(Qt::Key_Escape);
    });
    conto->setFocus();
    conto->selectAll();
    scrivi("CO.01.000000");
    premi(Qt::Key_Return);
    EXPECT_EQ(cercato, "CO.01.");
    EXPECT_EQ(conto->text(), "CO.01.000001");
}

// While "Registri e Liquidazioni I.V.A." is open every other task command
// is refused with the close-this-window message; once it is closed they
// work again.
TEST_F(FinestreContabili, TheVatRegistersWindowIsExclusive)
{
    apri("frmRegIVA");
    ASSERT_NE(main->GetMDIForm("frmRegIVA"), nullptr);
    w.dialog.clear();
    for (const char* finestra : {"frmPConti", "frmCausali", "frmTabIVA", "frmCancCausale", "frmRegIVA"})
        apri(finestra);
    EXPECT_EQ(w.dialog.texts(), QStringList(5, kSchermata));
    EXPECT_EQ(attiva(), "frmRegIVA");

    w.dialog.clear();
    barra("actEsci")->trigger();
    EXPECT_EQ(main->GetMDIForm("frmRegIVA"), nullptr);
    apri("frmCausali");
    EXPECT_EQ(attiva(), "frmCausali");
    EXPECT_TRUE(w.dialog.texts().isEmpty()) << w.dialog.texts().join('\n').toStdString();
}

// F3 in an account column of "Causali Contabili" opens the account list on
// the cell; the sottoconto picked goes into the row, and F10 saves it.
TEST_F(FinestreContabili, F3InACausaleAccountColumn)
{
    store::Statement::exec(w.azienda.principale(), "INSERT INTO CAUSALI (CODICE, \"DESC\", TIPO, EXTRA) VALUES ('SB', 'Spese', 6, 0)");
    w.azienda.principale().commitRetaining();
    contabilita.tabCausali().refresh();
    apri("frmCausali");
    QWidget* causali = main->GetMDIForm("frmCausali");
    ASSERT_NE(causali, nullptr);
    auto* griglia = causali->findChild<QTableView*>("grCausali");
    griglia->setFocus();
    int colonna = 0;
    while (griglia->model()->headerData(colonna, Qt::Horizontal).toString() != "Conto dare")
        ++colonna;
    griglia->setCurrentIndex(griglia->model()->index(0, colonna));
    alModale("frmListPConti", [](QWidget* m) {
        auto* lista = static_cast<ui::TfrmListPConti*>(m);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == lista->griglia(); }));
        scrivi("%spese");
        premi(Qt::Key_Return);
    });
    premi(Qt::Key_F3);
    EXPECT_EQ(contabilita.tabCausali().field("C_DARE").asString(), "CO.01.000002");
    riattiva();
    premi(Qt::Key_F10);
    EXPECT_FALSE(store::politica().saveEnabled()) << w.dialog.texts().join('\n').toStdString();
    auto altro = w.otherConnection(w.azienda);
    store::Transaction t(*altro);
    EXPECT_EQ(store::Statement::scalar(t, "SELECT C_DARE FROM CAUSALI WHERE CODICE = 'SB'").toString(), "CO.01.000002");
}

// "Modifica dati protetti (ADMIN)" by keyboard: a wrong password changes
// nothing; the right one disables the button and enables "Visualizza tutti
// gli anni".
TEST_F(FinestreContabili, TheAdminUnlockOfTheRegistersWindow)
{
    ASSERT_TRUE(shell::ImpostaPasswordAdmin(w.generale, "Segreta.1", "Segreta.1"));
    apri("frmRegIVA");
    QWidget* registri = main->GetMDIForm("frmRegIVA");
    ASSERT_NE(registri, nullptr);
    auto* sblocca = registri->findChild<QPushButton*>("btnDatiProtetti");
    auto* tutti = registri->findChild<QCheckBox*>("cbTuttiGliAnni");
    for (const char* password : {"sbagliata", "Segreta.1"}) {
        alModale("frmLoginAdmin", [password](QWidget* m) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == m->findChild<QLineEdit*>("edPassword"); }));
            scrivi(password);
            premi(Qt::Key_Return);
        });
        riattiva();
        sblocca->setFocus();
        premi(Qt::Key_Space);
        if (QString(password) == "sbagliata") {
            EXPECT_EQ(w.dialog.texts(), QStringList{"Utente inesistente o password non valida!"});
            EXPECT_TRUE(sblocca->isEnabled());
            EXPECT_FALSE(tutti->isEnabled());
        }
    }
    EXPECT_FALSE(sblocca->isEnabled());
    EXPECT_TRUE(tutti->isEnabled());
}

// "Cancellazione X Causale" by keyboard: only the simple causale is
// offered; a "Dal" of the previous year is refused; "Sì" deletes the
// entry, pending until Save, and "Annulla" of the toolbar brings it back.
TEST_F(FinestreContabili, TheBulkDeletionByKeyboard)
{
    for (const char* sql : {"INSERT INTO CAUSALI (CODICE, \"DESC\", TIPO, EXTRA) VALUES ('FV', 'Fattura', 1, 0)",
                            "INSERT INTO CAUSALI (CODICE, \"DESC\", TIPO, EXTRA) VALUES ('GC', 'Giroconto', 6, 0)"})
        store::Statement::exec(w.azienda.principale(), sql);
    w.azienda.principale().commitRetaining();
    store::Statement::exec(w.anno.principale(),
                           "INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG, CAUSALE) VALUES (1, 1, '2026-03-01', 'GC')");
    w.anno.principale().commitRetaining();
    apri("frmCancCausale");
    QWidget* canc = main->GetMDIForm("frmCancCausale");
    ASSERT_NE(canc, nullptr);
    auto* codice = canc->findChild<QComboBox*>("cbCodice");
    EXPECT_EQ(codice->count(), 2);  // the empty choice and GC
    scegli(codice, "GC");
    EXPECT_EQ(canc->findChild<QComboBox*>("cbDescrizione")->currentText(), "Giroconto");
    premi(Qt::Key_Tab);
    premi(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "edDal");
    scrivi("1/1/2025");
    premi(Qt::Key_E, Qt::AltModifier);  // "Canc&ella"
    QTest::qWait(250);  // the button's press
    EXPECT_EQ(w.dialog.texts(), QStringList{"La data inizio non è valida!"});

    w.dialog.clear();
    canc->findChild<QLineEdit*>("edDal")->setFocus();
    premi(Qt::Key_A, Qt::ControlModifier);
    scrivi("1/1/2026");
    w.dialog.answer(store::DialogButton::Yes);
    premi(Qt::Key_E, Qt::AltModifier);
    QTest::qWait(250);
    ASSERT_EQ(w.dialog.texts().size(), 2) << w.dialog.texts().join('\n').toStdString();
    EXPECT_EQ(w.dialog.texts().first(), "Vuoi cancellare 1 movimenti contabili con causale GC nel periodo indicato?");
    EXPECT_TRUE(store::politica().saveEnabled());
    EXPECT_EQ(store::Statement::scalar(w.anno.principale(), "SELECT COUNT(*) FROM MOVGEN").toInt(), 0);
    barra("actAnnulla")->trigger();
    EXPECT_EQ(store::Statement::scalar(w.anno.principale(), "SELECT COUNT(*) FROM MOVGEN").toInt(), 1);
}
