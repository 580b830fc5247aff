// A new installation's first company, created as the operator creates it,
// comes with the standard causali, VAT codes and chart.
#include "ui/NuovaInstallazione.h"
#include "ui/Operatore.h"

#include "accounting/Contabilita.h"
#include "accounting/PrimaNota.h"
#include "parties/Anagrafica.h"
#include "schedules/GeneraScadenze.h"
#include "store/Attachment.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "store/Transaction.h"
#include "ui/InsScade.h"
#include "ui/Movgen.h"
#include "store/ScriptedDialog.h"
#include "vat/Iva.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>

using namespace testui;

namespace {

// Finds the command-table entry that opens the named window and triggers its action; the action
// must exist and be enabled, and a window with no entry fails the test.
void apri(ui::TfrmMain& main, const char* finestra)
{
    for (const shell::VoceComando& v : shell::tabellaComandi())
        if (v.finestra == QLatin1String(finestra)) {
            QAction* a = main.azioneComando(v.nome);
            ASSERT_TRUE(a && a->isEnabled()) << finestra;
            a->trigger();
            return;
        }
    FAIL() << finestra;
}

// The first column of the window's grid.
QStringList codici(ui::TfrmMain& main, const char* finestra, const char* griglia)
{
    // An empty list when the window or its grid is not there.
    QWidget* w = main.GetMDIForm(QString::fromLatin1(finestra));
    auto* g = w ? w->findChild<QTableView*>(QString::fromLatin1(griglia)) : nullptr;
    QStringList out;
    for (int r = 0; g && r < g->model()->rowCount(); ++r)
        out << g->model()->index(r, 0).data().toString();
    return out;
}

// A new installation whose first operator creates company BIANCHI in
// "Dati dell'azienda", with the parts the program attaches.
class AvvioAzienda : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the databases exist before the parts
    // that take them; the body links the parts to the entry, opens the general database, shows the
    // main window and creates the first company.
    AvvioAzienda()
        : contabilita(azienda, anno), iva(azienda, anno), registro(azienda, anno),
          primaNota(azienda, anno, contabilita), generazione(schedules::GeneraScadenze::attacca(azienda, anno))
    {
        // Linked before any entry is typed, so the purchase test's Save reaches both parts.
        iva.collega(primaNota);  // the reverse-charge codes of the VAT part
        generazione.collega(primaNota);
        // The due-date dialog the schedules part shows; cleared in the destructor before this
        // object goes.
        schedules::dialogoNuoveScadenze() = &dialogoScadenze;
        generale.OpenDatabase();
        main = std::make_unique<ui::TfrmMain>();
        main->show();
        creaPrimaAzienda();
    }
    // The window goes before the databases it reads, then the year, the company and the general
    // databases close.
    ~AvvioAzienda() override
    {
        schedules::dialogoNuoveScadenze() = nullptr;
        main.reset();
        anno.CloseDatabase();
        azienda.CloseDatabase();
        generale.CloseDatabase();
    }

    // Both modal answers are queued with alModale before armaAvvio starts the sequence, since the
    // password and login windows block until answered.
    void creaPrimaAzienda()
    {
        // the first ADMIN password, then the login
        auto conferma = [](QWidget* w) { w->findChild<QPushButton*>("btnOK")->click(); };
        alModale("frmPasswordAdmin", [&](QWidget* w) {
            w->findChild<QLineEdit*>("edNuova")->setText("Segreta.1");
            w->findChild<QLineEdit*>("edConferma")->setText("Segreta.1");
            conferma(w);
        });
        alModale("frmLogin", [&](QWidget* w) {
            w->findChild<QLineEdit*>("edUtente")->setText("ADMIN");
            w->findChild<QLineEdit*>("edPassword")->setText("Segreta.1");
            conferma(w);
        });
        // Starts the start-up sequence; the wait then polls for up to 60 seconds for the request
        // of the company's data, printing the messages seen if it never comes.
        main->armaAvvio(0);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return messages.saw("Inserire i dati della propria azienda prima di continuare!"); }, 60000))
            << messages.texts().join('\n').toStdString();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));

        QWidget* form = main->GetMDIForm("frmAzienda");
        ASSERT_NE(form, nullptr);
        digitaCampo(form, "edIDENTIFICATIVO", "BIANCHI");
        digitaCampo(form, "edRAGIONE", "Bianchi Forniture S.r.l.");
        auto* persona = form->findChild<QComboBox*>("edPERS_FIS");
        ASSERT_NE(persona, nullptr);
        persona->setFocus();
        // Two Down presses choose the legal person, as in the company-data test where they show
        // "Giuridica".
        QTest::keyClick(persona, Qt::Key_Down);
        QTest::keyClick(persona, Qt::Key_Down);
        digitaCampo(form, "edP_IVA", "00488410010");
        messages.answer(store::DialogButton::Yes);  // create the company's files
        main->findChild<QAction*>("actConferma")->trigger();
        // A connected year database shows the Yes was taken and the company's files were made.
        ASSERT_TRUE(anno.isConnected()) << messages.texts().join('\n').toStdString();
        form->close();
        // Waits up to five seconds for the company window to close before a test opens others.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !main->GetMDIForm("frmAzienda"); }, 5000));
    }

    // Declared first, so it is built before the databases and destroyed after them.
    NuovaInstallazione installazione;
    store::ScopedScriptedDialog messages;
    store::TdmGenerale generale;
    store::TdmAzienda azienda;
    store::TdmAnno anno;
    accounting::Contabilita contabilita;
    vat::Iva iva;
    parties::Anagrafica registro;
    accounting::PrimaNota primaNota;
    // A reference to the object attacca returns for this company and year.
    schedules::GeneraScadenze& generazione;
    ui::DialogoNuoveScadenzeQt dialogoScadenze;
    std::unique_ptr<ui::TfrmMain> main;
};

}  // namespace

