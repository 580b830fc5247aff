// The collection dialog driven from the keyboard inside the entry window,
// offscreen, on the schedules fixture.
#include "schedules/ScadenzeFixture.h"
#include "schedules/TipoScadenze.h"
#include "ui/Griglie.h"
#include "ui/Movgen.h"
#include "ui/SelScade.h"
#include "ui/Operatore.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

namespace {

// Runs `passi` on the modal window `nome` as soon as it shows.
// The dialog's steps once it is the active modal window (shared helper:
// it waits for the activation a loaded machine delays, and closes the
// dialog when a check failed).
void allApertura(const char* nome, std::function<void(QWidget*)> passi) { testui::alModale(QLatin1String(nome), std::move(passi)); }

// Types `testo` into the cell of `colonna` on the grid's current row.
void cella(ui::GrigliaDataset* g, const char* colonna, const char* testo)
{
    // Moves to the named column on the row of the dataset's current record, so the keys below land
    // in that cell.
    g->setCurrentIndex(g->model()->index(g->dataset().recNo(), g->colonna(QLatin1String(colonna))));
    // Focus is read again before every key, because it can move away from the grid while typing.
    // With no focus widget the keys go to the grid itself.
    auto attivo = [g]() -> QWidget* {
        QWidget* f = QApplication::focusWidget();
        return f ? f : g;
    };
    for (const char* k = testo; *k; ++k)
        QTest::keyClick(attivo(), *k);
    // The collection dialog armed with allApertura must have run before this helper returns: the
    // test asserts visto straight after.
    QTest::keyClick(attivo(), Qt::Key_Return);
}

}  // namespace

// Two instalments of invoice 5 for one customer, 100 and 250; the collection picks the second,
// which alone must change status.
TEST_F(ScadenzeTest, ACollectionTypedInTheEntryWindowSettlesThePickedInstalment)
{
    ui::DialogoScadenzeQt finestre;
    // The ids are kept to compare the STATUS of the two instalments after the save.
    const int64_t prima = scadenza(schedules::attive(), kCliente, "100",
                                   {{"NUM_FATT", "5"}, {"DATA_FATT", QDate(2026, 5, 2)}, {"DATA_SCAD", QDate(2026, 6, 1)},
                                    {"RATA", 1}, {"RATE", 2}});
    const int64_t seconda = scadenza(schedules::attive(), kCliente, "250",
                                     {{"NUM_FATT", "5"}, {"DATA_FATT", QDate(2026, 5, 2)}, {"DATA_SCAD", QDate(2026, 7, 1)},
                                      {"RATA", 2}, {"RATE", 2}});
    ui::TfrmMovgen finestra(primaNota);
    finestra.resize(1000, 600);
    finestra.show();
    QApplication::setActiveWindow(&finestra);
    // Keyboard events need an active window; offscreen the activation is awaited explicitly.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    // A new header record is appended before attivata, and the causal is typed into it below.
    testa().append();
    finestra.attivata();
    auto* causale = finestra.findChild<QComboBox*>(QStringLiteral("cbCausale"));
    causale->setFocus();
    QTest::keyClicks(causale, "IN");
    QTest::keyClick(causale, Qt::Key_Return);
    ASSERT_EQ(campo(testa(), "CAUSALE").asString(), "IN");

    auto* g = finestra.findChild<ui::GrigliaDataset*>(QStringLiteral("grMovrig"));
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Return);  // a new row
    bool visto = false;
    // Armed before the keys that open the dialog: the dialog is modal, and these steps run inside
    // its own event loop.
    allApertura("TfrmSelAScade", [&](QWidget* d) {
        visto = true;
        auto* elenco = d->findChild<QTableWidget*>(QStringLiteral("grScadenze"));
        EXPECT_EQ(elenco->rowCount(), 2);
        EXPECT_EQ(elenco->item(0, 1)->text(), "Rossi Spa");
        // 350,00 is 100 + 250, shown with the decimal comma.
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblTotDaPagare"))->text(), "Da pagare: 350,00");
        EXPECT_TRUE(d->findChild<QPushButton*>(QStringLiteral("btnRiapri"))->isEnabled());
        EXPECT_TRUE(d->findChild<QPushButton*>(QStringLiteral("btnRegistra"))->isDefault());
        elenco->setFocus();
        // Amount and description follow the selected row; the second instalment (2 of 2) gives
        // 250,00 and a SALDO text.
        QTest::keyClick(elenco, Qt::Key_Down);  // the second instalment
        auto* importoIncassato = d->findChild<QLineEdit*>(QStringLiteral("edtImporto"));
        EXPECT_EQ(importoIncassato->text(), "250,00");
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("edtDescrizione"))->text(), "SALDO FT. 5 DEL 02/05/2026");
        // F10 registers the choice; the checks below find its description, amount and side written
        // into the entry's first row.
        QTest::keyClick(d, Qt::Key_F10);
    });
    cella(g, "NUM_CONTO", "CL.01.000001");
    ASSERT_TRUE(visto);
    righe().first();
    EXPECT_EQ(campo(righe(), "DES_OPER").asString(), "SALDO FT. 5 DEL 02/05/2026");
    EXPECT_EQ(importo(righe(), "IMPORTO"), euro("250"));
    // The customer account row is posted on side "A".
    EXPECT_EQ(campo(righe(), "D_A").asString(), "A");

    // without a window manager the focus does not come back by itself
    QApplication::setActiveWindow(&finestra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    // the cash row balances the entry: Enter past the last cell appends it
    int ultima = g->model()->columnCount() - 1;
    while (ultima > 0 && g->isColumnHidden(ultima))
        --ultima;
    g->setFocus();
    g->setCurrentIndex(g->model()->index(g->model()->rowCount() - 1, ultima));
    QTest::keyClick(g, Qt::Key_Return);
    // Insert state confirms that Return past the last visible cell appended a row.
    ASSERT_EQ(righe().state(), store::DatasetState::Insert);
    cella(g, "NUM_CONTO", "CA.01.000001");
    righe().post();
    // No amount is typed on the cash row; it takes 250 from the balance.
    EXPECT_EQ(importo(righe(), "IMPORTO"), euro("250"));
    ASSERT_EQ(salvaRifiutato(), "");
    // Only the picked instalment's STATUS changes: it reads 3, while the other keeps 1.
    EXPECT_EQ(colonna(schedules::attive(), seconda, "STATUS").toInt(), 3);
    EXPECT_EQ(colonna(schedules::attive(), prima, "STATUS").toInt(), 1);
    // Exactly one header carries document number 5.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVGEN WHERE NUM_DOC = '5'"), 1);
}

