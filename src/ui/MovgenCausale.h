#pragma once

#include <QStyledItemDelegate>
#include <map>

namespace ui {

// A column of the entries list that shows, for the row's causale code, the
// description or the type of that causale in the company's causali. The
// causali live in another database than the entries, so they are read from
// the company module, not joined.
class DelegatoCausale : public QStyledItemDelegate {
public:
    enum class Dato { Descrizione, Tipo };
    DelegatoCausale(Dato dato, int colonnaCodice, QObject* parent);
    // Reads the causali again.
    void ricarica();
    // The text of the row of `index`.
    QString testo(const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    Dato dato_;
    int colonnaCodice_;
    std::map<QString, QString> valori_;  // code -> description or type
};

}  // namespace ui
