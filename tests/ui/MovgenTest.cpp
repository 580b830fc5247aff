// The entry window driven from the keyboard, offscreen, on the journal
// fixture's company.
#include "accounting/PrimaNotaFixture.h"
#include "support/SceltaDaLista.h"
#include "ui/Movgen.h"
#include "ui/Griglie.h"
#include "ui/MovgenCausale.h"
#include "ui/MovgenG.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <algorithm>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QKeyEvent>
#include <QToolButton>
#include <QApplication>
#include <QTest>

namespace {

// Looks the widget up by object name among all descendants; a missing one only records a failure,
// so the test goes on and the caller gets null.
template <class T> T* figlio(QWidget* w, const char* nome)
{
    T* c = w->findChild<T*>(QLatin1String(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

// Replaces the edit's whole text the way an operator would: focus, select all, Delete, then
// home(false) to put the cursor at the start without selecting, type, and Enter to confirm so the
// window's handler for that field runs.
void digita(QWidget* w, const char* nome, const QString& testo)
{
    auto* e = figlio<QLineEdit>(w, nome);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    e->home(false);
    QTest::keyClicks(e, testo);
    QTest::keyClick(e, Qt::Key_Return);
}

// The text of the label named `nome`, as the window formats it (comma decimals, e.g. "150,00").
QString testo(QWidget* w, const char* nome) { return figlio<QLabel>(w, nome)->text(); }

}  // namespace

using MovgenWindowTest = PrimaNotaTest;

TEST_F(MovgenWindowTest, ASalesEntryTypedFromTheKeyboard)
{
    ui::TfrmMovgen w(primaNota);
    w.resize(1000, 600);
    w.show();
    // Window shortcuts and key routing need the window active, and a loaded machine may not have
    // activated it yet, so the test waits before typing.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // A pending new header is appended before attivata() so the window shows a new entry and
    // enables the causale combo.
    testa().append();
    w.attivata();
    auto* causale = figlio<QComboBox>(&w, "cbCausale");
    ASSERT_TRUE(causale->isEnabled());
    causale->setFocus();
    // Typing "VE" alone picks nothing; Return commits it, after which the combo is disabled
    // because the causale is fixed for the entry.
    QTest::keyClicks(causale, "VE");
    QTest::keyClick(causale, Qt::Key_Return);
    EXPECT_EQ(campo(testa(), "CAUSALE").asString(), "VE");
    EXPECT_FALSE(causale->isEnabled());
    digita(&w, "edtNumDoc", "15");
    digita(&w, "edtDataDoc", "10/06/2026");
    // The typed code "CL.01.1" is resolved to the client account kCliente on the A row, and its
    // name fills lblConto.
    digita(&w, "edtConto", "CL.01.1");
    EXPECT_EQ(campo(primaNota.tabMovrigA(), "NUM_CONTO").asString(), kCliente);
    EXPECT_EQ(testo(&w, "lblConto"), "Rossi Spa");

    auto* griglia = figlio<QTableView>(&w, "grMovrig");
    griglia->setFocus();
    // Adds one row from the keyboard and fills its VAT code and amount; the current cell is moved
    // to the last visible column of the last row so that Return appends rather than moves.
    auto rigaDaTastiera = [&](const char* imponibile, const char* iva) {
        // Enter on the last cell of the last row appends a row
        if (griglia->model()->rowCount() > 0) {
            // Walks left past hidden columns; stops at column 0 even if that is hidden.
            int ultima = griglia->model()->columnCount() - 1;
            while (ultima > 0 && griglia->isColumnHidden(ultima))
                --ultima;
            griglia->setCurrentIndex(griglia->model()->index(griglia->model()->rowCount() - 1, ultima));
        }
        griglia->setFocus();
        QTest::keyClick(griglia, Qt::Key_Return);
        // The appended row is the dataset's current record, so its recNo() is the grid row to
        // edit.
        const int r = righe().recNo();
        auto cella = [&](const char* nome, const char* valore) {
            const int c = static_cast<ui::GrigliaDataset*>(griglia)->colonna(QLatin1String(nome));
            griglia->setCurrentIndex(griglia->model()->index(r, c));
            // the first key opens the cell's editor, which takes the rest
            auto attivo = [&]() -> QWidget* {
                QWidget* f = QApplication::focusWidget();
                return f ? f : griglia;
            };
            for (const char* k = valore; *k; ++k)
                QTest::keyClick(attivo(), *k);
            QTest::keyClick(attivo(), Qt::Key_Return);
        };
        cella("COD_IVA", iva);
        cella("IMPORTO", imponibile);
    };
    rigaDaTastiera("100.00", "22");
    rigaDaTastiera("50.00", "10");
    // The last row is still being edited, so it is posted before the totals are read.
    righe().post();
    // Worked totals: taxable 100 + 50 = 150, tax 100×22% + 50×10% = 22 + 5 = 27, document 150 + 27
    // = 177.
    EXPECT_EQ(testo(&w, "lblTotImponibile"), "150,00");
    EXPECT_EQ(testo(&w, "lblTotImposta"), "27,00");
    EXPECT_EQ(testo(&w, "lblTotDocumento"), "177,00");
    EXPECT_EQ(testo(&w, "qTotDARE"), testo(&w, "qTotAVERE"));
    // An empty string means the save went through; the first saved entry gets registration number
    // 1.
    ASSERT_EQ(salvaRifiutato(), "");
    EXPECT_EQ(campo(testa(), "NUM_REG").asInteger(), 1);

    ui::TfrmMovgenG elenco(primaNota);
    auto* lista = figlio<QTableView>(&elenco, "grMovgen");
    const int c = static_cast<ui::GrigliaDataset*>(lista)->colonna(QStringLiteral("NUM_REG"));
    // The list row of the current header.
    const int riga = righe().isEmpty() ? 0 : testa().recNo();
    EXPECT_EQ(lista->model()->index(riga, c).data().toString(), "1");
    // a column filter on another causale hides the entry, its own shows it
    elenco.filtraColonna(QStringLiteral("CAUSALE"), QStringLiteral("AC"));
    EXPECT_TRUE(lista->isRowHidden(riga));
    elenco.filtraColonna(QStringLiteral("CAUSALE"), QStringLiteral("VE"));
    EXPECT_FALSE(lista->isRowHidden(riga));
    // the causale's type comes from the company's causali, and filters too
    const int tipo = static_cast<ui::GrigliaDataset*>(lista)->colonna(QStringLiteral("CAUSALE_TIPO"));
    ASSERT_FALSE(lista->isColumnHidden(tipo));
    EXPECT_EQ(lista->model()->headerData(tipo, Qt::Horizontal).toString(), "Tipo caus.");
    // The delegate shows the causale's type; for VE it is "1".
    EXPECT_EQ(dynamic_cast<ui::DelegatoCausale*>(lista->itemDelegateForColumn(tipo))->testo(lista->model()->index(riga, tipo)), "1");
    elenco.filtraColonna(QStringLiteral("CAUSALE_TIPO"), QStringLiteral("3"));
    EXPECT_TRUE(lista->isRowHidden(riga));
    elenco.filtraColonna(QStringLiteral("CAUSALE_TIPO"), QStringLiteral("1"));
    EXPECT_FALSE(lista->isRowHidden(riga));
}

namespace {

// The entry window shown and active, as an operator has it.
struct FinestraMovgen {
    // The constructor uses EXPECT, not ASSERT, because gtest's ASSERT macros need a function
    // returning void.
    explicit FinestraMovgen(accounting::PrimaNota& primaNota) : w(primaNota)
    {
        w.resize(1000, 600);
        w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        // attivata() loads the current entry into the controls, as when the operator switches to
        // the window.
        w.attivata();
    }
    // The object name of the page the stacked widget shows, which follows the causale type and the
    // double-entry checkbox.
    QString pagina() { return figlio<QStackedWidget>(&w, "pagine")->currentWidget()->objectName(); }
    ui::GrigliaDataset* griglia() { return figlio<ui::GrigliaDataset>(&w, "grMovrig"); }
    // The captions of the rows columns shown, left to right.
    QStringList colonne()
    {
        QStringList c;
        auto* g = griglia();
        // Hidden columns are skipped, so the list matches what the operator sees.
        for (int i = 0; i < g->model()->columnCount(); ++i)
            if (!g->isColumnHidden(i))
                c << g->model()->headerData(i, Qt::Horizontal).toString();
        return c;
    }
    ui::TfrmMovgen w;
};

}  // namespace

// Codes that share their first character: the typed code waits for Enter
// (the causale is fixed once chosen), Esc drops it, leaving the list takes it.
TEST_F(MovgenWindowTest, ATypedCausaleCodeIsTakenWhole)
{
    ui::TfrmMovgen w(primaNota);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    testa().append();
    w.attivata();
    auto* causale = figlio<QComboBox>(&w, "cbCausale");
    causale->setFocus();
    // "RN" shares its first letter with "RV"; typing it sets nothing on the header until Return.
    QTest::keyClicks(causale, "RN");
    EXPECT_EQ(campo(testa(), "CAUSALE").asString(), "");
    // Esc drops the typed code, leaving the combo with no current causale.
    QTest::keyClick(causale, Qt::Key_Escape);
    EXPECT_EQ(causale->currentData().toString(), "");
    // Waiting past the keyboard input interval makes the combo start a new search instead of
    // appending "RV" to "RN".
    QTest::qWait(QApplication::keyboardInputInterval() + 50);  // a new search
    QTest::keyClicks(causale, "RV");
    EXPECT_TRUE(causale->isEnabled());
    QTest::keyClick(causale, Qt::Key_Return);
    EXPECT_EQ(campo(testa(), "CAUSALE").asString(), "RV");
    EXPECT_FALSE(causale->isEnabled());
}

TEST_F(MovgenWindowTest, EachCausaleTypeShowsItsPage)
{
    struct Caso {
        const char* causale;
        const char* pagina;
        bool numeroDocumento;
        std::vector<const char*> colonne;
        const char* totali;  // the totals box shown
    };
    // One case per causale type: sales (VE), daily takings (CO) with no document number, and a
    // plain entry (GC) whose totals box is the balance.
    const Caso casi[] = {
        {"VE", "pagIva", true, {"Conto", "Descrizione conto", "IVA", "Imponibile", "Imposta"}, "lblTotDocumento"},
        {"CO", "pagCorrispettivi", false,
         {"Conto C/P", "Descrizione Conto", "IVA", "Importo", "Imponibile", "Imposta"}, "lblTotDocumento"},
        {"GC", "pagSemplice", true, {"Conto", "Descrizione Conto", "Operazione", "Importo", "D/A"}, "qSaldo"},
    };
    FinestraMovgen f(primaNota);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.causale);
        // Cancelling drops the previous case's pending entry before a new one is started.
        store::politica().Annulla();
        nuovaTesta(QString::fromLatin1(c.causale));
        EXPECT_EQ(f.pagina(), c.pagina);
        EXPECT_EQ(figlio<QLineEdit>(&f.w, "edtNumDoc")->isEnabled(), c.numeroDocumento);
        QStringList attese;
        for (const char* t : c.colonne)
            attese << QString::fromUtf8(t);
        QStringList mostrate = f.colonne();
        // Both lists are sorted so only the set of shown columns is compared, not their order.
        std::sort(attese.begin(), attese.end());
        std::sort(mostrate.begin(), mostrate.end());
        EXPECT_EQ(mostrate, attese);
        EXPECT_TRUE(figlio<QLabel>(&f.w, c.totali)->isVisible());
        // Only the plain entry hides the document total.
        EXPECT_EQ(figlio<QLabel>(&f.w, "lblTotDocumento")->isVisible(), std::string(c.causale) != "GC");
    }
}

TEST_F(MovgenWindowTest, DoubleEntryViewListsEveryRowAndBalances)
{
    // A sale: client on the A row and two revenue rows, 100 at 22% and 50 at 10%.
    nuovaTesta(QStringLiteral("VE"));
    partita(kCliente);
    rigaB(kRicavi, "100,00", "22");
    rigaB(kRicavi, "50,00", "10");
    FinestraMovgen f(primaNota);
    EXPECT_EQ(testo(&f.w, "lblTotImponibile"), "150,00");
    EXPECT_EQ(testo(&f.w, "lblTotImposta"), "27,00");
    EXPECT_EQ(testo(&f.w, "lblTotDocumento"), "177,00");

    figlio<QCheckBox>(&f.w, "chkPartitaDoppia")->setChecked(true);
    EXPECT_EQ(f.pagina(), "pagPartitaDoppia");
    auto* vista = figlio<QTableWidget>(&f.w, "qMovrig");
    // Row 0 is the client with 177,00 in column 3 and nothing in column 4; the last row is the VAT
    // row with the 27,00 tax in column 4.
    ASSERT_EQ(vista->rowCount(), 4);  // A, two B, C
    EXPECT_EQ(vista->item(0, 0)->text(), kCliente);
    EXPECT_EQ(vista->item(0, 3)->text(), "177,00");
    EXPECT_EQ(vista->item(0, 4)->text(), "");
    EXPECT_EQ(vista->item(3, 4)->text(), "27,00");
    // Both sides come to 177,00: the client on one side, 150 revenue + 27 tax on the other.
    EXPECT_EQ(testo(&f.w, "lblPDDare"), "177,00");
    EXPECT_EQ(testo(&f.w, "lblPDAvere"), "177,00");

    figlio<QCheckBox>(&f.w, "chkPartitaDoppia")->setChecked(false);
    EXPECT_EQ(f.pagina(), "pagIva");
}

TEST_F(MovgenWindowTest, AmountCellKeepsItsValueOnEscAndLeavingTheGridPostsTheRow)
{
    nuovaTesta(QStringLiteral("GC"));
    // One bank row of 10,00 on the D side.
    rigaB(kBanca, "10,00", nullptr, "D");
    FinestraMovgen f(primaNota);
    auto* g = f.griglia();
    g->setFocus();
    g->setCurrentIndex(g->model()->index(righe().recNo(), g->colonna(QStringLiteral("IMPORTO"))));
    // Typing "25.5" into the amount cell shows "25,5" in its editor.
    for (char k : std::string("25.5"))
        QTest::keyClick(QApplication::focusWidget(), k);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "25,5");
    // Esc closes the editor but the typed amount is kept in the row, still being edited.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), g);  // the editor is closed
    EXPECT_EQ(importo(righe(), "IMPORTO"), store::Money::parse(QStringLiteral("25,50")));
    EXPECT_TRUE(righe().isEditing());

