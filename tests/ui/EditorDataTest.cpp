#include "store/Dataset.h"
#include "store/ScriptedDialog.h"
#include "support/OpenCompany.h"
#include "ui/CampiDati.h"
#include "ui/EditorData.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A date field and the field after it, in a window that has the focus.
struct Maschera {
    explicit Maschera(bool opzionale = false)
    {
        auto* layout = new QVBoxLayout(&finestra);
        data = new ui::EditorData(&finestra, opzionale);
        dopo = new QLineEdit(&finestra);
        layout->addWidget(data);
        layout->addWidget(dopo);
        finestra.show();
        finestra.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&finestra));
        data->setDate(QDate(2026, 6, 15));
    }
    // Types over the whole field and leaves it with `uscita`.
    void digita(const QString& testo, Qt::Key uscita = Qt::Key_Tab)
    {
        finestra.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&finestra));
        data->setFocus();
        QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(data, Qt::Key_Delete);
        QTest::keyClicks(data, testo);
        QTest::keyClick(data, uscita);
        QApplication::processEvents();
    }
    QWidget finestra;
    ui::EditorData* data;
    QLineEdit* dopo;
};

}  // namespace

// Every way an Italian operator types a date, with Tab or Enter, and the
// dates that do not exist: refused with a message, the previous date kept.
TEST(EditorData, TakesTheDateTypedAndRefusesDatesThatDoNotExist)
{
    const int anno = QDate::currentDate().year();
    const struct {
        const char* digitato;
        QDate attesa;  // invalid: refused
    } casi[] = {
        {"05/03/2026", QDate(2026, 3, 5)},   {"10/01/2027", QDate(2027, 1, 10)}, {"5/3/2026", QDate(2026, 3, 5)},
        {"05032026", QDate(2026, 3, 5)},     {"050326", QDate(2026, 3, 5)},      {"5/3", QDate(anno, 3, 5)},
        {"0503", QDate(anno, 3, 5)},         {"5.3.2026", QDate(2026, 3, 5)},    {"05-03-26", QDate(2026, 3, 5)},
        {"31/12/2026", QDate(2026, 12, 31)}, {"29/02/2028", QDate(2028, 2, 29)}, {"29/02/2026", {}},
        {"31/04/2026", {}},                  {"00/01/2026", {}},                 {"5/13/2026", {}},
        {"1/2/3/4", {}},                     {"abc", {}},                        {"5/3/202", {}},
        {"", {}},
    };
    for (const Qt::Key uscita : {Qt::Key_Tab, Qt::Key_Return}) {
        for (const auto& c : casi) {
            store::ScopedScriptedDialog messaggi;
            Maschera m;
            m.digita(QString::fromLatin1(c.digitato), uscita);
            const QString quale = QString("\"%1\" %2").arg(c.digitato, uscita == Qt::Key_Tab ? "Tab" : "Invio");
            if (c.attesa.isValid()) {
                EXPECT_EQ(m.data->date(), c.attesa) << quale.toStdString();
                EXPECT_EQ(m.data->text(), c.attesa.toString("dd/MM/yyyy")) << quale.toStdString();
                EXPECT_TRUE(messaggi.texts().isEmpty()) << quale.toStdString();
            } else {
                EXPECT_EQ(m.data->date(), QDate(2026, 6, 15)) << quale.toStdString();
                EXPECT_EQ(m.data->text(), "15/06/2026") << quale.toStdString();
                EXPECT_EQ(messaggi.texts(), QStringList{"Attenzione! Data non valida!"}) << quale.toStdString();
                QApplication::processEvents();
                EXPECT_TRUE(m.data->hasFocus()) << quale.toStdString();
            }
        }
    }
}

// The calendar: "Oggi" takes today; an optional date can be emptied, by
// the calendar's "Svuota" or by deleting the text.
TEST(EditorData, TheCalendarGivesTodayAndEmptiesAnOptionalDate)
{
    store::ScopedScriptedDialog messaggi;
    Maschera m(true);
    m.data->setFocus();
    QTest::keyClick(m.data, Qt::Key_F4);
    auto* calendario = QApplication::activePopupWidget();
    ASSERT_NE(calendario, nullptr);
    calendario->findChild<QPushButton*>("btnOggi")->click();
    EXPECT_EQ(m.data->date(), QDate::currentDate());

    QTest::keyClick(m.data, Qt::Key_F4);
    calendario = QApplication::activePopupWidget();
    ASSERT_NE(calendario, nullptr);
    auto* nessuna = calendario->findChild<QPushButton*>("btnSvuota");
    ASSERT_TRUE(nessuna->isEnabled());
    nessuna->click();
    EXPECT_TRUE(m.data->date().isNull());
    EXPECT_EQ(m.data->text(), "");

    m.digita("1/1/2026");
    EXPECT_EQ(m.data->date(), QDate(2026, 1, 1));
    m.digita("");
    EXPECT_TRUE(m.data->date().isNull());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join('\n').toStdString();

    // a required date cannot be emptied
    Maschera obbligatoria;
    obbligatoria.data->setFocus();
    QTest::keyClick(obbligatoria.data, Qt::Key_F4);
    calendario = QApplication::activePopupWidget();
    ASSERT_NE(calendario, nullptr);
    EXPECT_FALSE(calendario->findChild<QPushButton*>("btnSvuota")->isEnabled());
    calendario->close();
}

// Bound to a date column: the first key puts the row into edit, the date
// typed is written when the field is left, an empty optional date is NULL.
TEST(EditorData, BoundToADateColumn)
{
    testsupport::OpenCompany w;
    store::Dataset& utenti = w.generale.tabUtenti;
    ASSERT_TRUE(utenti.locate("UTENTE", store::SqlValue("ADMIN")));
    Maschera m;
    ui::LegameDati legame(utenti, &m.finestra);
    legame.data(m.data, "DATA_PASSWORD");
    EXPECT_TRUE(m.data->opzionale());
    m.data->setFocus();
    QTest::keyClick(m.data, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(m.data, "5/3/2026");
    EXPECT_EQ(utenti.state(), store::DatasetState::Edit);
    QTest::keyClick(m.data, Qt::Key_Tab);
    EXPECT_EQ(utenti.field("DATA_PASSWORD").asDate(), QDate(2026, 3, 5));
    EXPECT_EQ(m.data->text(), "05/03/2026");
    m.digita("");
    EXPECT_TRUE(utenti.field("DATA_PASSWORD").isNull());
    utenti.cancel();
    EXPECT_TRUE(w.dialog.texts().isEmpty()) << w.dialog.texts().join('\n').toStdString();
}
