/*
 * Handles F3 in a grid's account columns: it checks the key, the focus and the current cell's
 * field, then puts the row into edit and lets accounting::ScegliConto write the chosen account
 * into that field.
 */
#include "ui/ContoInGriglia.h"
#include "ui/Azione.h"
#include "ui/Griglie.h"

#include "accounting/ListaPConti.h"
#include "store/Dataset.h"
#include "store/DatasetTableModel.h"

#include <QKeyEvent>

namespace ui {

bool contoDaLista(QKeyEvent* event, QWidget* ricevente, GrigliaDataset* griglia, const QStringList& colonne)
{
    // Only plain F3 counts, and only when it arrives at the grid or at a widget inside it, such as
    // a cell editor.
    if (event->key() != Qt::Key_F3 || event->modifiers() != Qt::NoModifier || !ricevente
        || (ricevente != griglia && !griglia->isAncestorOf(ricevente)))
        return false;
    const QModelIndex cella = griglia->currentIndex();
    store::Dataset& ds = griglia->dataset();
    if (!cella.isValid() || !ds.isOpen())
        return false;
    // The view column is mapped to a field index through the model, so the field is found even if
    // view columns and dataset fields are not in the same order.
    const store::Field& campo = ds.fieldAt(griglia->modello()->fieldIndex(cella.column()));
    if (!colonne.contains(campo.name(), Qt::CaseInsensitive))
        return false;
    // a cell being typed into is written first
    griglia->setFocus();
    esegui([&] {
        // edit() runs only when the dataset is not already editing, so a row already being
        // inserted or changed keeps that state.
        if (!ds.isEditing())
            ds.edit();
        accounting::ScegliConto(ds.field(campo.name()), accounting::Gruppi::tutti());
    });
    return true;
}

}  // namespace ui
