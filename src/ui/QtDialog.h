#pragma once

#include "store/Dialog.h"

class QWidget;

namespace ui {

// Message boxes and questions shown with QMessageBox.
class QtDialog : public store::Dialog {
public:
    explicit QtDialog(QWidget* parent = nullptr) : parent_(parent) {}
    store::DialogButton show(const store::DialogRequest& request) override;
    void setParent(QWidget* parent) { parent_ = parent; }

private:
    QWidget* parent_;
};

}  // namespace ui
