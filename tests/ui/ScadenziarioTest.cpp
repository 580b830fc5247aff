// The schedules' list and detail windows driven as an operator.
#include "ui/Operatore.h"

#include "print/Output.h"
#include "schedules/Scadenze.h"
#include "schedules/Scadenziario.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "store/Lookup.h"
#include "store/TransactionPolicy.h"
#include "ui/Attscade.h"
#include "ui/AttscadeG.h"
#include "ui/AttscadeModello.h"
#include "ui/EditorData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace testui;

namespace {

// The lookup list as the operator who picks its first row (code and name).
struct SceltaParte : store::ListPresenter {
    // Every listed code is appended to visti before a row is picked, so a test can check which
    // parties the lookup offered; the pick is always the first row, as an operator pressing Enter
    // at once would make.
    store::ListOutcome show(store::ListParameters& p, store::ListQuery& q) override
    {
        for (const auto& r : q.rows())
            visti << r.codice;
        // With no rows there is nothing to pick: Cancelled leaves chosenCode and chosenDesc
        // untouched.
        if (q.rows().empty())
            return store::ListOutcome::Cancelled;
        p.chosenCode = q.rows().front().codice;
        p.chosenDesc = q.rows().front().descrizione;
        return store::ListOutcome::Chosen;
    }
    // Codes seen across all show calls, in list order; never cleared between calls.
    QStringList visti;
};

// A customer and a supplier in the register, the schedules attached.
class FinestraScadenze : public FinestraPrincipale {
protected:
    // The register rows go into the year database: four chart entries, two of group C and two of
    // group F, then one customer and one supplier, before the schedules are attached to the
    // company and year modules.
    FinestraScadenze()
    {
        // Each string is a whole VALUES list (code, description, type, group) spliced in with arg,
        // so its inner quotes are part of the SQL text.
        for (const char* conto : {"'04.00.000000', 'Crediti', 'PA', 'C'", "'04.01.000000', 'Clienti', 'PA', 'C'",
                                  "'FO.00.000000', 'Fornitori', 'PA', 'F'", "'FO.IT.000000', 'Fornitori Italia', 'PA', 'F'"})
            sql(w.anno, QStringLiteral("INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES (%1)").arg(QLatin1String(conto)));
        // This customer code and the supplier code below are the ones rata() writes into ATTSCADE
        // and PASSCADE rows, so the lists can show their names.
        sql(w.anno, "INSERT INTO ANAGRAFICA (RAGIONE, COD_CLI, CLIENTE, TELEFONO) VALUES ('Rossi Mario', '04.01.000012', 'S', '0543 1')");
        sql(w.anno, "INSERT INTO ANAGRAFICA (RAGIONE, COD_FOR, FORNITORE) VALUES ('Ferramenta Srl', 'FO.IT.000005', 'S')");
        schedules::Scadenze::attacca(w.azienda, w.anno);
    }
    // Runs one statement on the module's main transaction and commits it retaining, so the row is
    // committed at once and later reads made by the windows can see it.
    void sql(store::DataModule& m, const QString& testo, const std::vector<store::SqlValue>& p = {})
    {
        store::Statement::exec(m.principale(), testo, p);
        m.principale().commitRetaining();
    }
    // An instalment: id, state, due date, amount, advance.
    void rata(const char* tabella, int id, int stato, QDate scadenza, const char* importo, const char* acconto = "0")
    {
        // The table picks the party: ATTSCADE gets the customer code, any other table the
        // supplier's. NUM_FATT is the id plus "/2026", and IMP_FATT and IMP_SCAD are both the
        // amount, as instalment 1 of 1. For example, rata("ATTSCADE", 3, 2, ..., "200", "50")
        // writes 200 with an advance of 50, which the list shows as 150,00 still to collect.
        sql(w.azienda,
            QStringLiteral("INSERT INTO %1 (ID, CODICE, NUM_FATT, DATA_FATT, IMP_FATT, STATUS, DATA_SCAD, IMP_SCAD, ACCONTI, "
                           "RATA, RATE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1)")
                .arg(QLatin1String(tabella)),
            {id, QLatin1String(tabella) == QLatin1String("ATTSCADE") ? "04.01.000012" : "FO.IT.000005",
             QString::number(id) + "/2026", QDate(2026, 1, 10), store::Money::parse(importo), stato, scadenza,
             store::Money::parse(importo), store::Money::parse(acconto)});
    }
    // Null when no such MDI form is open or it is of another class, hence the ASSERT_NE after each
    // call.
    template <class T> T* finestra(const char* nome) { return qobject_cast<T*>(main->GetMDIForm(QLatin1String(nome))); }
    // Linear scan of the list's dataset by ID; -1 when the id is not listed, which the deletion
    // check below relies on.
    static int rigaDi(const ui::TfrmAttscadeG* f, int id)
    {
        const store::Dataset& d = f->righe();
        for (int r = 0; r < d.recordCount(); ++r)
            if (d.valueAt(r, d.findField("ID")->index()).toInt() == id)
                return r;
        return -1;
    }
    // Columns are found by caption, not by position; an unknown caption fails the test and yields
    // an empty string.
    static QString cella(ui::TfrmAttscadeG* f, int riga, const QString& titolo)
    {
        const auto& c = f->modello()->colonne();
        for (size_t i = 0; i < c.size(); ++i)
            if (c[i].titolo == titolo)
                return f->modello()->testo(riga, int(i));
        ADD_FAILURE() << "no column " << titolo.toStdString();
        return {};
    }
    // Captions in the model's column order.
    static QStringList titoli(ui::TfrmAttscadeG* f)
    {
        QStringList t;
        for (const auto& c : f->modello()->colonne())
            t << c.titolo;
        return t;
    }
};

}  // namespace

