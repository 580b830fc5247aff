/*
 * Writes a value into a field only when it differs from what the field holds now, comparing in the
 * form given: text, integer, money or date. Each overload compares first and only then calls
 * write, which puts the dataset into edit.
 */
#include "store/ImpostaValore.h"
#include "store/Dataset.h"

namespace store {

namespace {

template <class T> void write(Field& field, const T& value)
{
    Dataset& ds = field.dataset();
    // Only a dataset that is not already editing is put into edit, so a row being inserted keeps
    // its state.
    if (!ds.isEditing())
        ds.edit();
    field.setValue(SqlValue(value));
}

}  // namespace

void ImpostaValore(Field& field, const QString& value)
{
    if (field.asString() == value)
        return;
    // An empty text is written as a null value.
    if (value.isEmpty())
        write(field, SqlValue());
    else
        write(field, value);
}

void ImpostaValore(Field& field, int64_t value)
{
    if (field.asInteger() == value)
        return;
    write(field, value);
}

void ImpostaValore(Field& field, Money value)
{
    if (field.asMoney() == value)
        return;
    write(field, value);
}

void ImpostaValore(Field& field, QDate value)
{
    if (field.asDate() == value)
        return;
    write(field, value);
}

}  // namespace store
