#include "ui/Operatore.h"

#include "shell/Aziende.h"
#include "shell/CommandTable.h"
#include "store/Dataset.h"
#include "store/NuovoAnno.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"
#include "ui/Domini.h"
#include "ui/Main.h"
#include "ui/Scelta.h"

#include "ui/EditorData.h"
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testui;

namespace {

QMenu* sottomenu(QWidget* in, const QString& titolo)
{
    const QList<QAction*> azioni = in->actions();
    for (QAction* a : azioni)
        if (a->menu() && a->text() == titolo)
            return a->menu();
    return nullptr;
}

QAction* voce(QMenu* in, const QString& caption)
{
    for (QAction* a : in->actions())
        if (!a->menu() && a->text() == caption)
            return a;
    return nullptr;
}

// A task window that needs nothing, standing in for one not built yet.
class Prova : public ui::TfrmMDIChild {
public:
    Prova() { setObjectName(QStringLiteral("frmMovgen")); }
};

}  // namespace

// The menu is the command table: every caption in its menu path, the
// shortcuts file applied by item name, and a command enabled exactly when
// its window or procedure is registered (and, for the company's commands,
// while the company is open).
TEST(CommandTable, EveryCaptionInItsMenuOnlyRegisteredCommandsWork)
{
    QTemporaryDir dir;
    const store::WorkingContext saved = store::contesto();
    store::contesto().CartellaProgramma = dir.path() + "/";
    {
        QFile f(dir.filePath("ShortCut.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Main]\nStampanti1SC=16464\n");  // Ctrl+P
    }
    ui::TfrmMain main;

    // before the login only "&Uscita" works
    for (QAction* a : main.menuBar()->actions())
        EXPECT_EQ(a->isEnabled(), a->text() == "&Uscita") << a->text().toStdString();

    QStringList abilitati;
    for (const shell::VoceComando& v : shell::tabellaComandi()) {
        QWidget* dove = main.menuBar();
        for (const QString& m : v.menu) {
            dove = sottomenu(dove, m);
            ASSERT_NE(dove, nullptr) << v.menu.join(" > ").toStdString();
        }
        QAction* a = voce(static_cast<QMenu*>(dove), v.caption);
        ASSERT_NE(a, nullptr) << (v.menu.join(" > ") + " > " + v.caption).toStdString();
        EXPECT_EQ(a->objectName(), v.nome);
        if (a->isEnabled())
            abilitati << v.caption;
    }
    EXPECT_EQ(abilitati, (QStringList{"&Anagrafica Clienti", "&Scadenziario", "&Anagrafica", "&Scadenziario", "&Gestione", "Codici &Pagamento", "&Causali Contabili", "Codici &I.V.A.",
                                      "Tipi &Documento", "Settori &Merceologici", "&Registri e Liquidazioni I.V.A.",
                                      "&Numerazione Documenti", "&Magazzino", "&Gestione Articoli", "&Crea DB nuovo anno", "&Ricostruzione Conti",
                                      "Cancellazione &X Causale", "&Data di lavoro", "&Cambio annualità", "Scelta &azienda",
                                      "Cambio &password", "&Modelli", "&Stampanti", "&Operatori", "&Preferenze", "&Vettori",
                                      "Hotline (&Telefonica)", "&Termina programma"}));
    EXPECT_EQ(comando(main, "&Stampanti")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));

    // a window registers: its commands work, and follow the company
    QAction* primaNota = comando(main, "&Gestione Prima Nota");
    EXPECT_FALSE(primaNota->isEnabled());
    main.registraFinestra("frmMovgen", [] { return new Prova; });
    EXPECT_TRUE(primaNota->isEnabled());
    main.spegniComandiAzienda(true);
    EXPECT_FALSE(primaNota->isEnabled());
    EXPECT_TRUE(comando(main, "&Stampanti")->isEnabled());
    main.spegniComandiAzienda(false);
    EXPECT_TRUE(primaNota->isEnabled());
    store::contesto() = saved;
}

