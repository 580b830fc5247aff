#pragma once

#include <QString>
#include <exception>

namespace store {

// The silent abort: ends the current action after its message was shown.
// The application's event dispatch swallows it.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operazione annullata"; }
};
[[noreturn]] void abortSilently();

enum class DialogIcon { None, Information, Warning, Error, Question };
enum class DialogButton { None, Ok, Cancel, Yes, No };
enum class DialogButtons { Ok, OkCancel, YesNo, YesNoCancel };

struct DialogRequest {
    QString text;
    QString title;
    DialogIcon icon = DialogIcon::Information;
    DialogButtons buttons = DialogButtons::Ok;
    DialogButton defaultButton = DialogButton::None;  // None: the first button
};

// Every message box and question of the program goes through this
// interface, so that tests can read what was shown and answer it.
class Dialog {
public:
    virtual ~Dialog() = default;
    virtual DialogButton show(const DialogRequest& request) = 0;
};

// The program-wide dialog; the UI installs the Qt one, tests a scripted one.
Dialog& dialog();
void setDialog(Dialog* d);

// Shorthands.
void showMessage(const QString& text, DialogIcon icon = DialogIcon::Information,
                 const QString& title = {});
// Shows the message and aborts silently.
[[noreturn]] void refuse(const QString& text, DialogIcon icon = DialogIcon::Warning,
                         const QString& title = {});
bool askYesNo(const QString& text, const QString& title = {},
              DialogIcon icon = DialogIcon::Question, DialogButton defaultButton = DialogButton::Yes);
DialogButton askYesNoCancel(const QString& text, const QString& title = {},
                            DialogIcon icon = DialogIcon::Question,
                            DialogButton defaultButton = DialogButton::Yes);
bool askOkCancel(const QString& text, const QString& title = {},
                 DialogIcon icon = DialogIcon::Question, DialogButton defaultButton = DialogButton::Ok);

}  // namespace store