// The customers' list opens on "Non pagate"; chosen with the keyboard,
// "Pagate + contab." shows the closed rows with names, descriptions and
// footer, and a double click shows the settled row in the detail window.
TEST_F(FinestraScadenze, CustomersPaidAndSettledShowsTheClosedRowAndOpensItsDetail)
{
    // States 1, 3 and 2: under the default "Non pagate" only id 1 is listed, as the count of 1
    // below checks.
    rata("ATTSCADE", 1, 1, QDate(2026, 5, 31), "500");
    rata("ATTSCADE", 2, 3, QDate(2026, 4, 30), "300");
    rata("ATTSCADE", 3, 2, QDate(2026, 3, 31), "200", "50");
    esegui("&Scadenziario");
    auto* f = finestra<ui::TfrmAttscadeG>("frmAttscadeG");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->filtro()->currentText(), "Non pagate");
    EXPECT_EQ(f->righe().recordCount(), 1);

    f->filtro()->setFocus();
    // Three Down presses from "Non pagate" land on "Pagate + contab."; the order of the combo's
    // items fixes this count.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(f->filtro(), Qt::Key_Down);
    ASSERT_EQ(f->filtro()->currentText(), "Pagate + contab.");
    // Under this filter ids 2 and 3 are listed and id 1 is not.
    ASSERT_EQ(f->righe().recordCount(), 2);
    const int chiusa = rigaDi(f, 2);
    ASSERT_GE(chiusa, 0);
    EXPECT_EQ(cella(f, chiusa, "Ragione sociale"), "Rossi Mario");
    EXPECT_EQ(cella(f, chiusa, "Stato incasso"), "Contabilizzate");
    // Id 3: 200 minus the 50 advance leaves 150,00.
    EXPECT_EQ(cella(f, rigaDi(f, 3), "Da incass."), "150,00");
    // Totals of the two listed rows: 300 + 200 = 500 amount and 50 advance, so the footer's 450,00
    // is 500 - 50.
    EXPECT_EQ(f->totali().importo, store::Money::parse("500"));
    EXPECT_EQ(f->totali().acconto, store::Money::parse("50"));
    EXPECT_EQ(f->findChild<QLabel*>("lblRighe")->text(), "Scadenze: 2");
    EXPECT_EQ(f->findChild<QLabel*>("lblDaPagare")->text(), "Da incass.: 450,00");
    EXPECT_TRUE(titoli(f).contains("Stato effetto"));

    QTableView* g = f->griglia();
    // The click makes the row current first; the double click at the same point then opens it in
    // the detail window.
    const QRect r = g->visualRect(g->model()->index(chiusa, 0));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(attiva(), "frmAttscade") << w.dialog.texts().join('\n').toStdString();
    auto* d = finestra<ui::TfrmAttscade>("frmAttscade");
    EXPECT_EQ(d->codice()->text(), "04.01.000012");
    EXPECT_EQ(d->findChild<QLineEdit*>("edCODICE_DESC")->text(), "Rossi Mario");
    EXPECT_EQ(d->findChild<QComboBox*>("cbSTATUS")->currentText(), "Contabilizzate");
    // The schedules module's active dataset now stands on id 2, the row that was opened.
    EXPECT_EQ(schedules::scadenze()->attive().dataset().field("ID").asInteger(), 2);
}

