#pragma once

#include <QDialog>

class QLineEdit;

namespace store {
class TdmGenerale;
}

namespace ui {

// Change of the logged operator's password. The window closes after
// "Cambia" whatever the outcome; "Annulla" says that nothing changed.
class TfrmPassword : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPassword(store::TdmGenerale& dm, QWidget* parent = nullptr);
    void reject() override;

private:
    void cambia();
    void pulisci();

    store::TdmGenerale& dm_;
    QLineEdit* vecchia_;
    QLineEdit* nuova_;
    QLineEdit* conferma_;
};

// The first start of an installation: the ADMIN password, typed twice,
// before anyone logs in. Cancelling it ends the program.
class TfrmPasswordAdmin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPasswordAdmin(store::TdmGenerale& dm, QWidget* parent = nullptr);

private:
    void conferma();

    store::TdmGenerale& dm_;
    QLineEdit* nuova_;
    QLineEdit* conferma_;
};

}  // namespace ui
