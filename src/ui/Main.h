#pragma once

#include <QMainWindow>

class QMdiArea;

namespace ui {

// The main window: menu, toolbar and the area of the task windows.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    QMdiArea* mdiArea() const { return mdi_; }
    // The menus work only once the general database is open.
    void abilitaMenu(bool enabled);

private:
    QMdiArea* mdi_;
};

}  // namespace ui
