// The payment terms window driven as an operator.
#include "ui/Operatore.h"

#include "schedules/Pagam.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "store/Transaction.h"
#include "store/TransactionPolicy.h"
#include "schedules/GenerazioneFixture.h"
#include "ui/AttscadeG.h"
#include "ui/InsScade.h"
#include "ui/Movgen.h"
#include "ui/Pagam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace testui;

namespace {

void premi(QWidget* dove, Qt::Key tasto) { QTest::keyClick(dove, tasto); }

}  // namespace

// "Codici Pagamento": a new term typed in the grid (the end-of-month box
// ticked with the space bar, the bill kind chosen from its list) and saved
// with F10 is in the company database for every workstation.
TEST_F(FinestraPrincipale, PaymentTermTypedInTheGridAndSaved)
{
    schedules::Pagam::attacca(w.azienda);
    esegui("Codici &Pagamento");
    auto* form = qobject_cast<ui::TfrmPagam*>(main->GetMDIForm("frmPagam"));
    ASSERT_NE(form, nullptr);
    ui::GrigliaDataset* g = form->griglia();
    const QStringList intestazioni = [g] {
        QStringList out;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            out << g->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }();
    EXPECT_EQ(intestazioni, (QStringList{"Cod.", "Descrizione", "Rate", "FM", "Rata 1 (gg)", "Rata 2 (gg)", "Rata 3 (gg)",
                                         "Rata 4 (gg)", "Rata 5 (gg)", "Rata 6 (gg)", "Effetto", "Spese", "Bol.",
                                         "% sconto"}));

    barra("actNuovo")->trigger();
    digitaCella(g, "COD_PAG", "12");
    digitaCella(g, "DESC_PAG", "Ri.Ba. 30/60 gg f.m.");
    digitaCella(g, "NUM_RATE", "2");
    digitaCella(g, "SCAD1", "30");
    digitaCella(g, "SCAD2", "60");
    {
        const QModelIndex i = g->model()->index(0, g->colonna("TIPO_EFF"));
        g->setCurrentIndex(i);
        g->edit(i);
        auto* effetto = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_NE(effetto, nullptr);
        while (!effetto->currentText().startsWith("RI.BA") && effetto->currentIndex() < effetto->count() - 1)
            premi(effetto, Qt::Key_Down);
        premi(effetto, Qt::Key_Return);
    }
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, g->colonna("SCAD_FM")));
    premi(g, Qt::Key_Space);
    EXPECT_EQ(g->currentIndex().data(Qt::EditRole).toString(), "S");
    QTest::keyClick(g->window()->windowHandle(), Qt::Key_F10);
    EXPECT_FALSE(store::politica().saveEnabled()) << w.dialog.texts().join('\n').toStdString();

    auto altro = w.otherConnection(w.azienda);
    store::Transaction t(*altro);
    store::Statement q(t, "SELECT DESC_PAG, NUM_RATE, SCAD_FM, SCAD1, SCAD2, TIPO_EFF, BOLLI FROM PAGAM WHERE COD_PAG = 12");
    ASSERT_TRUE(q.fetch());
    QStringList riga;
    for (int c = 0; c < q.columnCount(); ++c)
        riga << q.value(c).toString();
    EXPECT_EQ(riga, (QStringList{"Ri.Ba. 30/60 gg f.m.", "2", "S", "30", "60", "4", "N"}));
}

namespace {

using GenerazioneFinestra = GenerazioneTest;

constexpr auto digita = digitaCampo;

}  // namespace