TEST_F(AvvioAzienda, TheFirstCompanyComesWithCausaliVatCodesAndChart)
{
    // A fatal failure inside the constructor cannot stop the test, so it is checked first.
    ASSERT_FALSE(HasFatalFailure());
    apri(*main, "frmCausali");
    const QStringList causali = codici(*main, "frmCausali", "grCausali");
    for (const char* c : {"01", "02", "04", "06", "07", "08", "10", "11", "14", "20", "50", "51"})
        EXPECT_TRUE(causali.contains(c)) << c << " in " << causali.join(',').toStdString();
    apri(*main, "frmTabIVA");
    const QStringList iva22 = codici(*main, "frmTabIVA", "grTabIVA");
    for (const char* c : {"22D", "10D", "22I", "22A", "N08", "E10", "15F", "R22"})
        EXPECT_TRUE(iva22.contains(c)) << c << " in " << iva22.join(',').toStdString();
    apri(*main, "frmPConti");
    const QStringList conti = codici(*main, "frmPConti", "grPConti");
    for (const char* c : {"CL.00.000000", "CL.IT.000000", "FO.CC.000000", "AF.PO.000001", "LQ.02.000001", "BI.01.000003"})
        EXPECT_TRUE(conti.contains(c)) << c;
    // The chart holds at least 120 accounts, besides the ones named.
    EXPECT_GE(conti.size(), 120);
}

// A purchase typed in "Gestione Prima Nota" with the starting causale "04"
// asks for its due dates at Save; the proposal confirmed with F10 is the
// supplier's payable.
TEST_F(AvvioAzienda, APurchaseWithCausale04GetsItsDueDates)
{
    ASSERT_FALSE(HasFatalFailure());
    // The first supplier of IT, whose code FO.IT.000001 is expected below.
    ASSERT_TRUE(registro.InserisciNuovo(parties::Ruolo::Fornitore, "IT"));
    registro.tabAnagraf().field("RAGIONE").setValue("Ferramenta Verdi S.r.l.");
    registro.tabAnagraf().post();
    // Commits the supplier so the entry window can find its account.
    store::politica().Salva();

    ui::TfrmMovgen finestra(primaNota);
    finestra.show();
    QApplication::setActiveWindow(&finestra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    primaNota.tabMovgen().append();
    // Called after append so the window sets up the new entry as on activation.
    finestra.attivata();
    auto* causale = finestra.findChild<QComboBox*>("cbCausale");
    ASSERT_NE(causale, nullptr);
    // chosen from the list ("04 - Fattura di acquisto")
    const int voce = causale->findData(QStringLiteral("04"));
    // Must be found past the first item of the combo.
    ASSERT_GT(voce, 0);
    causale->setCurrentIndex(voce);
    // setCurrentIndex does not emit activated, so it is emitted by hand as an operator's pick
    // would.
    emit causale->activated(voce);
    ASSERT_EQ(primaNota.tabMovgen().field("CAUSALE").asString(), "04");
    const QString oggi = store::contesto().DataLavoro.toString("dd/MM/yyyy");
    digitaCampo(&finestra, "edtNumDoc", "A-12");
    digitaCampo(&finestra, "edtDataDoc", oggi);
    // The short code is completed to FO.IT.000001.
    digitaCampo(&finestra, "edtConto", "FO.IT.1");
    ASSERT_EQ(primaNota.tabMovrigA().field("NUM_CONTO").asString(), "FO.IT.000001");
    store::Dataset& b = primaNota.tabMovrig();
    b.append();
    b.field("NUM_CONTO").setValue(QStringLiteral("AC.01.000001"));
    b.field("COD_IVA").setValue(QStringLiteral("22D"));
    b.field("IMPORTO").setText("100");
    b.post();

    QString totale;
    // Queued before Save: the handler reads the proposed total, then F10 confirms the proposal.
    alModale("frmInsPScade", [&totale](QWidget* d) {
        totale = d->findChild<QLineEdit*>("edTotale")->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    });
    store::politica().Salva();
    // The total proposed is the 100 typed plus 22.
    EXPECT_EQ(totale, "122,00");
    // A second attachment reads what Save committed, outside the window's transaction.
    auto altro = store::Attachment::connect(azienda.db().name());
    store::Transaction t(*altro);
    // One due date of 122.00, on the supplier's code.
    EXPECT_EQ(store::Statement::scalar(t, "SELECT COUNT(*) || ' ' || SUM(IMP_SCAD) || ' ' || MIN(CODICE) FROM PASSCADE"),
              store::SqlValue("1 122.00 FO.IT.000001"));
    finestra.close();
}
