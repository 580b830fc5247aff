/*
 * Builds the menu bar from the command table and enables each command's item only while a window
 * or procedure is registered under its name and the company switch allows it. The constructor
 * walks each table entry's menu path and creates each submenu once, keyed by its path prefix. It
 * adds the entry's action under the deepest submenu and wires only entries of type Comando to
 * `esegui`, tracking them in comandi_. registraFinestra, registraProcedura and
 * spegniComandiAzienda each rerun aggiorna, so enabling always reflects the latest state. Name
 * lookups in both registries ignore case through chiave.
 */
#include "ui/MenuComandi.h"

#include "shell/CommandTable.h"
#include "shell/ShortCut.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace ui {

namespace {

// Registry keys are lower-cased, so "Clienti" and "clienti" register and look up the same entry.
QString chiave(const QString& nome) { return nome.toLower(); }

// Compares whole path lists exactly; an unknown path gives an empty string, so its menu gets the
// object name "mnu" and its menu action an empty name.
QString nomeSottomenu(const QStringList& percorso)
{
    for (const shell::Sottomenu& s : shell::sottomenuComandi())
        if (s.percorso == percorso)
            return s.nome;
    return QString();
}

}  // namespace

MenuComandi::MenuComandi(QMenuBar* barra, std::function<void(const shell::VoceComando&)> esegui, QObject* parent)
    : QObject(parent), barra_(barra)
{
    // Menus already made, keyed by their path prefix joined with QChar(0x1f), so entries sharing
    // the same leading path reuse one QMenu.
    QHash<QString, QMenu*> menu;
    for (const shell::VoceComando& v : shell::tabellaComandi()) {
        QMenu* dove = nullptr;
        // For a menu path {"&File", "Stampa"}, n=1 makes or reuses "&File" on the bar and n=2
        // makes or reuses "Stampa" under it; dove ends at the deepest menu.
        for (qsizetype n = 1; n <= v.menu.size(); ++n) {
            const QStringList percorso = v.menu.mid(0, n);
            // A reference into the hash, so assigning m below also stores the new menu for later
            // entries.
            QMenu*& m = menu[percorso.join(QChar(0x1f))];
            if (!m) {
                m = dove ? dove->addMenu(percorso.last()) : barra_->addMenu(percorso.last());
                m->setObjectName(QStringLiteral("mnu") + nomeSottomenu(percorso));
                m->menuAction()->setObjectName(nomeSottomenu(percorso));
                // Only a top-level "&Uscita" is remembered; sbloccaMenu keeps it usable when no
                // operator is logged.
                if (n == 1 && percorso.last() == QLatin1String("&Uscita"))
                    uscita_ = m;
            }
            dove = m;
        }
        QAction* a = dove->addAction(v.caption);
        a->setObjectName(v.nome);
        // Entries of any other type are shown but stay disabled for good: they never enter
        // comandi_, so aggiorna never turns them on.
        if (v.tipo != shell::VoceComando::Tipo::Comando) {
            a->setEnabled(false);
            continue;
        }
        // The action holds a pointer to the table entry, and the entry it points to is what esegui
        // receives when the item is triggered.
        const shell::VoceComando* voce = &v;
        connect(a, &QAction::triggered, this, [esegui, voce] { esegui(*voce); });
        comandi_.emplace_back(a, voce);
    }
    // Both registries are still empty here, so every tracked command starts disabled.
    aggiorna();
}

void MenuComandi::registraFinestra(const QString& nome, CreaFinestra crea)
{
    finestre_.insert(chiave(nome), std::move(crea));
    aggiorna();
}

void MenuComandi::registraProcedura(const QString& nome, std::function<void()> procedura)
{
    procedure_.insert(chiave(nome), std::move(procedura));
    aggiorna();
}

// An entry with an empty finestra is run by a procedure, otherwise by a window; only the registry
// that matches is checked.
bool MenuComandi::registrato(const shell::VoceComando& voce) const
{
    if (voce.tipo != shell::VoceComando::Tipo::Comando)
        return false;
    return voce.finestra.isEmpty() ? procedure_.contains(chiave(voce.procedura)) : finestre_.contains(chiave(voce.finestra));
}

MenuComandi::CreaFinestra MenuComandi::creatore(const QString& finestra) const { return finestre_.value(chiave(finestra)); }

std::function<void()> MenuComandi::procedura(const QString& nome) const { return procedure_.value(chiave(nome)); }

void MenuComandi::aggiorna()
{
    // A command is on when registered and, if marked aziendale, only while aziendaSpenta_ is
    // false.
    for (const auto& [a, voce] : comandi_)
        a->setEnabled(registrato(*voce) && !(voce->aziendale && aziendaSpenta_));
}

QAction* MenuComandi::azione(const QString& nomeVoce) const
{
    // findChildren searches recursively, so items of nested submenus are found too; the first
    // case-insensitive match wins if names repeat.
    for (QAction* a : barra_->findChildren<QAction*>())
        if (a->objectName().compare(nomeVoce, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

void MenuComandi::sbloccaMenu(bool loggato)
{
    // Only the bar's top-level actions change, so submenu items keep what aggiorna set; with no
    // "&Uscita" menu every top-level menu follows loggato.
    for (QAction* a : barra_->actions())
        a->setEnabled(loggato || (uscita_ && a == uscita_->menuAction()));
}

void MenuComandi::spegniComandiAzienda(bool spenti)
{
    aziendaSpenta_ = spenti;
    aggiorna();
}

void MenuComandi::caricaShortCut(const QString& path)
{
    const auto tasti = shell::leggiShortCut(path);
    // An empty map leaves every current shortcut unchanged.
    if (tasti.isEmpty())
        return;
    for (QAction* a : barra_->findChildren<QAction*>()) {
        // The map is keyed by the lower-cased item name; actions with an empty object name are
        // skipped even if the map has an empty key.
        const auto it = tasti.find(a->objectName().toLower());
        if (!a->objectName().isEmpty() && it != tasti.end())
            a->setShortcut(QKeySequence(it.value()));
    }
}

}  // namespace ui
