/*
 * Shows the article dataset as a read-only table with a fixed set of columns, mixing dataset
 * fields, per-row computed figures and looked-up descriptions. ricalcola maps each column to its
 * dataset field index, or -1 when there is none. It also recomputes sales::calcolaArticolo for
 * every row and reloads the sector and VAT description maps. It runs at construction and, inside a
 * model reset, on every reset, insert or removal of dataset rows, while a single changed row
 * recomputes only its own figures. testo turns one cell into text, and data and headerData hand it
 * to the view with alignment and a two-line header.
 */
#include "ui/ModelloMagazzino.h"

#include "store/Dataset.h"
#include "store/Statement.h"
#include "store/TdmAzienda.h"

namespace ui {

namespace {

// Runs a two-column query on the company's main connection and maps column 0 to column 1 as text;
// a repeated code keeps the last row's text. With no company or no connection the map is empty, so
// descriptions show blank.
QHash<QString, QString> descrizioni(const char* sql)
{
    QHash<QString, QString> d;
    store::TdmAzienda* az = store::dmAzienda();
    if (!az || !az->isConnected())
        return d;
    store::Statement q(az->principale(), QLatin1String(sql));
    while (q.fetch())
        d.insert(q.value(0).toString(), q.value(1).toString());
    return d;
}

}  // namespace

const std::vector<ModelloMagazzino::Colonna>& ModelloMagazzino::colonne()
{
    // Built once; its order is the grid's column order, and indici_, testo and headerData all
    // index it by position. Columns of the same band sit next to each other.
    static const std::vector<Colonna> c = {
        {"Articolo", "Codice", "ART_COD", -1},
        {"Articolo", "Descrizione", "DESC", -1},
        {"Articolo", "Barcode", "BARCODE", -1},
        {"Dati", "Sett.", "SETT_MERCE", -1},
        {"Dati", "", "SETT_MERCE_DESC", -1},
        {"Dati", "UM", "UNITA_MIS", -1},
        {"Dati", "Iva", "COD_IVA", -1},
        {"Dati", "", "COD_IVA_DESC", -1},
        {"Prezzi e disponibilità", "Listino 1", "PRE1", 3},
        {"Prezzi e disponibilità", "%", "RIC1", 2},
        {"Prezzi e disponibilità", "Listino 2", "PRE2", 3},
        {"Prezzi e disponibilità", "%", "RIC2", 2},
        {"Prezzi e disponibilità", "Listino 3", "PRE3", 3},
        {"Prezzi e disponibilità", "%", "RIC3", 2},
        {"Prezzi e disponibilità", "Listino 4", "PRE4", 3},
        {"Prezzi e disponibilità", "%", "RIC4", 2},
        {"Prezzi e disponibilità", "Provv.", "PROVV", 2},
        {"Prezzi e disponibilità", "Scorta min.", "SCORT_MIN", 2},
        {"Prezzi e disponibilità", "Giacenza", "GIAC", 2},
        {"Prezzi e disponibilità", "Codice fornitore", "COD_ART_F", -1},
        {"Prezzi e disponibilità", "Fornitore", "COD_FOR1", -1},
        {"Prezzi e disponibilità", "Ragione sociale", "COD_FOR1_DESC", -1},
        {"Progressivi", "Qta carico", "P_CAR_QTA", 2},
        {"Progressivi", "Qta scaric", "P_SCAR_QTA", 2},
        {"Progressivi", "Val. carico", "P_CAR_VAL", 2},
        {"Progressivi", "Val. scaric", "P_SCAR_VAL", 2},
        {"Media", "Prez. carico", "PR_MED_CAR", 3},
        {"Media", "Prez. scaric", "PR_MED_SCAR", 3},
        {"Media", "% ricar.", "PERC_MED_RIC", 2},
        {"Ultimo acquisto", "Qta", "QTA_ULT_AC", 2},
        {"Ultimo acquisto", "Prezzo", "ULT_PRE_AC", 3},
        {"Ultimo acquisto", "Data", "ULT_DAT_AC", -1},
        {"Date", "Ult. vend.", "ULDATAVEND", -1},
        {"Date", "Inserim.", "DATA_INS", -1},
        {"Date", "Modifica", "DATA_MOD", -1},
    };
    return c;
}

ModelloMagazzino::ModelloMagazzino(store::Dataset& articoli, QObject* parent)
    : QAbstractTableModel(parent), articoli_(articoli)
{
    // Any change to the set of rows rebuilds everything inside a model reset, because calcoli_ and
    // the view are both indexed by row position.
    auto rileggi = [this] {
        beginResetModel();
        ricalcola();
        endResetModel();
    };
    connect(&articoli_, &store::Dataset::rowsReset, this, rileggi);
    connect(&articoli_, &store::Dataset::rowInserted, this, rileggi);
    connect(&articoli_, &store::Dataset::rowRemoved, this, rileggi);
    // Recomputes only the changed row's figures; a row outside calcoli_ is skipped, but the view
    // is still told that row changed.
    connect(&articoli_, &store::Dataset::rowChanged, this, [this](int riga) {
        if (riga >= 0 && size_t(riga) < calcoli_.size())
            calcoli_[size_t(riga)] = sales::calcolaArticolo(sales::ColonneArticolo(articoli_).dati(riga));
        emit dataChanged(index(riga, 0), index(riga, columnCount() - 1));
    });
    // First build; no view can be attached yet, so no reset is signalled.
    ricalcola();
}

void ModelloMagazzino::ricalcola()
{
    indici_.clear();
    for (const Colonna& c : colonne()) {
        // A closed dataset maps every column to -1; a column with no matching field is served from
        // the computed figures or the descriptions.
        const store::Field* f = articoli_.isOpen() ? articoli_.findField(QLatin1String(c.campo)) : nullptr;
        indici_.push_back(f && f->index() >= 0 ? f->index() : -1);
    }
    calcoli_.clear();
    // With the dataset closed, calcoli_ stays empty and the description maps keep their previous
    // contents, so data returns nothing for any row.
    if (!articoli_.isOpen())
        return;
    const sales::ColonneArticolo colonne(articoli_);
    calcoli_.reserve(size_t(articoli_.recordCount()));
    for (int r = 0; r < articoli_.recordCount(); ++r)
        calcoli_.push_back(sales::calcolaArticolo(colonne.dati(r)));
    // Descriptions are reread only at a full rebuild, so a changed sector or VAT text shows after
    // the next reset, not after a single row change.
    settori_ = descrizioni("SELECT CODICE, \"DESC\" FROM SETTORI");
    iva_ = descrizioni("SELECT COD_IVA, \"DESC\" FROM TABIVA");
}

int ModelloMagazzino::rowCount(const QModelIndex& parent) const
{
    // Child indexes have no rows, which keeps the model flat.
    return parent.isValid() || !articoli_.isOpen() ? 0 : articoli_.recordCount();
}

int ModelloMagazzino::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(colonne().size());
}

