#pragma once

class QLineEdit;

namespace ui {

// Amounts and prices are typed with the decimal comma: a "." typed (or
// pasted) into the editor becomes one, the caret staying where it was.
void virgolaDecimale(QLineEdit* editor);

}  // namespace ui
