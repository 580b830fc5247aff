#include "ui/Main.h"

#include <QMenuBar>
#include <QMdiArea>
#include <QStatusBar>

namespace ui {

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this))
{
    setWindowTitle(QStringLiteral("Brivanta - Versione 1.9.0"));
    setCentralWidget(mdi_);
    statusBar();
    resize(1024, 700);
}

}  // namespace ui

namespace ui {

void TfrmMain::abilitaMenu(bool enabled)
{
    for (QAction* a : menuBar()->actions())
        a->setEnabled(enabled);
}

}  // namespace ui
