#pragma once

#include <QLineEdit>
#include <QValidator>

namespace ui {

// Turns whatever is typed into upper case (operator names).
class MaiuscoleValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// A field whose text is never shown.
inline QLineEdit* campoPassword(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setEchoMode(QLineEdit::Password);
    return e;
}

}  // namespace ui