// One window per task, brought forward with the command's new parameters;
// "&Esporta" writes the active window's rows; "&Termina programma" closes one
// window per use and ends the program only when none is left.
TEST_F(FinestraPrincipale, OneWindowPerTaskExportAndEnding)
{
    esegui("&Stampanti");
    esegui("&Stampanti");
    EXPECT_EQ(main->finestre().size(), 1);
    EXPECT_EQ(attiva(), "frmStampanti");

    esegui("&Preferenze");
    ASSERT_EQ(attiva(), "frmDomini");
    esegui("&Vettori");
    EXPECT_EQ(main->finestre().size(), 2);
    EXPECT_EQ(attiva(), "frmDomini");
    EXPECT_EQ(shell::Aziende::attacca(w.generale).tabTipiDominio.field("DOMINIO").asString(), "VETTORE");

    QStringList aperti;
    ui::aperturaFile() = [&](const QString& path) { aperti << path; };
    barra("actExport")->trigger();
    ASSERT_EQ(aperti.size(), 1);
    EXPECT_TRUE(QFile::exists(aperti.first()));
    EXPECT_TRUE(aperti.first().startsWith(store::contesto().CartellaOutput + "Domini_")) << aperti.first().toStdString();
    ui::aperturaFile() = {};

    bool finito = false;
    main->fineProgramma = [&] { finito = true; };
    esegui("&Termina programma");
    EXPECT_EQ(main->GetMDIForm("frmDomini"), nullptr);
    EXPECT_EQ(main->finestre().size(), 1);
    EXPECT_EQ(attiva(), "frmStampanti");
    EXPECT_FALSE(finito);
    esegui("&Termina programma");
    EXPECT_TRUE(main->finestre().isEmpty());
    EXPECT_FALSE(barra("actExport")->isEnabled());
    EXPECT_FALSE(finito);
    esegui("&Termina programma");
    EXPECT_TRUE(finito);
    EXPECT_TRUE(w.dialog.texts().isEmpty()) << w.dialog.texts().join('\n').toStdString();
}

// Pending changes: the navigator moves and a command that asks for them
// refuse, also on its open window, while post is always allowed. An
// exclusive window refuses every other task and the working date.
TEST_F(FinestraPrincipale, PendingChangesAndTheExclusiveWindowRefuse)
{
    const QString pendenti = "Modifiche in sospeso! Salvare o annullare prima di continuare.";
    esegui("&Preferenze");
    store::Dataset& tipi = shell::Aziende::attacca(w.generale).tabTipiDominio;
    ASSERT_TRUE(tipi.locate("DOMINIO", store::SqlValue("STAMPE")));
    tipi.edit();
    tipi.field("DESCRIZIONE").setValue("Tipi di stampa e stampanti");
    ASSERT_TRUE(store::politica().saveEnabled());

    barra("actPrimo")->trigger();
    EXPECT_EQ(w.dialog.texts(), QStringList{pendenti});
    EXPECT_EQ(tipi.state(), store::DatasetState::Edit);
    barra("actConferma")->trigger();
    EXPECT_EQ(tipi.state(), store::DatasetState::Browse);

    w.dialog.clear();
    esegui("&Vettori");
    EXPECT_EQ(w.dialog.texts(), QStringList{pendenti});
    EXPECT_EQ(tipi.field("DOMINIO").asString(), "STAMPE");
    barra("actAnnulla")->trigger();
    EXPECT_FALSE(store::politica().saveEnabled());

    // the operators window is exclusive
    esegui("&Stampanti");
    esegui("&Operatori");
    ASSERT_EQ(attiva(), "frmOperatori");
    EXPECT_TRUE(store::contesto().FinestraEsclusiva);
    w.dialog.clear();
    int provati = 0;
    for (const shell::VoceComando& v : shell::tabellaComandi()) {
        QAction* a = main->azioneComando(v.nome);
        const bool finestra = !v.finestra.isEmpty() && v.finestra != "frmOperatori";
        const bool data = v.procedura == "CambioDataLavoro" || v.procedura == "CambioAnnualita";
        if (!a->isEnabled() || !(finestra || data))
            continue;
        a->trigger();
        ++provati;
    }
    EXPECT_GE(provati, 11);  // more as windows register
    EXPECT_EQ(w.dialog.texts(), QStringList(provati, "Bisogna chiudere la schermata attuale prima di continuare!"));
    EXPECT_EQ(main->finestre().size(), 3);
    EXPECT_EQ(attiva(), "frmOperatori");

    esegui("&Termina programma");
    EXPECT_FALSE(store::contesto().FinestraEsclusiva);
    EXPECT_EQ(attiva(), "frmStampanti");
}

