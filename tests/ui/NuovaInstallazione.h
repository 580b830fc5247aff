#pragma once
// A new installation in a folder of its own: the shipped files, the
// settings read, no operator and no company; the working context comes
// back when it goes.
#include "shell/InstallFolder.h"
#include "shell/ProgramSettings.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"

#include <QTemporaryDir>

namespace testui {

struct NuovaInstallazione {
    NuovaInstallazione()
    {
        shell::preparaCartella(folder);
        shell::leggiImpostazioni(store::contesto(), folder, {});
        store::contesto().UtenteCorrente.clear();
        store::contesto().AziendaCorrente.clear();
    }
    ~NuovaInstallazione()
    {
        store::contesto().FinestraEsclusiva = false;
        store::politica() = store::TransactionPolicy();
        store::contesto() = saved;
    }

    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/installazione/");
    const store::WorkingContext saved = store::contesto();
};

}  // namespace testui
