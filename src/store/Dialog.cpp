/*
 * Sends every message and question through one installable Dialog, and falls back to a built-in
 * one that answers without showing anything. Each shorthand builds a DialogRequest, fills an empty
 * title with the application name and passes the request to chiedi. chiedi first offers it to
 * MessaggiRinviati::trattieni, and a request held there is answered Ok without reaching the
 * dialog. refuse shows its message and then throws Abort.
 */
#include "store/Dialog.h"
#include "store/MessaggiRinviati.h"

#include <QCoreApplication>

namespace store {

namespace {

// Used when no dialog was installed (batch use): shows nothing, takes the
// default answer.
class DefaultAnswerDialog : public Dialog {
public:
    DialogButton show(const DialogRequest& r) override
    {
        // With no default button, requests with Ok buttons answer Ok and yes/no requests answer
        // Yes.
        if (r.defaultButton != DialogButton::None)
            return r.defaultButton;
        switch (r.buttons) {
        case DialogButtons::Ok:
        case DialogButtons::OkCancel:
            return DialogButton::Ok;
        default:
            return DialogButton::Yes;
        }
    }
};

DefaultAnswerDialog g_default;
Dialog* g_dialog = &g_default;

QString titleOr(const QString& title)
{
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

}  // namespace

void abortSilently() { throw Abort(); }

Dialog& dialog() { return *g_dialog; }
// Passing null restores the built-in fallback, so dialog() always has an object to return.
void setDialog(Dialog* d) { g_dialog = d ? d : &g_default; }

namespace {

DialogButton chiedi(const DialogRequest& r)
{
    // A held request answers Ok even to a yes/no question, so askYesNo then returns false, because
    // Ok is not Yes.
    if (MessaggiRinviati::trattieni(r))
        return DialogButton::Ok;
    return dialog().show(r);
}

}  // namespace

void showMessage(const QString& text, DialogIcon icon, const QString& title)
{
    chiedi({text, titleOr(title), icon, DialogButtons::Ok, DialogButton::Ok});
}

void refuse(const QString& text, DialogIcon icon, const QString& title)
{
    showMessage(text, icon, title);
    abortSilently();
}

bool askYesNo(const QString& text, const QString& title, DialogIcon icon, DialogButton def)
{
    return chiedi({text, titleOr(title), icon, DialogButtons::YesNo, def}) == DialogButton::Yes;
}

DialogButton askYesNoCancel(const QString& text, const QString& title, DialogIcon icon, DialogButton def)
{
    return chiedi({text, titleOr(title), icon, DialogButtons::YesNoCancel, def});
}

bool askOkCancel(const QString& text, const QString& title, DialogIcon icon, DialogButton def)
{
    return chiedi({text, titleOr(title), icon, DialogButtons::OkCancel, def}) == DialogButton::Ok;
}

}  // namespace store
