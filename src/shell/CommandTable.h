#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace shell {

// The main menu as data: every entry in menu order, with the menus that
// hold it. The main window builds its menu from this table and runs the
// entries through it; windows and procedures register under the names the
// entries give, and an entry whose window or procedure is not registered
// stays disabled.
struct VoceComando {
    enum class Tipo {
        Comando,       // runs a procedure or opens a task window
        Disattivata,   // shown, never enabled
        Intestazione,  // a caption that separates groups, never enabled
    };

    QStringList menu;  // captions of the enclosing menus, outermost first
    QString caption;   // as shown, with its "&" accelerator
    Tipo tipo = Tipo::Comando;

    // A task window (one per name, compared without regard to case) ...
    QString finestra;
    // ... or a procedure of the shell.
    QString procedura;

    // Asks whether pending changes allow it before doing anything, also when
    // its window is already open.
    bool chiedeCanClose = false;
    // What the window receives each time the command opens or brings it
    // forward: document genre and type, and a mode (customers "C" or
    // suppliers "F" of the register; "Visualizza" or "Stampa" of the ledger;
    // "PianoConti" or "Bilancio" of the balance window; the value list made
    // current by the value-list window).
    QString genere;
    QString tipoDoc;
    QString modo;

    // Needs the company's databases: switched off while the company changes.
    bool aziendale = false;

    // The item's name (for the shortcuts file): letters and digits of the
    // caption and its occurrence among items of the same name.
    QString nome;
};

// Every entry of the main menu in menu order.
const std::vector<VoceComando>& tabellaComandi();

// A submenu of the table: its path of captions and its item name.
struct Sottomenu {
    QStringList percorso;
    QString nome;
};
// Every menu that holds entries, in menu order (outer before inner).
const std::vector<Sottomenu>& sottomenuComandi();

// The entry with item name `nome` (without regard to case); none when no
// entry has it.
const VoceComando* voceComando(const QString& nome);

}  // namespace shell
