#pragma once

// What the widget tests do as the operator: commands of the main window by
// their caption, and answers to the modal windows a command opens.

#include "shell/CommandTable.h"
#include "store/Dataset.h"
#include "support/OpenCompany.h"
#include "ui/Griglie.h"
#include "ui/Main.h"

#include <QAction>
#include <QLineEdit>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace testui {

// The menu item of the command with this caption (the first one in menu
// order).
inline QAction* comando(ui::TfrmMain& main, const char* caption)
{
    for (const shell::VoceComando& v : shell::tabellaComandi())
        if (v.caption == QString::fromUtf8(caption))
            return main.azioneComando(v.nome);
    ADD_FAILURE() << "no command " << caption;
    return nullptr;
}

// Runs `azione` on the modal window named `nome` as soon as it shows; the
// action must close it.
inline void alModale(const QString& nome, std::function<void(QWidget*)> azione)
{
    auto* t = new QTimer(qApp);
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, nome, azione] {
        QWidget* modale = QApplication::activeModalWidget();
        if (!modale || modale->objectName() != nome)
            return;
        t->stop();
        t->deleteLater();
        // window shortcuts (F6, Esc) reach only the active window, and a
        // loaded machine may not have activated it yet
        QApplication::setActiveWindow(modale);
        QTest::qWaitForWindowActive(modale, 2000);
        QPointer<QWidget> guardato(modale);
        azione(modale);
        // a failed check must not leave the dialog waiting for ever
        if (guardato && guardato->isVisible() && ::testing::Test::HasFailure())
            guardato->close();
    });
    t->start();
}

// Types `testo` into the line edit named `name` of `in` (replacing what it
// holds) and confirms it with Enter.
inline void digitaCampo(QWidget* in, const char* name, const QString& testo)
{
    auto* e = in->findChild<QLineEdit*>(QLatin1String(name));
    ASSERT_NE(e, nullptr) << name;
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, testo);
    QTest::keyClick(e, Qt::Key_Return);
}

// Types `testo` into the cell of `campo` in the grid's current row.
inline void digitaCella(ui::GrigliaDataset* g, const char* campo, const QString& testo)
{
    const QModelIndex i = g->model()->index(g->dataset().recNo(), g->colonna(QLatin1String(campo)));
    g->setCurrentIndex(i);
    g->edit(i);
    // the cell's editor: the focused widget, or the spin box holding it
    QWidget* e = QApplication::focusWidget();
    ASSERT_NE(e, nullptr) << campo;
    while (e->parentWidget() && e->parentWidget() != g->viewport())
        e = e->parentWidget();
    if (auto* riga = qobject_cast<QLineEdit*>(e))
        riga->selectAll();
    else
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, testo);
    QTest::keyClick(e, Qt::Key_Return);
}

// A company "ACME" with its databases open, ADMIN logged in, and the main
// window after the login.
class FinestraPrincipale : public ::testing::Test {
protected:
    FinestraPrincipale()
    {
        store::WorkingContext& c = store::contesto();
        c.UtenteCorrente = QStringLiteral("ADMIN");
        c.CartellaOutput = w.folder() + QStringLiteral("Output/");
        c.CartellaModelli = w.folder() + QStringLiteral("Modelli/");
        main = std::make_unique<ui::TfrmMain>();
        main->sbloccaMenu(true);
        main->show();
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    ~FinestraPrincipale() override { main.reset(); }

    void esegui(const char* caption)
    {
        QAction* a = comando(*main, caption);
        ASSERT_NE(a, nullptr) << caption;
        ASSERT_TRUE(a->isEnabled()) << caption;
        a->trigger();
    }
    QAction* barra(const char* name) { return main->findChild<QAction*>(QLatin1String(name)); }
    QString attiva() const { return main->finestraAttiva() ? main->finestraAttiva()->objectName() : QString(); }

    testsupport::OpenCompany w;
    std::unique_ptr<ui::TfrmMain> main;
};

}  // namespace testui
