// The document types, numerators and article windows driven as an operator.
#include "ui/Operatore.h"

#include "accounting/Contabilita.h"
#include "parties/Anagrafica.h"
#include "sales/Articoli.h"
#include "sales/TipiDocumento.h"
#include "shell/Guardia.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "store/TransactionPolicy.h"
#include "ui/ArticoG.h"
#include "ui/Artico.h"
#include "ui/Griglie.h"
#include "ui/Settori.h"
#include "ui/TipiDoc.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

using namespace testui;

namespace {

// digita is digitaCampo under a shorter name, called as digita(form, field object name, text) to
// type a value into a named field of a form.
constexpr auto digita = digitaCampo;

// cella is digitaCella under a shorter name, called as cella(grid, column name, text) to type a
// value into a column of the grid's current row.
constexpr auto cella = digitaCella;

// Fixture that opens the main window from FinestraPrincipale and adds a raw SQL helper for seeding
// rows before the data objects are created.
class Vendite : public FinestraPrincipale {
protected:
    // Runs one statement in the given transaction with optional bound parameters and leaves the
    // commit to the caller, which is why the tests call commitRetaining after their inserts.
    void sql(store::Transaction& tr, const char* testo, const std::vector<store::SqlValue>& p = {})
    {
        store::Statement::exec(tr, QString::fromUtf8(testo), p);
    }
};

}  // namespace

TEST_F(Vendite, NewDocumentTypeTypedInTheGridIsSaved)
{
    // The document types object is created before the menu command and lives for the whole test,
    // while the window opened below is in use.
    sales::TipiDocumento tipi(w.azienda, w.anno);
    esegui("Tipi &Documento");
    auto* form = qobject_cast<ui::TfrmTipiDoc*>(main->GetMDIForm("frmTipiDoc"));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->findChild<QLabel*>("lblNotaFormato")->text().startsWith("(*) Per il formato numero fattura:"));
    barra("actNuovo")->trigger();
    ui::GrigliaDataset* g = form->griglia();
    cella(g, "GENERE", "F");
    cella(g, "TIPO", "FX");
    cella(g, "DESC_IT", "Fattura prova");
    cella(g, "FORMATO", "NNN/A");
    barra("actSalva")->trigger();
    // With saveEnabled false after Salva, nothing is left pending; if the save failed, the texts
    // of the dialogs shown are printed with the failure.
    EXPECT_FALSE(store::politica().saveEnabled()) << w.dialog.texts().join('\n').toStdString();
    // Both columns are read back as one value: "Fattura prova" + "/" + "NNN/A" gives "Fattura
    // prova/NNN/A".
    EXPECT_EQ(store::Statement::scalar(w.azienda.principale(),
                                       "SELECT DESC_IT || '/' || FORMATO FROM TIPIDOC WHERE GENERE = 'F' AND TIPO = 'FX'")
                  .toString(),
              "Fattura prova/NNN/A");
}

TEST_F(Vendite, SystemParametersWindowIsExclusive)
{
    sales::TipiDocumento tipi(w.azienda, w.anno);
    esegui("&Numerazione Documenti");
    EXPECT_EQ(attiva(), "frmNumeratori");
    // Clearing the dialog log means saw() below only sees messages raised by the second command.
    w.dialog.clear();
    esegui("Tipi &Documento");
    // The numerators window is exclusive: the second command shows the guard's message, opens no
    // window and leaves the numerators window active.
    EXPECT_TRUE(w.dialog.saw(shell::Guardia::MessaggioSchermataAperta())) << w.dialog.texts().join('\n').toStdString();
    EXPECT_EQ(main->GetMDIForm("frmTipiDoc"), nullptr);
    EXPECT_EQ(attiva(), "frmNumeratori");
    // closed, the other windows open again
    barra("actEsci")->trigger();
    esegui("Tipi &Documento");
    EXPECT_EQ(attiva(), "frmTipiDoc");
}

