#pragma once

#include <QWidget>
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

class TfrmMain;

// The operators window (a task window): operators, their passwords and the
// companies assigned to each. It refuses to close while an operator is
// being edited.
class TfrmOperatori : public QWidget {
    Q_OBJECT
public:
    explicit TfrmOperatori(store::TdmGenerale& dm, QWidget* parent = nullptr);
    ~TfrmOperatori() override;
    shell::Operatori& logica() const { return *logic_; }

protected:
    void closeEvent(QCloseEvent* event) override;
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

// The "&Operatori" command: the operators window inside the main window,
// for ADMIN only.
void apriOperatori(TfrmMain& main);

}  // namespace ui
