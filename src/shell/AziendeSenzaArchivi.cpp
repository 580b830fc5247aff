/*
 * Finds companies whose AZIENDE row exists but whose folder has no azienda.fdb, and settles each
 * one at start. aziendeSenzaArchivi walks the codes in order, skipping codes that name no folder.
 * completaAziendeSenzaArchivi asks about each code in turn. Yes creates the folder and the files
 * for year anno. No calls rimuoviAzienda, which deletes the access rows on the operator
 * transaction and then the company on the main transaction, committing each.
 */
#include "shell/AziendeSenzaArchivi.h"

#include "store/Dialog.h"
#include "store/NuovaAzienda.h"
#include "store/Statement.h"
#include "store/TestoErrore.h"
#include "store/TdmGenerale.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

QStringList aziendeSenzaArchivi(store::TdmGenerale& dm)
{
    QStringList out;
    store::Statement q(dm.principale(), QStringLiteral("SELECT IDENTIFICATIVO FROM AZIENDE ORDER BY IDENTIFICATIVO"));
    while (q.fetch()) {
        const QString codice = q.value(0).toString();
        if (!store::codiceAziendaValido(codice))
            continue;  // names no folder; refused when opened
        const QString cartella = store::cartellaAzienda(codice);
        // A code whose folder path is empty is not listed.
        if (!cartella.isEmpty() && !QFileInfo::exists(cartella + QStringLiteral("azienda.fdb")))
            out << codice;
    }
    return out;
}

void rimuoviAzienda(store::TdmGenerale& dm, const QString& codice)
{
    store::Transaction& operatori = dm.operatori();
    store::Statement::exec(operatori, QStringLiteral("DELETE FROM ACCESSI WHERE AZIENDA = ?"), {codice});
    // The accesses are committed before the company delete. If that delete fails, the rollback
    // undoes only the main transaction and the error is rethrown.
    operatori.commitRetaining();
    store::Transaction& tr = dm.principale();
    try {
        // the settings row goes with its company (ON DELETE CASCADE)
        store::Statement::exec(tr, QStringLiteral("DELETE FROM AZIENDE WHERE IDENTIFICATIVO = ?"), {codice});
        tr.commitRetaining();
    } catch (...) {
        tr.rollbackRetaining();
        throw;
    }
}

void completaAziendeSenzaArchivi(store::TdmGenerale& dm, int anno)
{
    for (const QString& codice : aziendeSenzaArchivi(dm)) {
        const store::DialogButton scelta = store::askYesNoCancel(
            QStringLiteral("ATTENZIONE! Gli archivi dell'azienda %1 non sono stati creati: il programma era stato chiuso "
                           "prima della fine.\nSì: crearli ora. No: eliminare l'azienda. Annulla: decidere al prossimo "
                           "avvio.")
                .arg(codice),
            QStringLiteral("Azienda incompleta"), store::DialogIcon::Warning, store::DialogButton::Yes);
        if (scelta == store::DialogButton::Yes) {
            // An Abort ends this company's creation without a message. Any other error is shown,
            // and the loop goes on to the next code.
            try {
                QDir().mkpath(store::cartellaAzienda(codice));
                store::creaFileAzienda(codice, QString::number(anno));
                store::showMessage(QStringLiteral("Gli archivi dell'azienda %1 sono stati creati.").arg(codice));
            } catch (const store::Abort&) {
            } catch (const std::exception& e) {
                store::mostraErrore(e);  // the start goes on; asked again next time
            }
        } else if (scelta == store::DialogButton::No) {
            rimuoviAzienda(dm, codice);
        }
    }
}

}  // namespace shell
