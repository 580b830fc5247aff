#pragma once

#include <QDialog>

class QLineEdit;

namespace store {
class TdmGenerale;
}

namespace ui {

// The login: operator name (upper case) and password. Enter in the name
// goes to the password, Enter in the password confirms. A refused login
// keeps the window open.
class TfrmLogin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLogin(store::TdmGenerale& dm, QWidget* parent = nullptr);
    // The name is given and cannot be changed; the password gets the focus.
    void fissaUtente(const QString& name);

private:
    void conferma();

    store::TdmGenerale& dm_;
    QLineEdit* utente_;
    QLineEdit* password_;
};

}  // namespace ui
