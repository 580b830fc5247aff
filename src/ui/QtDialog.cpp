/*
 * Shows a store::DialogRequest as a modal QMessageBox parented to the widget given to QtDialog. It
 * translates the store's icon and button enums to Qt's, gives Yes, No and Cancel Italian captions,
 * and maps the pressed button back to a store::DialogButton.
 */
#include "ui/QtDialog.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace ui {

using store::DialogButton;
using store::DialogButtons;
using store::DialogIcon;

namespace {

QMessageBox::Icon iconOf(DialogIcon i)
{
    switch (i) {
    case DialogIcon::Information: return QMessageBox::Information;
    case DialogIcon::Warning: return QMessageBox::Warning;
    case DialogIcon::Error: return QMessageBox::Critical;
    case DialogIcon::Question: return QMessageBox::Question;
    case DialogIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton buttonOf(DialogButton b)
{
    switch (b) {
    case DialogButton::Ok: return QMessageBox::Ok;
    case DialogButton::Cancel: return QMessageBox::Cancel;
    case DialogButton::Yes: return QMessageBox::Yes;
    case DialogButton::No: return QMessageBox::No;
    case DialogButton::None: break;
    }
    return QMessageBox::NoButton;
}

// Any button-set value not listed falls back to a lone Ok.
QMessageBox::StandardButtons buttonsOf(DialogButtons b)
{
    switch (b) {
    case DialogButtons::Ok: return QMessageBox::Ok;
    case DialogButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case DialogButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case DialogButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

}  // namespace

DialogButton QtDialog::show(const store::DialogRequest& r)
{
    QMessageBox box(iconOf(r.icon), r.title, r.text, buttonsOf(r.buttons), parent_);
    // With None the box keeps whatever default button QMessageBox picks itself.
    if (r.defaultButton != DialogButton::None)
        box.setDefaultButton(buttonOf(r.defaultButton));
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
        {QMessageBox::Yes, "&Sì"}, {QMessageBox::No, "&No"}, {QMessageBox::Cancel, "&Annulla"}};
    // box.button returns null for buttons not in the set, so only the buttons present get a
    // caption; the ampersand makes the following letter the Alt shortcut.
    for (const auto& [button, caption] : captions)
        if (QAbstractButton* b = box.button(button))
            b->setText(QString::fromUtf8(caption));
    // Anything other than Ok, Yes or No, Cancel included, comes back as Cancel.
    switch (box.exec()) {
    case QMessageBox::Ok: return DialogButton::Ok;
    case QMessageBox::Yes: return DialogButton::Yes;
    case QMessageBox::No: return DialogButton::No;
    default: return DialogButton::Cancel;
    }
}

}  // namespace ui
