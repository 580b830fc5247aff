#pragma once

namespace store {
class Field;
}

namespace accounting {

// Field rules the accounting and VAT tables share, bound to onValidate.
// A code typed by an operator is kept in upper case.
void maiuscolo(store::Field& campo);
// A whole percentage: 0 to 100, or empty.
void percentuale(store::Field& campo);

}  // namespace accounting
