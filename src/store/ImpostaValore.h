#pragma once

#include "store/Money.h"

#include <QDate>
#include <QString>

namespace store {

class Field;

// Writes a value only when the field does not already hold it (compared in
// the form given). Only then is the row put into edit, so recomputations
// never mark an unchanged row as modified.
void ImpostaValore(Field& field, const QString& value);
void ImpostaValore(Field& field, int64_t value);
inline void ImpostaValore(Field& field, int value) { ImpostaValore(field, int64_t(value)); }
void ImpostaValore(Field& field, Money value);
void ImpostaValore(Field& field, QDate value);

}  // namespace store
