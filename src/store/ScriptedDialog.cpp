/*
 * Answers each request from the queued buttons first, then the `answerAlways` fallback, then the
 * request's default button, and last Ok for Ok or OkCancel button sets and Yes for any other set.
 * Every request is kept, so `texts()` lists them in the order shown.
 */
#include "store/ScriptedDialog.h"

namespace store {

DialogButton ScriptedDialog::show(const DialogRequest& request)
{
    shown_.push_back(request);
    if (!answers_.empty()) {
        DialogButton b = answers_.front();
        answers_.pop_front();
        return b;
    }
    if (fallback_ != DialogButton::None)
        return fallback_;
    if (request.defaultButton != DialogButton::None)
        return request.defaultButton;
    return request.buttons == DialogButtons::Ok || request.buttons == DialogButtons::OkCancel
               ? DialogButton::Ok
               : DialogButton::Yes;
}

QStringList ScriptedDialog::texts() const
{
    QStringList out;
    for (const auto& r : shown_)
        out << r.text;
    return out;
}

}  // namespace store