// The suppliers' list: "al" at the month's end, "Dal" typed, "Tutte le
// date" ticked; a re-read on activation stays on the same instalment; the
// payables' captions and no bill state.
TEST_F(FinestraScadenze, SuppliersDatesAndRereadKeepingTheRow)
{
    rata("PASSCADE", 1, 1, QDate(2026, 5, 20), "100");
    rata("PASSCADE", 2, 1, QDate(2026, 6, 20), "200");
    rata("PASSCADE", 3, 1, QDate(2026, 7, 20), "400");
    // The window is reached through the command-table entry whose window is frmPasscadeG; if
    // several match, the last one wins.
    QAction* a = nullptr;
    for (const shell::VoceComando& v : shell::tabellaComandi())
        if (v.finestra == "frmPasscadeG")
            a = main->azioneComando(v.nome);
    ASSERT_NE(a, nullptr);
    a->trigger();
    auto* f = finestra<ui::TfrmPasscadeG>("frmPasscadeG");
    ASSERT_NE(f, nullptr);
    // "al" starts at the month's end, 30/06/2026, so only the 20/05 and 20/06 instalments fall in
    // the range.
    EXPECT_EQ(f->al()->date(), QDate(2026, 6, 30));
    EXPECT_EQ(f->righe().recordCount(), 2);
    QStringList t = titoli(f);
    EXPECT_TRUE(t.contains("Stato pagamento") && t.contains("Da pagare") && t.contains("Data pag"));
    EXPECT_FALSE(t.contains("Stato effetto"));

    // With "Dal" set to 01/06/2026 only the 20/06 instalment remains.
    digitaCampo(f, "edDal", "01/06/2026");
    EXPECT_EQ(f->righe().recordCount(), 1);
    f->tutteLeDate()->setFocus();
    QTest::keyClick(f->tutteLeDate(), Qt::Key_Space);
    // "Tutte le date" drops both bounds: three rows, 100 + 200 + 400 = 700 to pay.
    ASSERT_EQ(f->righe().recordCount(), 3);
    EXPECT_EQ(f->totali().daPagare, store::Money::parse("700"));
    EXPECT_FALSE(f->applicaFiltro());  // nothing changed: nothing read

    // Row id 2 is made current before the re-read so its position can be followed.
    f->griglia()->setCurrentIndex(f->modello()->index(rigaDi(f, 2), 0));
    // Written outside the window, with an earlier due date, so the list sorts it first and id 2
    // moves down one row.
    rata("PASSCADE", 4, 1, QDate(2026, 1, 5), "50");  // another workstation, sorted first
    // Activation re-reads the list: four rows, with the dataset and the grid's cursor following id
    // 2 to its new row rather than staying at the old index.
    f->attivata();
    EXPECT_EQ(f->righe().recordCount(), 4);
    EXPECT_EQ(f->righe().field("ID").asInteger(), 2);
    EXPECT_EQ(f->griglia()->currentIndex().row(), rigaDi(f, 2));
    // Refresh (the toolbar's) re-reads the list and its footer too
    rata("PASSCADE", 5, 1, QDate(2026, 2, 5), "25");
    // After this re-read the total is 100 + 200 + 400 + 50 + 25 = 775, and the cursor is still on
    // id 2.
    barra("actAggiorna")->trigger();
    EXPECT_EQ(f->righe().recordCount(), 5);
    EXPECT_EQ(f->totali().importo, store::Money::parse("775"));
    EXPECT_EQ(f->righe().field("ID").asInteger(), 2);

    // "Cancella" deletes the current instalment after the question; Save
    // makes it final
    w.dialog.answer(store::DialogButton::Yes);
    // The queued Yes answers the question; the row leaves the dataset at once, but leaves the
    // table only after actSalva, which the COUNT checks.
    barra("actCancella")->trigger();
    EXPECT_TRUE(w.dialog.saw("Cancellare il record corrente?"));
    EXPECT_EQ(f->righe().recordCount(), 4);
    EXPECT_EQ(rigaDi(f, 2), -1);
    barra("actSalva")->trigger();
    EXPECT_EQ(store::Statement::scalar(w.azienda.principale(), "SELECT COUNT(*) FROM PASSCADE WHERE ID = 2").toInt(), 0);
}

