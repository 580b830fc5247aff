// The register window driven as an operator: a new customer from the insert
// menu, the VAT number questions, Save, the list and the chart; the web
// button.
#include "ui/Operatore.h"

#include "accounting/Contabilita.h"
#include "accounting/ListaPConti.h"
#include "parties/Anagrafica.h"
#include "store/Dataset.h"
#include "store/Lookup.h"
#include "store/Statement.h"
#include "store/TransactionPolicy.h"
#include "ui/Anagraf.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace testui;

namespace {

// Types into a field and confirms it, under the short name the tests here use.
constexpr auto digita = digitaCampo;

// Returns the first action of the menu whose text equals the caption exactly, or nullptr when none
// does.
QAction* voce(QMenu* menu, const QString& caption)
{
    for (QAction* a : menu->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

// The chart's list as an operator who picks one code.
struct SceltaCodice : accounting::PresentatoreConti {
    // The code the operator picks from the list.
    QString codice;
    // Searches the list's rows for the code; std::nullopt when no row has it.
    std::optional<accounting::ListaPConti::Riga> mostra(accounting::ListaPConti& lista, int) override
    {
        for (const auto& r : lista.righe())
            if (r.codice == codice)
                return r;
        return std::nullopt;
    }
};

}  // namespace

TEST_F(FinestraPrincipale, NewCustomerFromTheInsertMenuIsSavedWithItsAccount)
{
    // Two accounts under which the customer codes are numbered: the code CL.IT.000001 expected
    // below follows the prefix of the second one.
    for (const char* conto : {"'CL.00.000000', 'Clienti'", "'CL.IT.000000', 'Clienti Italia'"})
        store::Statement::exec(w.anno.principale(), QStringLiteral("INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) "
                                                                   "VALUES (%1, 'AT', 'C')")
                                                        .arg(QLatin1String(conto)));
    // Commits the two accounts while keeping the transaction open for the statements that follow.
    w.anno.principale().commitRetaining();
    accounting::Contabilita contabilita(w.azienda, w.anno);
    parties::Anagrafica registro(w.azienda, w.anno);

    esegui("&Anagrafica Clienti");
    auto* form = qobject_cast<ui::TfrmAnagraf*>(main->GetMDIForm("frmAnagraf"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(registro.vista(), parties::Anagrafica::Vista::Clienti);
    // The "IT Italia" item of the new-customer menu inserts a customer and gives it the next code
    // under CL.IT.
    QAction* italia = voce(form->menuNuovoCliente(), "IT Italia");
    ASSERT_NE(italia, nullptr);
    italia->trigger();
    EXPECT_EQ(registro.tabAnagraf().field("COD_CLI").asString(), "CL.IT.000001");
    EXPECT_FALSE(form->schede()->isTabEnabled(2));  // no supplier code
    EXPECT_TRUE(form->schede()->isTabEnabled(1));

    digita(form, "edRAGIONE", "Rossi S.r.l.");
    // The No is queued before the wrong VAT number is typed, so the question is refused and P_IVA
    // stays NULL.
    w.dialog.answer(store::DialogButton::No);
    digita(form, "edP_IVA", "01234560018");
    EXPECT_EQ(w.dialog.texts().value(0), "ATTENZIONE! Partita IVA errata, vuoi inserirla lo stesso?");
    EXPECT_TRUE(registro.tabAnagraf().field("P_IVA").isNull());
    // The second number passes without a question: the message list still holds only the first
    // one.
    digita(form, "edP_IVA", "01234560017");
    EXPECT_EQ(w.dialog.texts().size(), 1);
    barra("actSalva")->trigger();
    // Once the record is saved there is nothing left to save; on failure the messages shown are
    // printed.
    EXPECT_FALSE(store::politica().saveEnabled()) << w.dialog.texts().join('\n').toStdString();

    // the code in the list, the account in the chart
    auto* griglia = form->findChild<QTableView*>("grdAnagrafica");
    ASSERT_NE(griglia, nullptr);
    // The grid's column follows the field's index in the dataset.
    const int colonna = registro.tabAnagraf().field("COD_CLI").index();
    EXPECT_EQ(griglia->model()->index(0, colonna).data().toString(), "CL.IT.000001");
    EXPECT_EQ(form->findChild<QLabel*>("lblTotale")->text(), "Totale presenti in anagrafica: 1");
    // Lets the queued events run before the chart's dataset is searched for the new account.
    QCoreApplication::processEvents();
    ASSERT_TRUE(contabilita.tabPconti().locate(QStringLiteral("CODICE"), QStringLiteral("CL.IT.000001")));
    EXPECT_EQ(contabilita.tabPconti().field("DESC").asString(), "Rossi S.r.l.");

    // a second customer, then F3 finds the first through the chart's list
    voce(form->menuNuovoCliente(), "IT Italia")->trigger();
    digita(form, "edRAGIONE", "Bianchi");
    barra("actSalva")->trigger();
    // The second customer takes the next number, 000002.
    EXPECT_EQ(registro.tabAnagraf().field("COD_CLI").asString(), "CL.IT.000002");
    SceltaCodice scelta;
    scelta.codice = "CL.IT.000001";
    // The presenter is set only around F3 and cleared at once, so nothing after this sees the
    // scripted choice.
    accounting::setPresentatoreConti(&scelta);
    QTest::keyClick(griglia, Qt::Key_F3);
    accounting::setPresentatoreConti(nullptr);
    EXPECT_EQ(registro.tabAnagraf().field("RAGIONE").asString(), "Rossi S.r.l.");

    // the web button opens an https address as it is
    QList<QUrl> aperti;
    // The opener is kept and put back at the end; meanwhile a recorder takes the addresses the
    // button would open.
    const auto prima = ui::aperturaUrl();
    ui::aperturaUrl() = [&aperti](const QUrl& u) {
        aperti << u;
        return true;
    };
    digita(form, "edWEB", "https://www.example.it/negozio");
    form->findChild<QPushButton*>("btnWeb")->click();
    digita(form, "edWEB", "www.example.it");
    form->findChild<QPushButton*>("btnWeb")->click();
    ui::aperturaUrl() = prima;
    ASSERT_EQ(aperti.size(), 2);
    EXPECT_EQ(aperti[0].toString(), "https://www.example.it/negozio");
    EXPECT_EQ(aperti[1].toString(), "http://www.example.it");
    // Cancels the record the two web addresses left in edit.
    barra("actAnnulla")->trigger();

    // asked by a supplier lookup for a new party: the supplier code at once
    store::Dataset richiedente("richiedente", w.anno.principale(), "SELECT CAST(NULL AS VARCHAR(12)) AS COD_FOR "
                                                                   "FROM RDB$DATABASE");
    richiedente.field("COD_FOR").setLookup({"LISTA_CLIFOR", "COD_FOR", "RAGIONE", nullptr, {}, {}});
    // Set only for the single nuovo() call and reset right after it, so the new record is made as
    // asked by the COD_FOR lookup.
    store::insertDaLista() = {true, false, {}, &richiedente.field("COD_FOR")};
    form->comandiRecord().nuovo();
    store::insertDaLista() = {};
    EXPECT_EQ(registro.tabAnagraf().state(), store::DatasetState::Insert);
    // Asked from a supplier lookup, the new party gets a supplier code, the first under FO.IT.
    EXPECT_EQ(registro.tabAnagraf().field("COD_FOR").asString(), "FO.IT.000001");
    registro.tabAnagraf().cancel();
    main.reset();  // the window goes before the register it shows
}