// A purchase entry with an opening causale typed in the entry window and
// saved: the suppliers' due-date dialog shows the entry, refuses to go
// without a first date, a second date typed whole shares the total, F10
// confirms; the payables are in the company database for every
// workstation and in the suppliers' "&Scadenziario".
TEST_F(GenerazioneFinestra, PurchaseEntryDueDatesConfirmedWithF10)
{
    ui::DialogoNuoveScadenzeQt qt;
    schedules::dialogoNuoveScadenze() = &qt;
    ui::TfrmMovgen finestra(primaNota);
    finestra.resize(1000, 600);
    finestra.show();
    QApplication::setActiveWindow(&finestra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    testa().append();
    finestra.attivata();
    auto* causale = finestra.findChild<QComboBox*>("cbCausale");
    ASSERT_NE(causale, nullptr);
    causale->setFocus();
    QTest::keyClicks(causale, "PF");
    QTest::keyClick(causale, Qt::Key_Return);
    ASSERT_EQ(campo(testa(), "CAUSALE").asString(), "PF");
    digita(&finestra, "edtNumDoc", "A-77");
    digita(&finestra, "edtDataDoc", "10/06/2026");
    digita(&finestra, "edtConto", "FO.01.1");
    ASSERT_EQ(campo(primaNota.tabMovrigA(), "NUM_CONTO").asString(), kFornitore);
    rigaB(kAcquisti, "100", "22");
    const int64_t id = campo(testa(), "ID").asInteger();

    QStringList visto;
    testui::alModale("frmInsPScade", [&visto](QWidget* d) {
        // typed as into any field; Enter would press "Inserisci scadenze"
        auto scrivi = [d](const char* nome, const QString& testo) {
            auto* e = d->findChild<QLineEdit*>(nome);
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
            QTest::keyClicks(e, testo);
        };
        for (const char* nome : {"edConto", "edTotale", "edData1", "edImporto1", "edImporto2"})
            visto << d->findChild<QLineEdit*>(nome)->text();
        // without the first date the dialog stays open
        scrivi("edData1", "");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        EXPECT_TRUE(d->isVisible());
        scrivi("edData1", "10/07/2026");
        scrivi("edData2", "31/08/2026");
        visto << d->findChild<QLineEdit*>("edImporto1")->text() << d->findChild<QLineEdit*>("edImporto2")->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    });
    ASSERT_EQ(salvaRifiutato(), "");
    EXPECT_EQ(visto, (QStringList{kFornitore, "122,00", "10/07/2026", "122,00", "0,00", "61,00", "61,00"}));
    EXPECT_EQ(righeSalvate("PASSCADE", "CONTAB_ID", id),
              (QStringList{"1/2 61.00 10/07/2026 1", "2/2 61.00 31/08/2026 1"}));

    // the suppliers' "&Scadenziario" lists them once all dates are shown
    finestra.close();
    store::contesto().UtenteCorrente = QStringLiteral("ADMIN");
    ui::TfrmMain main;
    main.sbloccaMenu(true);
    main.show();
    for (const shell::VoceComando& v : shell::tabellaComandi())
        if (v.finestra == QLatin1String("frmPasscadeG"))
            main.azioneComando(v.nome)->trigger();
    auto* lista = qobject_cast<ui::TfrmPasscadeG*>(main.GetMDIForm(QStringLiteral("frmPasscadeG")));
    ASSERT_NE(lista, nullptr) << w.dialog.texts().join('\n').toStdString();
    lista->tutteLeDate()->setFocus();
    QTest::keyClick(lista->tutteLeDate(), Qt::Key_Space);
    QStringList trovate;
    const store::Dataset& r = lista->righe();
    for (int i = 0; i < r.recordCount(); ++i)
        if (r.valueAt(i, r.findField("CONTAB_ID")->index()).toInt() == id)
            trovate << r.valueAt(i, r.findField("IMP_SCAD")->index()).toMoney().toPlain();
    EXPECT_EQ(trovate, (QStringList{"61.00", "61.00"}));
    EXPECT_EQ(lista->totali().daPagare, store::Money::parse("122"));
}

// "Annulla" (Esc) in the dialog writes no due date; the entry is saved.
TEST_F(GenerazioneFinestra, EscapeInTheDueDateDialogWritesNothing)
{
    ui::DialogoNuoveScadenzeQt qt;
    schedules::dialogoNuoveScadenze() = &qt;
    testui::alModale("frmInsAScade", [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
    const int64_t id = movimento("SC", kCliente, kRicavi);
    EXPECT_EQ(righeSalvate("ATTSCADE", "CONTAB_ID", id), QStringList());
    EXPECT_FALSE(store::politica().saveEnabled());
}