QString ModelloMagazzino::testo(int riga, int colonna) const
{
    // A column with a dataset field shows that field's value; any other column is resolved by its
    // campo name below.
    const Colonna& c = colonne()[size_t(colonna)];
    const QLatin1String campo(c.campo);
    const int indice = indici_[size_t(colonna)];
    if (indice >= 0) {
        const store::SqlValue v = articoli_.valueAt(riga, indice);
        if (v.isNull())
            return {};
        // With decimali set, the value is shown through toMoney().toItalian with that many
        // decimals, e.g. PRE1 with 3; -1 uses the field's own display format.
        if (c.decimali >= 0)
            return v.toMoney().toItalian(c.decimali);
        return articoli_.fieldAt(indice).format(v, articoli_.fieldAt(indice).displayFormat());
    }
    const sales::CalcoliArticolo& k = calcoli_[size_t(riga)];
    // Reached only when RICn has no dataset field: the digits after "RIC" choose ricarico[n-1], so
    // RIC3 reads index 2.
    if (campo.startsWith(QLatin1String("RIC")))
        return k.ricarico[size_t(QString(campo).mid(3).toInt() - 1)].toItalian(2);
    if (campo == QLatin1String("PR_MED_CAR"))
        return k.prezzoMedioCarico.toItalian(3);
    if (campo == QLatin1String("PR_MED_SCAR"))
        return k.prezzoMedioScarico.toItalian(3);
    if (campo == QLatin1String("PERC_MED_RIC"))
        return k.percentualeMediaRicarico.toItalian(2);
    // Reads a code column of the same row; a missing field gives an empty code, which finds no
    // description.
    auto codice = [&](const char* col) {
        const store::Field* f = articoli_.findField(QLatin1String(col));
        return f ? articoli_.valueAt(riga, f->index()).toString() : QString();
    };
    if (campo == QLatin1String("SETT_MERCE_DESC"))
        return settori_.value(codice("SETT_MERCE"));
    if (campo == QLatin1String("COD_IVA_DESC"))
        return iva_.value(codice("COD_IVA"));
    // A campo with no field and none of the names above shows as empty text.
    return {};
}

QVariant ModelloMagazzino::data(const QModelIndex& index, int role) const
{
    // rowCount reads the dataset live while calcoli_ holds the rows of the last rebuild, so both
    // are checked before testo indexes calcoli_.
    if (!index.isValid() || index.row() >= rowCount() || size_t(index.row()) >= calcoli_.size())
        return {};
    if (role == Qt::DisplayRole)
        return testo(index.row(), index.column());
    // Numeric columns, those with decimali set, are right-aligned; other roles and columns get no
    // value.
    if (role == Qt::TextAlignmentRole && colonne()[size_t(index.column())].decimali >= 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ModelloMagazzino::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers, other roles and out-of-range sections fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    // the band above the caption: the two rows of the header
    const Colonna& c = colonne()[size_t(section)];
    // Band and caption are joined by a newline, e.g. "Dati\nUM"; an empty caption such as that of
    // SETT_MERCE_DESC leaves the second line blank.
    return QString::fromUtf8(c.banda) + QLatin1Char('\n') + QString::fromUtf8(c.titolo);
}

}  // namespace ui
