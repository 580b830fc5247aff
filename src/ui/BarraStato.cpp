/*
 * Builds three labels in the main window's status bar and turns a double-click on them into a
 * request for a procedure by name. The constructor creates the labels, gives the first two fixed
 * widths and lets the third stretch. It then installs this object as event filter on each label
 * and on the bar. eventFilter maps the click into bar coordinates and asks GetPanel which panel
 * lies there. The three mostra* methods only set label text.
 */
#include "ui/BarraStato.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QStatusBar>

namespace ui {

BarraStato::BarraStato(QStatusBar* barra, std::function<void(const QString&)> doppioClic, QObject* parent)
    : QObject(parent), barra_(barra), doppioClic_(std::move(doppioClic))
{
    const char* const nomi[] = {"pannelloAzienda", "pannelloOperatore", "pannelloDataLavoro"};
    for (int i = 0; i < 3; ++i) {
        auto* p = new QLabel(barra_);
        p->setObjectName(QLatin1String(nomi[i]));
        p->setAlignment(Qt::AlignCenter);
        pannelli_[i] = p;
    }
    pannelli_[0]->setFixedWidth(400);
    pannelli_[1]->setFixedWidth(230);
    pannelli_[2]->setMinimumWidth(50);
    barra_->addWidget(pannelli_[0]);
    barra_->addWidget(pannelli_[1]);
    // Stretch factor 1 gives the date panel all the width left over, up to the bar's right edge.
    barra_->addWidget(pannelli_[2], 1);
    for (QLabel* p : pannelli_)
        p->installEventFilter(this);
    // The bar itself is filtered too, so a double-click on bare bar area still reaches GetPanel.
    barra_->installEventFilter(this);
}

int BarraStato::GetPanel(int x) const
{
    for (int i = 0; i < 3; ++i)
        if (x <= pannelli_[i]->geometry().right())
            return i;
    // A position past every panel's right edge, such as the bar's far end, counts as the date
    // panel.
    return 2;
}

void BarraStato::mostraAzienda(const QString& ragione) { pannelli_[0]->setText(QStringLiteral("Azienda: ") + ragione); }

void BarraStato::mostraOperatore(const QString& utente)
{
    // An empty user name clears the panel instead of showing the bare prefix.
    pannelli_[1]->setText(utente.isEmpty() ? QString() : QStringLiteral("Operatore: ") + utente);
}

void BarraStato::mostraDataLavoro(QDate data)
{
    pannelli_[2]->setText(QStringLiteral("Data di lavoro: ")
                          + QLocale(QLocale::Italian).toString(data, QStringLiteral("dddd, dd MMMM yyyy")));
}

bool BarraStato::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonDblClick)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return false;
    // Each label's geometry is in the bar's coordinates, so the click is mapped there before
    // comparing.
    const QPoint pos = w->mapTo(barra_, static_cast<QMouseEvent*>(event)->position().toPoint());
    switch (GetPanel(pos.x())) {
    case 0: doppioClic_(QStringLiteral("SceltaAzienda")); break;
    case 2: doppioClic_(QStringLiteral("CambioDataLavoro")); break;
    default: break;
    }
    // Every double-click is consumed, including one on the operator panel, which requests nothing.
    return true;
}

}  // namespace ui