TEST_F(ScadenzeTest, PaymentDialogHasNoReopenAndEscCancels)
{
    ui::DialogoScadenzeQt finestre;
    // Two supplier instalments, 80 and 90, with no invoice number or date.
    scadenza(schedules::passive(), kFornitore, "80");
    scadenza(schedules::passive(), kFornitore, "90");
    bool visto = false;
    allApertura("TfrmSelPScade", [&](QWidget* d) {
        visto = true;
        // The button is not created at all for payments, rather than only disabled.
        EXPECT_EQ(d->findChild<QPushButton*>(QStringLiteral("btnRiapri")), nullptr);
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblConta"))->text(), "2");
        auto* importoPagato = d->findChild<QLineEdit*>(QStringLiteral("edtImporto"));
        importoPagato->setFocus();
        importoPagato->selectAll();
        // The field turns the typed dot into a decimal comma.
        QTest::keyClicks(importoPagato, "30.5");
        EXPECT_EQ(importoPagato->text(), "30,5");
        // With no invoice number or date given, both gaps in the description stay empty, leaving
        // two spaces.
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("edtDescrizione"))->text(), "ACCONTO FT.  DEL ");
        // Esc cancels: no description reaches the row and no changes are left pending.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // Opens the payment dialog; the steps armed above run inside it.
    incasso("PG", kFornitore);
    EXPECT_TRUE(visto);
    EXPECT_EQ(campo(righe(), "DES_OPER").asString(), "");
    EXPECT_FALSE(w.azienda.ModificheAperte);
}

TEST_F(ScadenzeTest, RegistraERiapriInTheEntryWindowOffersTheNextInstalment)
{
    ui::DialogoScadenzeQt finestre;
    for (auto [importo, rata] : {std::pair{"100", 1}, std::pair{"250", 2}})
        scadenza(schedules::attive(), kCliente, importo, {{"NUM_FATT", "8"}, {"DATA_FATT", QDate(2026, 5, 2)}, {"RATA", rata}, {"RATE", 2}});
    ui::TfrmMovgen finestra(primaNota);
    finestra.show();
    QApplication::setActiveWindow(&finestra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    nuovaTesta("IN");
    finestra.attivata();
    auto* g = finestra.findChild<ui::GrigliaDataset*>(QStringLiteral("grMovrig"));
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Return);
    int aperture = 0;
    // A std::function captured by reference, so the steps can arm themselves again for the
    // reopened dialog, which a plain lambda cannot name.
    std::function<void(QWidget*)> passi = [&](QWidget* d) {
        ++aperture;
        auto* riapri = d->findChild<QPushButton*>(QStringLiteral("btnRiapri"));
        if (aperture == 1) {
            EXPECT_TRUE(riapri->isEnabled());
            riapri->setFocus();
            // Space presses the focused button from the keyboard.
            QTest::keyClick(riapri, Qt::Key_Space);
            allApertura("TfrmSelAScade", passi);
        } else {
            // After registering the first instalment only one due date is left, so Riapri is
            // disabled.
            EXPECT_FALSE(riapri->isEnabled()) << "one due date left";
            QTest::keyClick(d, Qt::Key_F10);
        }
    };
    allApertura("TfrmSelAScade", passi);
    cella(g, "NUM_CONTO", "CL.01.000001");
    EXPECT_EQ(aperture, 2);
    // One row per opening: the first instalment gives an ACCONTO description, the second a SALDO
    // description with 250.
    ASSERT_EQ(righe().recordCount(), 2);
    righe().first();
    EXPECT_EQ(campo(righe(), "DES_OPER").asString(), "ACCONTO FT. 8 DEL 02/05/2026");
    righe().next();
    EXPECT_EQ(campo(righe(), "DES_OPER").asString(), "SALDO FT. 8 DEL 02/05/2026");
    EXPECT_EQ(importo(righe(), "IMPORTO"), euro("250"));
}