    // Moving the focus out of the grid posts the row, and the D total and balance become 25,50.
    figlio<QLineEdit>(&f.w, "edtDesOper")->setFocus();
    EXPECT_FALSE(righe().isEditing());
    EXPECT_EQ(testo(&f.w, "qTotDARE"), "25,50");
    EXPECT_EQ(testo(&f.w, "lblContoSaldo"), kBanca);
    EXPECT_EQ(testo(&f.w, "qSaldo"), "25,50");
}

TEST_F(MovgenWindowTest, F3InTheHeadAndTheSearchButtonOpenTheChosenEntry)
{
    // Two balanced plain entries, 10 and 20, saved as registrations 1 and 2.
    for (const char* importo : {"10", "20"}) {
        nuovaTesta("GC");
        rigaB(kCassa, importo, nullptr, "D");
        rigaB(kBanca, importo, nullptr, "A");
        ASSERT_EQ(salvaRifiutato(), "");
    }
    ASSERT_EQ(campo(testa(), "NUM_REG").asInteger(), 2);
    FinestraMovgen f(primaNota);
    testsupport::SceltaDaLista lista(false);
    // The stub presenter records in `visti` what the list shows; it is removed at the end so later
    // tests use none.
    store::setListPresenter(&lista);
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    // tasto() returns true when it handles F3; here the list shows both registrations and entry 1
    // is opened and shown in edtNumReg.
    EXPECT_TRUE(f.w.tasto(&f3, figlio<QLineEdit>(&f.w, "edtNumDoc")));
    EXPECT_EQ(lista.visti, (QStringList{"1", "2"}));
    EXPECT_EQ(campo(testa(), "NUM_REG").asInteger(), 1);
    EXPECT_EQ(figlio<QLineEdit>(&f.w, "edtNumReg")->text(), "1");
    // the button does the same from anywhere
    testa().last();
    lista.visti.clear();
    figlio<QToolButton>(&f.w, "btnCercaReg")->click();
    EXPECT_EQ(lista.visti.size(), 2);
    EXPECT_EQ(campo(testa(), "NUM_REG").asInteger(), 1);
    store::setListPresenter(nullptr);
}

