#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace accounting {
class PrimaNota;
}

namespace ui {

class LegameDati;

// The VAT boxes of the entry window: the C row's account and amounts, and
// the reverse-charge group (companion register and protocol, the D row's
// account, amount and additional description), shown only while the
// companion head has a protocol.
class RiquadroIvaMovgen : public QWidget {
    Q_OBJECT
public:
    RiquadroIvaMovgen(accounting::PrimaNota& primaNota, QWidget* parent);
    // Every box from the current entry's rows.
    void aggiorna();
    QGroupBox* reverseCharge() const { return reverseCharge_; }

private:
    accounting::PrimaNota& primaNota_;
    LegameDati* rigaD_;
    QLineEdit *contoIva_, *importoIva_, *indetraibile_;
    QLabel* descContoIva_;
    QGroupBox* reverseCharge_;
    QLineEdit *registroRC_, *protocolloRC_, *contoRC_, *importoRC_;
    QLabel* descContoRC_;
};

}  // namespace ui
