// The payment terms window driven as an operator.
#include "ui/Operatore.h"

#include "schedules/Pagam.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "store/Transaction.h"
#include "store/TransactionPolicy.h"
#include "ui/Pagam.h"

#include <QComboBox>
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