// The working-date dialog from a double-click on the working date: the date
// has the focus; a year that is not a number says so, a four-digit year
// moves the date, a year that cannot be completed keeps the dialog open,
// and a short year is completed and opens that year's database, created
// from the previous year when it is missing. "&Cambio annualità" starts on
// the year.
TEST_F(FinestraPrincipale, WorkingDateDialogOpensTheYearOfTheNewDate)
{
    w.anno.CreaNuovoAnno = store::CreaNuovoAnno;
    alModale("frmScelta", [](QWidget* m) {
        auto* d = static_cast<ui::TfrmScelta*>(m);
        EXPECT_EQ(d->windowTitle(), "Scelta data di lavoro");
        EXPECT_EQ(d->focusWidget(), d->anno());
        EXPECT_EQ(d->anno()->selectedText(), "2026");
        d->reject();
    });
    esegui("&Cambio annualità");

    const int oggi = QDate::currentDate().year();
    const QDate attesa = oggi < 2027 ? QDate(2027, 1, 1) : oggi == 2027 ? QDate::currentDate() : QDate(2027, 12, 31);
    bool chiusa = false;
    alModale("frmScelta", [&](QWidget* m) {
        auto* d = static_cast<ui::TfrmScelta*>(m);
        EXPECT_EQ(d->focusWidget(), d->data());
        auto anno = [&](const QString& testo) {
            d->anno()->setFocus();
            d->anno()->selectAll();
            QTest::keyClick(d->anno(), Qt::Key_Delete);
            QTest::keyClicks(d->anno(), testo);
        };
        anno("abcd");
        EXPECT_EQ(w.dialog.texts(), QStringList{"Attenzione!! Inserire un anno valido!"});
        anno(QString::number(oggi - 1));
        EXPECT_EQ(d->data()->date(), QDate(oggi - 1, 12, 31));
        d->data()->setDate(QDate(2024, 5, 5));
        EXPECT_EQ(d->anno()->text(), "2024");

        anno("20155");
        d->findChild<QPushButton*>("btnOK")->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(w.dialog.texts().last(), "Anno archivi non valido!");
        EXPECT_EQ(store::contesto().DataLavoro, QDate(2026, 6, 15));

        // no 2025 files and no 2024 to make them from: date, year and status
        // bar stay as they were, 2026 open, the dialog open
        anno("2025");
        d->findChild<QPushButton*>("btnOK")->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(store::contesto().DataLavoro, QDate(2026, 6, 15));
        EXPECT_EQ(store::contesto().AnnoLavoro, "2026");
        EXPECT_TRUE(w.anno.isConnected());
        EXPECT_TRUE(main->pannello(2)->text().endsWith("15 giugno 2026")) << main->pannello(2)->text().toStdString();

        anno("27");
        w.dialog.answer(store::DialogButton::Yes);  // create 2027 from 2026
        d->findChild<QPushButton*>("btnOK")->click();
        chiusa = !d->isVisible();
    });
    QTest::mouseDClick(main->pannello(2), Qt::LeftButton);
    EXPECT_TRUE(chiusa);
    EXPECT_EQ(store::contesto().DataLavoro, attesa);
    EXPECT_EQ(store::contesto().AnnoLavoro, "2027");
    ASSERT_TRUE(w.anno.isConnected());
    EXPECT_TRUE(w.anno.db().name().endsWith("ACME/2027.fdb")) << w.anno.db().name().toStdString();
    EXPECT_TRUE(main->pannello(2)->text().endsWith(" 2027")) << main->pannello(2)->text().toStdString();
    EXPECT_TRUE(w.dialog.texts().last().startsWith("Archivio per l'anno 2027 creato correttamente!"));
}