TEST_F(Vendite, ArticleTypedWithItsSupplierAndPriceMarkup)
{
    // Seeds two supplier accounts, the FO.00 root and the FO.IT subgroup; each string fills CODICE
    // and DESC, and the format adds TIPO 'PA' and GRUPPO 'F'.
    for (const char* conto : {"'FO.00.000000', 'Fornitori'", "'FO.IT.000000', 'Fornitori Italia'"})
        store::Statement::exec(w.anno.principale(), QStringLiteral("INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) "
                                                                   "VALUES (%1, 'PA', 'F')")
                                                        .arg(QLatin1String(conto)));
    // The supplier whose full code FO.IT.000005 the short code typed below must resolve to.
    sql(w.anno.principale(), "INSERT INTO ANAGRAFICA (ID, RAGIONE, COD_FOR, FORNITORE) VALUES (1, 'Ferramenta Srl', 'FO.IT.000005', 'S')");
    sql(w.anno.principale(), "INSERT INTO ARTICO (ART_COD, \"DESC\", ULT_PRE_AC_INI) VALUES ('A10', 'Vite', 10)");
    // Commits the seeded rows before the accounting, parties and articles objects below are
    // created.
    w.anno.principale().commitRetaining();
    accounting::Contabilita contabilita(w.azienda, w.anno);
    parties::Anagrafica registro(w.azienda, w.anno);
    sales::Articoli articoli(w.azienda, w.anno);

    esegui("&Gestione Articoli");
    auto* form = qobject_cast<ui::TfrmArtico*>(main->GetMDIForm("frmArtico"));
    ASSERT_NE(form, nullptr);
    barra("actNuovo")->trigger();
    digita(form, "edART_COD", "B20");
    digita(form, "edDESC", "Bullone");
    // The short code "FO.IT.5" is stored as "FO.IT.000005", with the number padded to six digits,
    // and the label shows the supplier's RAGIONE.
    digita(form, "edCOD_FOR1", "FO.IT.5");
    store::Dataset& a = articoli.tabArtico();
    EXPECT_EQ(a.field("COD_FOR1").asString(), "FO.IT.000005");
    EXPECT_EQ(form->findChild<QLabel*>("lblCOD_FOR1_DESC")->text(), "Ferramenta Srl");
    barra("actSalva")->trigger();
    EXPECT_FALSE(store::politica().saveEnabled()) << w.dialog.texts().join('\n').toStdString();
    EXPECT_EQ(store::Statement::scalar(w.anno.principale(), "SELECT COD_FOR1 FROM ARTICO WHERE ART_COD = 'B20'").toString(),
              "FO.IT.000005");
    // The total counts A10, seeded above, plus the new B20, giving 2.
    EXPECT_EQ(form->findChild<QLabel*>("lblTotale")->text(), "2");

    // Moves to A10, whose purchase cost ULT_PRE_AC_INI is 10, so the markup below is taken against
    // 10.
    ASSERT_TRUE(a.locate(QStringLiteral("ART_COD"), QStringLiteral("A10")));
    auto* prezzo = form->findChild<QLineEdit*>("edPRE1");
    prezzo->setFocus();
    prezzo->selectAll();
    QTest::keyClick(prezzo, Qt::Key_Delete);
    QTest::keyClicks(prezzo, "12.5");
    // The field shows a decimal comma for the typed point, while PRE1 still parses as 12.5.
    EXPECT_EQ(prezzo->text(), "12,5");
    QTest::keyClick(prezzo, Qt::Key_Return);
    EXPECT_EQ(a.field("PRE1").asMoney(), store::Money::parse("12.5"));
    // Markup of price over cost: (12.5 − 10) / 10 = 25%.
    EXPECT_EQ(form->findChild<QLabel*>("lblRIC1")->text(), "25,00 %");

    // the suppliers page: a first row for an article without suppliers
    form->schede()->setCurrentIndex(2);
    // A10 has no supplier rows, so showing the suppliers page (index 2) puts tabArtFor in Insert
    // with ART_COD already set to A10.
    EXPECT_EQ(articoli.tabArtFor().state(), store::DatasetState::Insert);
    EXPECT_EQ(articoli.tabArtFor().field("ART_COD").asString(), "A10");
}

