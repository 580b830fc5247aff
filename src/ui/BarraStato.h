#pragma once

#include <QDate>
#include <QObject>
#include <functional>

class QLabel;
class QStatusBar;

namespace ui {

// The status bar of the main window: panel 0 the company (double-click:
// company choice), panel 1 the logged operator, panel 2 the working date
// (double-click: working-date dialog), reaching to the right edge.
class BarraStato : public QObject {
    Q_OBJECT
public:
    // A double-click on a panel asks `procedura` for the procedure of the
    // command table it stands for.
    BarraStato(QStatusBar* barra, std::function<void(const QString& procedura)> doppioClic, QObject* parent);

    QLabel* pannello(int indice) const { return pannelli_[indice]; }
    // The panel under horizontal position `x` of the status bar: the first
    // whose right edge reaches x, else the last.
    int GetPanel(int x) const;

    void mostraAzienda(const QString& ragione);
    void mostraOperatore(const QString& utente);
    void mostraDataLavoro(QDate data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStatusBar* barra_;
    QLabel* pannelli_[3] = {};
    std::function<void(const QString&)> doppioClic_;
};

}  // namespace ui