TEST_F(MovgenWindowTest, VatBoxesShowTheCRowAndTheReverseChargeGroupOnlyWithACompanionProtocol)
{
    nuovaTesta("VE");
    partita(kCliente);
    // A 100 sale at 22% gives a C row with 22,00 VAT and no non-deductible part; no reverse-charge
    // group.
    rigaB(kRicavi, "100", "22");
    FinestraMovgen f(primaNota);
    auto riquadro = [&](const char* nome) { return figlio<QLineEdit>(&f.w, nome)->text(); };
    EXPECT_EQ(riquadro("edtContoIva"), campo(primaNota.tabMovrigC(), "NUM_CONTO").asString());
    EXPECT_EQ(riquadro("edtImportoIva"), "22,00");
    EXPECT_EQ(riquadro("edtImpIndet"), "0,00");
    EXPECT_TRUE(figlio<QWidget>(&f.w, "gbReverseCharge")->isHidden());
    ASSERT_EQ(salvaRifiutato(), "");

    // A reverse-charge purchase with VAT code "RC": attivata() reloads the boxes, and the group
    // shows register R, protocol 1, its VAT account and 22,00.
    nuovaTesta("RC");
    partita(kFornitore);
    rigaB(kAcquisti, "100", "RC");
    f.w.attivata();
    EXPECT_FALSE(figlio<QWidget>(&f.w, "gbReverseCharge")->isHidden());
    EXPECT_EQ(riquadro("edtRegIvaRC"), "R");
    EXPECT_EQ(riquadro("edtNumProtRC"), "1");
    EXPECT_EQ(riquadro("edtContoIvaRC"), "IV.01.000003");
    EXPECT_EQ(riquadro("edtImportoIvaRC"), "22,00");
}

