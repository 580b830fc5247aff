#pragma once

#include "ui/Main.h"

#include <QWidget>

namespace store {
class TdmGenerale;
}

namespace ui {

class GrigliaDataset;

// The value-list window: the lists, and the entries of the selected list.
// The record commands act on the grid that last had the focus.
class TfrmDomini : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDomini(store::TdmGenerale& dm, QWidget* parent = nullptr);
    // Makes a list the current one ("VETTORE" for "&Vettori").
    void mostraDominio(const QString& dominio);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    store::TdmGenerale& dm_;
    GrigliaDataset* tipi_;
    GrigliaDataset* valori_;
    GrigliaDataset* attiva_;
};

// "&Preferenze" (every list) and "&Vettori" (dominio "VETTORE").
void apriDomini(TfrmMain& main, const QString& dominio = {});

}  // namespace ui
