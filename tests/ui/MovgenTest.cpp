// The entry window driven from the keyboard, offscreen, on the journal
// fixture's company.
#include "accounting/PrimaNotaFixture.h"
#include "ui/Movgen.h"
#include "ui/Griglie.h"
#include "ui/MovgenG.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QApplication>
#include <QTest>

namespace {

template <class T> T* figlio(QWidget* w, const char* nome)
{
    T* c = w->findChild<T*>(QLatin1String(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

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

QString testo(QWidget* w, const char* nome) { return figlio<QLabel>(w, nome)->text(); }

}  // namespace

using MovgenWindowTest = PrimaNotaTest;

TEST_F(MovgenWindowTest, ASalesEntryTypedFromTheKeyboard)
{
    ui::TfrmMovgen w(primaNota);
    w.resize(1000, 600);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    testa().append();
    w.attivata();
    auto* causale = figlio<QComboBox>(&w, "cbCausale");
    ASSERT_TRUE(causale->isEnabled());
    causale->setFocus();
    QTest::keyClicks(causale, "VE");
    EXPECT_EQ(campo(testa(), "CAUSALE").asString(), "VE");
    EXPECT_FALSE(causale->isEnabled());
    digita(&w, "edtNumDoc", "15");
    digita(&w, "edtDataDoc", "10/06/2026");
    digita(&w, "edtConto", "CL.01.1");
    EXPECT_EQ(campo(primaNota.tabMovrigA(), "NUM_CONTO").asString(), kCliente);
    EXPECT_EQ(testo(&w, "lblConto"), "Rossi Spa");

    auto* griglia = figlio<QTableView>(&w, "grMovrig");
    griglia->setFocus();
    auto rigaDaTastiera = [&](const char* imponibile, const char* iva) {
        // Enter on the last cell of the last row appends a row
        if (griglia->model()->rowCount() > 0) {
            int ultima = griglia->model()->columnCount() - 1;
            while (ultima > 0 && griglia->isColumnHidden(ultima))
                --ultima;
            griglia->setCurrentIndex(griglia->model()->index(griglia->model()->rowCount() - 1, ultima));
        }
        griglia->setFocus();
        QTest::keyClick(griglia, Qt::Key_Return);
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
    righe().post();
    EXPECT_EQ(testo(&w, "lblTotImponibile"), "150,00");
    EXPECT_EQ(testo(&w, "lblTotImposta"), "27,00");
    EXPECT_EQ(testo(&w, "lblTotDocumento"), "177,00");
    EXPECT_EQ(testo(&w, "qTotDARE"), testo(&w, "qTotAVERE"));
    ASSERT_EQ(salvaRifiutato(), "");
    EXPECT_EQ(campo(testa(), "NUM_REG").asInteger(), 1);

    ui::TfrmMovgenG elenco(primaNota);
    auto* lista = figlio<QTableView>(&elenco, "grMovgen");
    const int c = static_cast<ui::GrigliaDataset*>(lista)->colonna(QStringLiteral("NUM_REG"));
    EXPECT_EQ(lista->model()->index(righe().isEmpty() ? 0 : testa().recNo(), c).data().toString(), "1");
}