// The proposed causale confirmed from the keyboard, the protocol
// box only on the pending new entry, moves only with nothing pending.

TEST_F(MovgenWindowTest, TheSecondSaleKeepsTheProposedCausaleByEnterOrTab)
{
    FinestraMovgen f(primaNota);
    nuovaTesta("VE");
    partita(kCliente);
    rigaB(kRicavi, "100", "22");
    ASSERT_EQ(salvaRifiutato(), "");
    int protocollo = 1;
    // The second and third sales take the proposed causale by Return and by Tab; each gets the
    // next sales protocol, 2 then 3, and one C row on the VAT account.
    for (Qt::Key tasto : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(tasto == Qt::Key_Return ? "Invio" : "Tab");
        testa().append();
        f.w.attivata();
        auto* causale = figlio<QComboBox>(&f.w, "cbCausale");
        ASSERT_TRUE(causale->isEnabled());
        // The proposal is the previous entry's causale.
        EXPECT_EQ(causale->currentData().toString(), "VE");  // the proposal
        causale->setFocus();
        QTest::keyClick(causale, tasto);
        EXPECT_FALSE(causale->isEnabled());
        EXPECT_EQ(campo(testa(), "REG_IVA").asString(), "V");
        EXPECT_EQ(campo(testa(), "NUM_PROT").asInteger(), ++protocollo);
        ASSERT_EQ(primaNota.tabMovrigC().recordCount(), 1);
        EXPECT_EQ(campo(primaNota.tabMovrigC(), "NUM_CONTO").asString(), "IV.01.000001");
        digita(&f.w, "edtNumDoc", QString::number(protocollo));
        digita(&f.w, "edtDataDoc", "10/06/2026");
        digita(&f.w, "edtConto", "CL.01.1");
        rigaB(kRicavi, "100", "22");  // the first row is taken
        ASSERT_EQ(salvaRifiutato(), "");
    }
    // Three sales with protocols 1 to 3, each with a 22 VAT row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVGEN WHERE REG_IVA = 'V' AND NUM_PROT BETWEEN 1 AND 3"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVRIG WHERE RIGA = 'C' AND IMPORTO = 22"), 3);
}

