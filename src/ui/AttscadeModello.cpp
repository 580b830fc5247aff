/*
 * Turns each row of a schedule dataset into grid cells. colonneDi builds the column list from the
 * schedule type, and the constructor reads the descriptions and stores the dataset column index of
 * each grid column. testo formats one cell by its column's Tipo, and the view only asks for the
 * cells it shows. The indices are read again inside a model reset whenever the dataset emits
 * rowsReset. data answers only the display and alignment roles, and headerData only horizontal
 * display titles.
 */
#include "ui/AttscadeModello.h"

#include "schedules/NomiParti.h"
#include "schedules/TipoScadenze.h"
#include "store/Dataset.h"

namespace ui {

namespace {

using Tipo = AttscadeModello::Tipo;

// The state, amount-to-pay and payment-date titles come from the type. "Stato effetto" is added
// only when conFattura is set, so "Emissione" is grid column 16 in that case and 15 otherwise.
std::vector<AttscadeModello::Colonna> colonneDi(const schedules::TipoScadenze& t)
{
    // Several grid columns share one dataset column: "Codice" and "Ragione sociale" both read
    // CODICE, "S" and the state text both read STATUS, and "Importo" and the to-pay column both
    // read IMP_SCAD.
    std::vector<AttscadeModello::Colonna> c = {
        {QStringLiteral("Codice"), QStringLiteral("CODICE"), Tipo::Testo},
        {QStringLiteral("Ragione sociale"), QStringLiteral("CODICE"), Tipo::Nome},
        {QStringLiteral("Numero"), QStringLiteral("NUM_FATT"), Tipo::Testo},
        {QStringLiteral("Data"), QStringLiteral("DATA_FATT"), Tipo::Data},
        {QStringLiteral("Totale"), QStringLiteral("IMP_FATT"), Tipo::Importo},
        {QStringLiteral("S"), QStringLiteral("STATUS"), Tipo::Numero},
        {t.statoLista, QStringLiteral("STATUS"), Tipo::Stato},
        {QStringLiteral("Importo"), QStringLiteral("IMP_SCAD"), Tipo::Importo},
        {QStringLiteral("Scadenza"), QStringLiteral("DATA_SCAD"), Tipo::Data},
        {QStringLiteral("Acconto"), QStringLiteral("ACCONTI"), Tipo::Importo},
        {t.daPagareLista, QStringLiteral("IMP_SCAD"), Tipo::DaPagare},
        {t.dataPagLista, QStringLiteral("DATA_PAG"), Tipo::Data},
        {QStringLiteral("Rata"), QStringLiteral("RATA"), Tipo::Numero},
        {QStringLiteral("Rate"), QStringLiteral("RATE"), Tipo::Numero},
        {QStringLiteral("Effetto"), QStringLiteral("TIPO_EFF"), Tipo::TipoEffetto},
    };
    if (t.conFattura)
        c.push_back({QStringLiteral("Stato effetto"), QStringLiteral("STATO_EFF"), Tipo::StatoEffetto});
    c.push_back({QStringLiteral("Emissione"), QStringLiteral("DATA_EMISS"), Tipo::Data});
    return c;
}

}  // namespace

AttscadeModello::AttscadeModello(store::Dataset& righe, const schedules::TipoScadenze& tipo,
                                 schedules::NomiParti& nomi, QObject* parent)
    : QAbstractTableModel(parent), righe_(righe), nomi_(nomi), colonne_(colonneDi(tipo))
{
    // The descriptions are read once here; a dataset reset does not read them again.
    descrizioni_.leggi();
    // Recomputing the indices between beginResetModel and endResetModel stops views from reading
    // cells with indices from the previous query.
    auto reset = [this] {
        beginResetModel();
        indici();
        endResetModel();
    };
    connect(&righe_, &store::Dataset::rowsReset, this, reset);
    // When the dataset is still closed, indici_ stays empty until the dataset emits rowsReset.
    if (righe_.isOpen())
        indici();
}

void AttscadeModello::indici()
{
    // Cleared first because every reset calls this. One index is pushed per column, so indici_
    // runs parallel to colonne_.
    indici_.clear();
    for (const Colonna& c : colonne_)
        indici_.push_back(righe_.field(c.campo).index());
    // Kept apart because only the DaPagare column reads ACCONTI, and it subtracts it from
    // IMP_SCAD.
    acconti_ = righe_.field(QStringLiteral("ACCONTI")).index();
}

int AttscadeModello::rowCount(const QModelIndex& parent) const
{
    // A flat table: child indices get no rows, and a closed dataset shows zero rows.
    return parent.isValid() || !righe_.isOpen() ? 0 : righe_.recordCount();
}

int AttscadeModello::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(colonne_.size()); }

QString AttscadeModello::testo(int riga, int colonna) const
{
    const store::SqlValue v = righe_.valueAt(riga, indici_[size_t(colonna)]);
    switch (colonne_[size_t(colonna)].tipo) {
    case Tipo::Testo:
        return v.toString();
    case Tipo::Numero:
        // Null numbers, amounts and dates show as blank rather than 0.
        return v.isNull() ? QString() : QString::number(v.toInt());
    case Tipo::Importo:
        return v.isNull() ? QString() : v.toMoney().toItalian(2);
    case Tipo::Data:
        return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case Tipo::Nome:
        return nomi_.ragione(v.toString());
    case Tipo::Stato:
        return AttscadeDescrizioni::di(descrizioni_.stati, v.toInt());
    case Tipo::StatoEffetto:
        return AttscadeDescrizioni::di(descrizioni_.statiEffetto, v.toInt());
    case Tipo::TipoEffetto:
        return AttscadeDescrizioni::di(descrizioni_.tipiEffetto, v.toInt());
    case Tipo::DaPagare:
        // For example, IMP_SCAD 100,00 with ACCONTI 30,00 shows 70,00. Unlike Importo, this case
        // has no blank for null.
        return (v.toMoney() - righe_.valueAt(riga, acconti_).toMoney()).toItalian(2);
    }
    return {};
}

QVariant AttscadeModello::data(const QModelIndex& index, int role) const
{
    // Checked against the current count, because the dataset can shrink before the view asks
    // again.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return testo(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const Tipo t = colonne_[size_t(index.column())].tipo;
        // Counts and amounts are right-aligned; text, names, descriptions and dates are
        // left-aligned.
        const bool numero = t == Tipo::Numero || t == Tipo::Importo || t == Tipo::DaPagare;
        return QVariant::fromValue(Qt::AlignVCenter | (numero ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant AttscadeModello::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    return colonne_[size_t(section)].titolo;
}

}  // namespace ui
