#pragma once

#include "store/Dialog.h"

#include <QStringList>
#include <deque>
#include <vector>

namespace store {

// A dialog for tests and batch runs: records every request and answers
// from a queue; with the queue empty it answers `fallback` (None: the
// request's default button).
class ScriptedDialog : public Dialog {
public:
    DialogButton show(const DialogRequest& request) override;

    void answer(DialogButton b) { answers_.push_back(b); }
    void answerAlways(DialogButton b) { fallback_ = b; }

    const std::vector<DialogRequest>& shown() const { return shown_; }
    QStringList texts() const;
    bool saw(const QString& text) const { return texts().contains(text); }
    void clear() { shown_.clear(); answers_.clear(); }

private:
    std::vector<DialogRequest> shown_;
    std::deque<DialogButton> answers_;
    DialogButton fallback_ = DialogButton::None;
};

// Installs a scripted dialog for the lifetime of the object.
class ScopedScriptedDialog : public ScriptedDialog {
public:
    ScopedScriptedDialog() : previous_(&dialog()) { setDialog(this); }
    ~ScopedScriptedDialog() override { setDialog(previous_); }

private:
    Dialog* previous_;
};

}  // namespace store
