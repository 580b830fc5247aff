#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace ui {

class TfrmMDIChild;

// The keys of the active task window come before its controls: every key
// pressed inside it (within the main window `main`) goes first to its
// tasto(), and is consumed when used.
class TastiFinestre : public QObject {
    Q_OBJECT
public:
    TastiFinestre(QWidget* main, std::function<TfrmMDIChild*()> attiva);
    ~TastiFinestre() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* main_;
    std::function<TfrmMDIChild*()> attiva_;
};

}  // namespace ui
