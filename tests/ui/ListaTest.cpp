#include "ui/Operatore.h"

#include "shell/Aziende.h"
#include "store/Dataset.h"
#include "store/Lookup.h"
#include "store/TransactionPolicy.h"
#include "ui/Lista.h"
#include "ui/MDIList.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

using namespace testui;

namespace {

const store::SqlCondition kStampe{"DOMINIO = ?", {QStringLiteral("STAMPE")}};

QStringList colonna(QTableWidget* g, int c)
{
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r)
        out << g->item(r, c)->text();
    return out;
}

QStringList ordinate(QStringList l)
{
    l.sort();
    return l;
}

// Types into whatever has the focus, one key at a time, as the operator.
void digita(const QString& testo)
{
    for (QChar c : testo)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

}  // namespace

// The list window on the print types: a description typed in part opens it
// searching descriptions from the start, "%" searches inside them, typing in
// the grid goes on searching, an unusable text says so and shows every row,
// F6 and the ordering buttons switch the searched column, Ctrl+Insert
// without a new-record command says that none is foreseen, and "OK" takes
// the current row into the code and description fields.
TEST_F(FinestraPrincipale, LookupListSearchesAndChooses)
{
    store::Dataset stampanti("tabProva", w.generale.principale(),
                             "SELECT s.*, CAST(NULL AS VARCHAR(50)) AS STAMPA_DESC FROM STAMPANTI s", "STAMPANTI");
    store::Field& desc = stampanti.field("STAMPA_DESC");
    desc.setLookup({"DOMINI", "VALORE", "DESC_IT", nullptr, "STAMPA", {}});
    desc.setDisplayLabel("Tipo di stampa");
    stampanti.open();
    stampanti.append();
    stampanti.field("UTENTE").setValue("ADMIN");

    bool vista = false;
    alModale("frmListaDlg", [&](QWidget* m) {
        vista = true;
        auto* lista = static_cast<ui::TfrmListaDlg*>(m);
        QTableWidget* g = lista->griglia();
        QLineEdit* ricerca = lista->casellaRicerca();
        auto pulsante = [&](const char* name) { return lista->findChild<QPushButton*>(name); };
        EXPECT_EQ(m->windowTitle(), "Lista");
        EXPECT_EQ(ricerca->text(), "li");
        EXPECT_EQ(pulsante("btnColonnaRicerca")->text(), "Descrizione");
        EXPECT_EQ(colonna(g, 1), (QStringList{"Libro giornale", "Liquidazione IVA"}));

        pulsante("btnPercento")->click();
        EXPECT_EQ(ricerca->text(), "%li");
        EXPECT_EQ(ordinate(colonna(g, 1)),
                  (QStringList{"Intestazione libri contabili", "Libro giornale", "Liquidazione IVA", "Preventivi clienti"}));
        QTest::keyClick(g, Qt::Key_B);
        EXPECT_EQ(ricerca->text(), "%lib");
        EXPECT_EQ(ordinate(colonna(g, 1)), (QStringList{"Intestazione libri contabili", "Libro giornale"}));
        QTest::keyClick(g, Qt::Key_Backspace);
        pulsante("btnDescrizione")->click();  // ordered by description
        EXPECT_EQ(colonna(g, 1),
                  (QStringList{"Intestazione libri contabili", "Libro giornale", "Liquidazione IVA", "Preventivi clienti"}));

        EXPECT_FALSE(pulsante("btnNuovo")->isEnabled());
        QTest::keyClick(g, Qt::Key_Insert, Qt::ControlModifier);
        ricerca->setText(QString(300, QLatin1Char('X')));
        EXPECT_EQ(g->rowCount(), 13);

        ricerca->setText("li");
        EXPECT_EQ(g->rowCount(), 2);
        QTest::keyClick(g, Qt::Key_F6);  // now on the code
        EXPECT_EQ(pulsante("btnColonnaRicerca")->text(), "Codice");
        ASSERT_EQ(colonna(g, 0), QStringList{"LIQ_IVA"});
        pulsante("btnOK")->click();
    });
    desc.setValue("li");
    EXPECT_TRUE(store::CheckLookUpDesc(desc, kStampe));
    EXPECT_TRUE(vista);
    EXPECT_EQ(stampanti.field("STAMPA").asString(), "LIQ_IVA");
    EXPECT_EQ(desc.asString(), "Liquidazione IVA");
    EXPECT_EQ(w.dialog.texts(), (QStringList{"Inserimento di un nuovo record non previsto!",
                                             "I valori immessi come ricerca non sono validi e non sono considerati!"}));

    // the simple list refuses new records too
    ui::TfrmMDIList semplice([](const QString&) { return std::vector<ui::TfrmMDIList::Riga>{{"A", "Uno"}}; });
    w.dialog.clear();
    QTest::keyClick(semplice.griglia(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(w.dialog.texts(), QStringList{"Inserimento di un nuovo record non previsto!"});
}

// An unknown print type typed in the printers window: "Nuovo" in its list
// brings the value-list window forward with a new row; saving it there
// closes that window and the new code comes back into the asking field,
// whose own row stays unsaved.
TEST_F(FinestraPrincipale, ANewRecordFromTheListComesBackToTheAskingField)
{
    QString preferenze;
    for (const shell::VoceComando& v : shell::tabellaComandi())
        if (v.caption == "&Preferenze")
            preferenze = v.nome;
    store::Dataset& righe = shell::Aziende::attacca(w.generale).tabStampanti;
    store::Field& stampa = righe.field("STAMPA");
    // what a data module's rule does with a code field of its own
    stampa.setLookup({"DOMINI", "VALORE", "DESC_IT", nullptr, {}, preferenze});
    stampa.onChange.connect([](store::Field& f) { store::CheckLookUp(f, true, kStampe); });

    esegui("&Preferenze");
    ASSERT_TRUE(shell::Aziende::attacca(w.generale).tabTipiDominio.locate("DOMINIO", store::SqlValue("STAMPE")));
    esegui("&Stampanti");
    ASSERT_EQ(attiva(), "frmStampanti");
    righe.append();

    alModale("frmListaDlg", [](QWidget* m) { m->findChild<QPushButton*>("btnNuovo")->click(); });
    stampa.setValue("ETI");
    ASSERT_EQ(attiva(), "frmDomini");
    store::Dataset& valori = shell::Aziende::attacca(w.generale).tabDomini;
    EXPECT_EQ(valori.state(), store::DatasetState::Insert);
    EXPECT_TRUE(store::insertDaLista().active);

    main->activateWindow();  // back from the list
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    EXPECT_EQ(attiva(), "frmDomini");
    EXPECT_TRUE(store::insertDaLista().active);
    digita("ETICH");  // into the new row's first cell
    barra("actSalva")->trigger();

    EXPECT_EQ(main->GetMDIForm("frmDomini"), nullptr);
    EXPECT_EQ(attiva(), "frmStampanti");
    EXPECT_FALSE(store::insertDaLista().active);
    EXPECT_EQ(stampa.asString(), "ETICH");
    EXPECT_EQ(righe.state(), store::DatasetState::Insert);
    EXPECT_TRUE(store::politica().saveEnabled());
    EXPECT_EQ(valori.field("DOMINIO").asString(), "STAMPE");
    EXPECT_EQ(valori.field("VALORE").asString(), "ETICH");
    EXPECT_TRUE(w.dialog.texts().isEmpty()) << w.dialog.texts().join('\n').toStdString();
}
