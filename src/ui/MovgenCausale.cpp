/*
 * Fills a map from causale code to text, read from the company's causali dataset. It then paints
 * in a grid column the text found for the code in another column of the same row. A code not in
 * the map paints an empty cell.
 */
#include "ui/MovgenCausale.h"

#include "accounting/Contabilita.h"
#include "store/Dataset.h"
#include "store/Field.h"

namespace ui {

DelegatoCausale::DelegatoCausale(Dato dato, int colonnaCodice, QObject* parent)
    : QStyledItemDelegate(parent), dato_(dato), colonnaCodice_(colonnaCodice)
{
    ricarica();
}

void DelegatoCausale::ricarica()
{
    // Cleared first, so with no company module the column shows nothing rather than stale text.
    valori_.clear();
    accounting::Contabilita* c = accounting::contabilita();
    if (!c)
        return;
    store::Dataset& q = c->qCausali();
    const int codice = q.field(QStringLiteral("CODICE")).index();
    const int valore = q.field(dato_ == Dato::Tipo ? QStringLiteral("TIPO") : QStringLiteral("DESC")).index();
    for (int r = 0; r < q.recordCount(); ++r)
        valori_[q.valueAt(r, codice).toString()] = q.valueAt(r, valore).toString();
}

QString DelegatoCausale::testo(const QModelIndex& index) const
{
    // The lookup is by exact code string; a missing code returns an empty QString.
    const auto v = valori_.find(index.siblingAtColumn(colonnaCodice_).data().toString());
    return v == valori_.end() ? QString() : v->second;
}

void DelegatoCausale::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = testo(index);
}

}  // namespace ui
