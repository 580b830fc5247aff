#pragma once

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

namespace ui {

// What is typed into a list's grid goes into its search box: Backspace
// removes the last character, a printable character is appended. True when
// the key was taken.
inline bool scriviInRicerca(const QKeyEvent& key, QLineEdit& ricerca)
{
    const auto mods = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (key.key() == Qt::Key_Backspace) {
        ricerca.setText(ricerca.text().chopped(std::min<qsizetype>(1, ricerca.text().size())));
        return true;
    }
    const QString testo = key.text();
    // a blank into an empty search box is the grid's own key
    if (testo == QLatin1String(" ") && ricerca.text().isEmpty())
        return false;
    if (mods == Qt::NoModifier && !testo.isEmpty() && testo.at(0).isPrint()) {
        ricerca.setText(ricerca.text() + testo);
        return true;
    }
    return false;
}

// The two-column, read-only grid of a list window; typing into it goes
// through `filtro` (the window's event filter).
inline QTableWidget* nuovaGrigliaLista(QWidget* parent, QObject* filtro, const QString& codice,
                                       const QString& descrizione)
{
    auto* griglia = new QTableWidget(0, 2, parent);
    griglia->setObjectName(QStringLiteral("grLista"));
    griglia->setHorizontalHeaderLabels({codice, descrizione});
    griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia->verticalHeader()->hide();
    griglia->horizontalHeader()->setStretchLastSection(true);
    griglia->setColumnWidth(0, 140);
    // Tab goes on to the buttons; the arrows move in the list
    griglia->setTabKeyNavigation(false);
    griglia->installEventFilter(filtro);
    return griglia;
}

}  // namespace ui
