#pragma once

#include "ui/MDIChild.h"

#include <memory>

class QLineEdit;
class QTableView;

namespace shell {
class Operatori;
}
namespace store {
class DatasetTableModel;
class TdmGenerale;
}  // namespace store

namespace ui {

// The operators window (a task window): operators, their passwords and the
// companies assigned to each. The toolbar acts on the operators; the window
// refuses to close while an operator is being edited.
class TfrmOperatori : public TfrmMDIChild {
    Q_OBJECT
public:
    explicit TfrmOperatori(store::TdmGenerale& dm, QWidget* parent = nullptr);
    ~TfrmOperatori() override;
    shell::Operatori& logica() const { return *logic_; }

    ComandiRecord comandiRecord() override;
    void vaiA(int riga) override;
    bool puoChiudere() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostraOperatore();
    void mostraStato();
    void password();

    std::unique_ptr<shell::Operatori> logic_;
    store::DatasetTableModel* utentiModel_;
    store::DatasetTableModel* aziendeModel_;
    store::DatasetTableModel* accessiModel_;
    QTableView* utenti_;
    QTableView* aziende_;
    QTableView* accessi_;
    QLineEdit* nome_;
    QLineEdit* password_;
    QLineEdit* ripeti_;
    bool sincronizzando_ = false;
};

}  // namespace ui