TEST_F(MovgenWindowTest, TheProtocolBoxIsOnlyForThePendingNewEntry)
{
    FinestraMovgen f(primaNota);
    auto* forzatura = figlio<QCheckBox>(&f.w, "chkForzatura");
    auto* protocollo = figlio<QLineEdit>(&f.w, "edtNumProt");
    nuovaTesta("VE");
    partita(kCliente);
    rigaB(kRicavi, "100", "22");
    f.w.attivata();
    // The override checkbox is enabled only on the pending new entry, and checking it enables the
    // protocol box.
    ASSERT_TRUE(forzatura->isEnabled());
    forzatura->setChecked(true);
    EXPECT_TRUE(protocollo->isEnabled());
    ASSERT_EQ(salvaRifiutato(), "");  // Save clears it
    f.w.attivata();
    EXPECT_FALSE(forzatura->isChecked());
    EXPECT_FALSE(protocollo->isEnabled());
    EXPECT_FALSE(forzatura->isEnabled());
    // On a saved entry the checkbox reverts to unchecked and the box stays disabled.
    forzatura->setChecked(true);  // on a saved entry it does nothing
    EXPECT_FALSE(forzatura->isChecked());
    EXPECT_FALSE(protocollo->isEnabled());

    nuovaTesta("VE");
    f.w.attivata();
    forzatura->setChecked(true);
    EXPECT_TRUE(protocollo->isEnabled());
    store::politica().Annulla();  // Cancel clears it
    f.w.attivata();
    EXPECT_FALSE(forzatura->isChecked());
    EXPECT_FALSE(protocollo->isEnabled());
}