TEST_F(Vendite, StockGridOpensTheArticleOnDoubleClick)
{
    // A1 costs 4 and A2 costs 0 to buy, so only A1 gets a markup.
    for (const char* art : {"'A1', 'Bullone', 4", "'A2', 'Dado', 0"})
        store::Statement::exec(w.anno.principale(),
                               QStringLiteral("INSERT INTO ARTICO (ART_COD, \"DESC\", ULT_PRE_AC_INI) VALUES (%1)").arg(QLatin1String(art)));
    // A price of 5 on A1 gives (5 − 4) / 4 = 25,00, which is what column 9 must show.
    sql(w.anno.principale(), "UPDATE ARTICO SET PRE1 = 5 WHERE ART_COD = 'A1'");
    w.anno.principale().commitRetaining();
    sales::Articoli articoli(w.azienda, w.anno);

    esegui("&Magazzino");
    auto* form = qobject_cast<ui::TfrmArticoG*>(main->GetMDIForm("frmArticoG"));
    ASSERT_NE(form, nullptr);
    QTableView* g = form->griglia();
    ASSERT_EQ(g->model()->rowCount(), 2);  // "*" left out
    EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString(), "Articolo\nCodice");
    EXPECT_EQ(g->model()->index(0, 9).data().toString(), "25,00");  // RIC1 of A1
    // Row 1 must be A2 "Dado", since the double click below is expected to open A2.
    const QModelIndex dado = g->model()->index(1, 1);
    // Scrolling first keeps visualRect on screen; the single click makes the cell current before
    // the double click opens the article window.
    g->scrollTo(dado);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(dado).center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(dado).center());
    EXPECT_EQ(attiva(), "frmArtico");
    EXPECT_EQ(articoli.tabArtico().field("ART_COD").asString(), "A2");
    EXPECT_EQ(main->GetMDIForm("frmArtico")->findChild<QLineEdit*>("edDESC")->text(), "Dado");

    // "Nuovo" on the read-only grid types the article in the article window
    esegui("&Magazzino");
    barra("actNuovo")->trigger();
    EXPECT_EQ(attiva(), "frmArtico");
    EXPECT_EQ(articoli.tabArtico().state(), store::DatasetState::Insert);
    // Annulla drops the article inserted by "Nuovo", so no insert stays pending.
    barra("actAnnulla")->trigger();
}

TEST_F(Vendite, SectorRowSurvivesEscape)
{
    sales::Articoli articoli(w.azienda, w.anno);
    esegui("Settori &Merceologici");
    auto* form = qobject_cast<ui::TfrmSettori*>(main->GetMDIForm("frmSettori"));
    ASSERT_NE(form, nullptr);
    barra("actNuovo")->trigger();
    ui::GrigliaDataset* g = form->griglia();
    store::Dataset& s = articoli.tabSettori();
    // typed by the rules (the grid's integer editor is not driven here)
    s.field("CODICE").setValue(int64_t(3));
    s.field("DESC").setValue(QStringLiteral("Ferramenta"));
    // The first Esc goes to the open cell editor; the second, on the grid itself, must keep the
    // row in Insert with its typed values.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // closes the cell editor
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_EQ(s.state(), store::DatasetState::Insert);
    EXPECT_EQ(s.field("DESC").asString(), "Ferramenta");
    // Sectors are saved in the company database, which is where the row is read back from.
    barra("actSalva")->trigger();
    EXPECT_EQ(store::Statement::scalar(w.azienda.principale(), "SELECT \"DESC\" FROM SETTORI WHERE CODICE = 3").toString(),
              "Ferramenta");
}