// A new instalment typed in the detail window from the list's "Nuovo": the
// short code completed and named, "." typed as ",", and "Crea nuova
// scadenza" splitting it once an advance is typed; Save keeps both rows.
TEST_F(FinestraScadenze, NewInstalmentTypedAndSplitInTheDetail)
{
    // "Nuovo" in the list opens the detail window on a new record, so the active dataset is in
    // Insert state.
    esegui("&Scadenziario");
    barra("actNuovo")->trigger();
    ASSERT_EQ(attiva(), "frmAttscade") << w.dialog.texts().join('\n').toStdString();
    auto* d = finestra<ui::TfrmAttscade>("frmAttscade");
    store::Dataset& ds = schedules::scadenze()->attive().dataset();
    EXPECT_EQ(ds.state(), store::DatasetState::Insert);

    // F3 lists the customers only, and the choice fills code and name
    SceltaParte scelta;
    // Makes F3's lookup list go through scelta, which takes the first row.
    store::setListPresenter(&scelta);
    d->codice()->setFocus();
    QTest::keyClick(d->codice(), Qt::Key_F3);
    // Only the customer's code is offered: the supplier in the register is not listed.
    EXPECT_EQ(scelta.visti, QStringList{"04.01.000012"});
    EXPECT_EQ(d->codice()->text(), "04.01.000012");
    EXPECT_EQ(d->findChild<QLineEdit*>("edCODICE_DESC")->text(), "Rossi Mario");

    // "04. 1" cannot be completed to a valid code, so the window shows a message and does not
    // accept it.
    digitaCampo(d, "edCODICE", "04. 1");
    EXPECT_TRUE(w.dialog.saw("Inserire un codice valido per continuare!")) << w.dialog.texts().join('\n').toStdString();
    // The short form is completed to 04.01.000012, with the last part padded with zeros, and the
    // name is filled in beside it.
    digitaCampo(d, "edCODICE", "04.01.12");
    EXPECT_EQ(ds.field("CODICE").asString(), "04.01.000012");
    EXPECT_EQ(d->findChild<QLineEdit*>("edCODICE_DESC")->text(), "Rossi Mario");
    auto* totale = d->findChild<QLineEdit*>("edIMP_FATT");
    totale->setFocus();
    totale->selectAll();
    // The field turns the typed "." into ","; after Enter, 1000,5 is stored in IMP_SCAD as
    // 1000.50.
    QTest::keyClicks(totale, "1000.5");
    EXPECT_EQ(totale->text(), "1000,5");
    QTest::keyClick(totale, Qt::Key_Return);
    EXPECT_EQ(ds.field("IMP_SCAD").asMoney(), store::Money::parse("1000.50"));
    // With no advance, "Crea nuova scadenza" is disabled; typing 300 enables it.
    EXPECT_FALSE(d->creaNuova()->isEnabled());
    digitaCampo(d, "edACCONTI", "300");
    ASSERT_TRUE(d->creaNuova()->isEnabled());
    // The split, as the query below reads it: instalment 1/2 is the 300 in state 2, and 2/2 is the
    // remaining 1000,50 - 300 = 700,50 in state 1.
    QTest::mouseClick(d->creaNuova(), Qt::LeftButton);
    barra("actSalva")->trigger();
    EXPECT_FALSE(store::politica().saveEnabled()) << w.dialog.texts().join('\n').toStdString();

    // Ordering by RATA fixes the order of the two rows being compared.
    store::Statement q(w.azienda.principale(), "SELECT STATUS, IMP_SCAD, RATA, RATE FROM ATTSCADE ORDER BY RATA");
    QStringList righe;
    while (q.fetch())
        righe << QStringLiteral("%1 %2 %3/%4").arg(q.value(0).toInt()).arg(q.value(1).toMoney().toItalian(2))
                     .arg(q.value(2).toInt()).arg(q.value(3).toInt());
    EXPECT_EQ(righe, (QStringList{"2 300,00 1/2", "1 700,50 2/2"}));
}

// "S&tampa" of the suppliers' list: the list's PDF, named after its dates,
// made and offered for viewing.
TEST_F(FinestraScadenze, PrintCommandMakesTheListPdf)
{
    rata("PASSCADE", 1, 1, QDate(2026, 5, 20), "100");
    // Both folders must exist, and the ListaB.rtf template is copied there from the seed resources
    // before printing.
    QDir().mkpath(store::contesto().CartellaModelli);
    QDir().mkpath(store::contesto().CartellaOutput);
    ASSERT_TRUE(QFile::copy(":/seed/Modelli/ListaB.rtf", store::contesto().CartellaModelli + "ListaB.rtf"));
    // Print calls are recorded rather than run; rendering and then opening the PDF make the two
    // expected actions.
    print::ScopedRecordingOutput out;
    for (const shell::VoceComando& v : shell::tabellaComandi())
        if (v.finestra == "frmPasscadeG")
            main->azioneComando(v.nome)->trigger();
    ASSERT_EQ(attiva(), "frmPasscadeG");
    barra("actStampa")->trigger();
    EXPECT_EQ(out.actions(), (QStringList{"render", "open"})) << w.dialog.texts().join('\n').toStdString();
    ASSERT_EQ(out.calls.size(), 2u);
    // The file name carries the list's "al" date, 30/06/2026, as _2026_06_30.
    EXPECT_TRUE(out.calls[1].files.value(0).endsWith("Output/ListaB__2026_06_30.pdf")) << out.calls[1].files.value(0).toStdString();
}
