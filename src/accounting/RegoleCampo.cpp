/*
 * Two field rules: one rewrites a value in upper case, writing only when it differs; the other
 * refuses a whole number below 0 or above 100.
 */
#include "accounting/RegoleCampo.h"

#include "store/Dialog.h"
#include "store/Field.h"

namespace accounting {

void maiuscolo(store::Field& campo)
{
    const QString v = campo.asString();
    if (v != v.toUpper())
        campo.setValue(v.toUpper());
}

void percentuale(store::Field& campo)
{
    if (!campo.isNull() && (campo.asInteger() < 0 || campo.asInteger() > 100))
        store::refuse(QStringLiteral("ATTENZIONE! La percentuale deve essere compresa tra 0 e 100!"));
}

}  // namespace accounting
