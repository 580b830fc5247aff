#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace shell {
struct VoceComando;
}

namespace ui {

class TfrmMDIChild;

// The main menu built from the command table, and the register of what
// runs its commands: a task window or a procedure registers under the name
// the table gives it; until then its commands stay disabled.
class MenuComandi : public QObject {
    Q_OBJECT
public:
    using CreaFinestra = std::function<TfrmMDIChild*()>;

    // Builds the menus of `barra`; a chosen command goes to `esegui`.
    MenuComandi(QMenuBar* barra, std::function<void(const shell::VoceComando&)> esegui, QObject* parent);

    void registraFinestra(const QString& nome, CreaFinestra crea);
    void registraProcedura(const QString& nome, std::function<void()> procedura);
    bool registrato(const shell::VoceComando& voce) const;
    CreaFinestra creatore(const QString& finestra) const;
    std::function<void()> procedura(const QString& nome) const;

    // The menu item of a command (by its item name).
    QAction* azione(const QString& nomeVoce) const;

    // Every top-level menu but "&Uscita" works only for a logged operator.
    void sbloccaMenu(bool loggato);
    // The commands that need the company's databases go off (true) while
    // the company changes, and on again.
    void spegniComandiAzienda(bool spenti);
    // The shortcuts of "ShortCut.ini" (`path`), by item name.
    void caricaShortCut(const QString& path);

private:
    void aggiorna();

    QMenuBar* barra_;
    QMenu* uscita_ = nullptr;
    std::vector<std::pair<QAction*, const shell::VoceComando*>> comandi_;
    QHash<QString, CreaFinestra> finestre_;
    QHash<QString, std::function<void()>> procedure_;
    bool aziendaSpenta_ = false;
};

}  // namespace ui
