// A demo made in the program's modules, then looked at as the operator
// does after the login: the entry list, the register and the customers'
// schedule are filled.
#include "ui/NuovaInstallazione.h"
#include "ui/Operatore.h"

#include "accounting/Contabilita.h"
#include "accounting/PrimaNota.h"
#include "demo/Demo.h"
#include "demo/OpzioniDemo.h"
#include "parties/Anagrafica.h"
#include "sales/Articoli.h"
#include "sales/TipiDocumento.h"
#include "schedules/GeneraScadenze.h"
#include "schedules/Scadenze.h"
#include "schedules/SceltaScadenza.h"
#include "shell/Aziende.h"
#include "store/Dataset.h"
#include "store/ScriptedDialog.h"
#include "ui/AttscadeG.h"
#include "ui/MovgenG.h"
#include "vat/Iva.h"

#include <QCheckBox>
#include <QTableView>

using namespace testui;

// Builds the demo company through the program's modules, then checks the windows an operator opens
// after the login.
TEST(DemoUi, TheDemosEntryListRegisterAndScheduleAreFilled)
{
    NuovaInstallazione installazione;
    store::ScopedScriptedDialog messages;
    // Every question of the demo's creation is answered Yes.
    messages.answerAlways(store::DialogButton::Yes);
    store::TdmGenerale generale;
    store::TdmAzienda azienda;
    store::TdmAnno anno;
    shell::Aziende::attacca(generale);
    accounting::Contabilita contabilita(azienda, anno);
    vat::Iva iva(azienda, anno);
    parties::Anagrafica registro(azienda, anno);
    sales::TipiDocumento tipi(azienda, anno);
    sales::Articoli articoli(azienda, anno);
    accounting::PrimaNota primaNota(azienda, anno, contabilita);
    // The parts are linked to the entry before the general database opens and the demo is made.
    iva.collega(primaNota);  // the reverse-charge codes of the VAT part
    schedules::SceltaScadenza sceltaScadenza(schedules::Scadenze::attacca(azienda, anno));
    sceltaScadenza.collega(primaNota);
    schedules::GeneraScadenze::attacca(azienda, anno).collega(primaNota);
    generale.OpenDatabase();

    demo::OpzioniDemo opzioni;
    opzioni.codice = "DEMO";
    opzioni.anno = 2025;
    opzioni.registrazioni = 150;
    // The demo company DEMO for 2025 with 150 entries, which must all be made with no failures
    // listed and leave DEMO current with its year open.
    const demo::EsitoDemo esito = demo::CreaDemo(opzioni, generale, azienda, anno);
    EXPECT_EQ(esito.registrazioni, 150);
    EXPECT_EQ(esito.guasti, QStringList());
    EXPECT_EQ(store::contesto().AziendaCorrente, "DEMO");
    EXPECT_TRUE(anno.isConnected());

    {
        auto main = std::make_unique<ui::TfrmMain>();
        // No login ran here, so the menu is unlocked by hand.
        main->sbloccaMenu(true);
        main->show();
        // The entry list built directly on the entry part shows one row for each of the 150
        // entries.
        ui::TfrmMovgenG elenco(primaNota);
        auto* lista = elenco.findChild<QTableView*>("grMovgen");
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->model()->rowCount(), 150);
        comando(*main, "&Anagrafica Clienti")->trigger();
        QWidget* form = main->GetMDIForm("frmAnagraf");
        ASSERT_NE(form, nullptr);
        auto* griglia = form->findChild<QTableView*>("grdAnagrafica");
        ASSERT_NE(griglia, nullptr);
        // The register lists at least 20 customers.
        EXPECT_GE(griglia->model()->rowCount(), 20);
        // the customers' schedule, every date shown
        for (const shell::VoceComando& v : shell::tabellaComandi())
            if (v.finestra == QLatin1String("frmAttscadeG"))
                main->azioneComando(v.nome)->trigger();
        auto* scadenze = qobject_cast<ui::TfrmAttscadeG*>(main->GetMDIForm("frmAttscadeG"));
        ASSERT_NE(scadenze, nullptr);
        scadenze->tutteLeDate()->setFocus();
        // Space ticks the all-dates box, so the schedule shows every date.
        QTest::keyClick(scadenze->tutteLeDate(), Qt::Key_Space);
        EXPECT_GT(scadenze->righe().recordCount(), 20);
    }
    anno.CloseDatabase();
    azienda.CloseDatabase();
    generale.CloseDatabase();
}