TEST_F(MovgenWindowTest, MovingFromAnUnbalancedEntryAsksFirst)
{
    // Two saved plain entries, 10 and 20; the test then edits the last one.
    for (const char* importo : {"10", "20"}) {
        nuovaTesta("GC");
        rigaB(kCassa, importo, nullptr, "D");
        rigaB(kBanca, importo, nullptr, "A");
        ASSERT_EQ(salvaRifiutato(), "");
    }
    testa().first();
    const int64_t primo = campo(testa(), "ID").asInteger();
    testa().last();
    FinestraMovgen f(primaNota);
    testsupport::SceltaDaLista lista(false);
    store::setListPresenter(&lista);
    righe().first();
    righe().edit();
    // Changing one row to 21 against the other's 20 leaves the entry unbalanced and pending.
    campo(righe(), "IMPORTO").setText("21");
    righe().post();
    ASSERT_TRUE(store::politica().saveEnabled());
    const QString attesa = QStringLiteral("Modifiche in sospeso! Salvare o annullare prima di continuare.");

    // F3, the search button and an open request from elsewhere all refuse with the same message
    // and leave entry 2 current.
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    EXPECT_TRUE(f.w.tasto(&f3, figlio<QLineEdit>(&f.w, "edtNumDoc")));
    EXPECT_EQ(lastMessage(), attesa);
    EXPECT_TRUE(lista.visti.isEmpty());  // the list never opened
    EXPECT_EQ(campo(testa(), "NUM_REG").asInteger(), 2);
    w.dialog.clear();
    figlio<QToolButton>(&f.w, "btnCercaReg")->click();
    EXPECT_EQ(lastMessage(), attesa);
    EXPECT_TRUE(lista.visti.isEmpty());
    w.dialog.clear();
    f.w.RegistrazioneDaAprire(primo);  // from another window (the ledger)
    EXPECT_EQ(lastMessage(), attesa);
    EXPECT_EQ(campo(testa(), "NUM_REG").asInteger(), 2);

    // the entries list does not move either
    w.dialog.clear();
    ui::TfrmMovgenG elenco(primaNota);
    auto* griglia = figlio<QTableView>(&elenco, "grMovgen");
    // The list row of the other entry.
    const int altra = testa().recNo() == 0 ? 1 : 0;
    griglia->setCurrentIndex(griglia->model()->index(altra, 0));
    EXPECT_EQ(lastMessage(), attesa);
    EXPECT_EQ(campo(testa(), "NUM_REG").asInteger(), 2);
    // The list's current row snaps back to the header's record.
    EXPECT_EQ(griglia->currentIndex().row(), testa().recNo());

    // with nothing pending F3 opens the list
    store::politica().Annulla();
    EXPECT_TRUE(f.w.tasto(&f3, figlio<QLineEdit>(&f.w, "edtNumDoc")));
    EXPECT_EQ(lista.visti, (QStringList{"1", "2"}));
    EXPECT_EQ(campo(testa(), "NUM_REG").asInteger(), 1);
    store::setListPresenter(nullptr);
}
