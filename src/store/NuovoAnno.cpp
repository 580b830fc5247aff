#include "store/NuovoAnno.h"
#include "store/Attachment.h"
#include "store/DataModule.h"
#include "store/Dialog.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/Transaction.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

// Emptying a copied year, in this order, in one transaction. Account
// totals and stock figures are computed from the rows, so they follow the
// deletions by themselves; the stock on hand and the last purchase and
// sale are carried into the year's starting values first.
const char* const kReset[] = {
    "UPDATE artico SET giac_ini = giac, ult_pre_ac_ini = ult_pre_ac, ult_dat_ac_ini = ult_dat_ac, "
    "qta_ult_ac_ini = qta_ult_ac, uldatavend_ini = uldatavend",
    "DELETE FROM movrig",
    "DELETE FROM movgen",
    "UPDATE regiva SET prog = 0, last_data = NULL, last_num = 0, last_page = 0, last_prot = 0",
    "UPDATE syscon SET n_regist = 0, last_data = NULL, last_num = 0, last_page = 0, pr_dare = 0, pr_avere = 0, part_data = null",
    "UPDATE numeratori SET valore = 0",
    "DELETE FROM tabtrasp",
    "DELETE FROM tabrig",
    "DELETE FROM tabgen",
};

// A copy keeps the owner of its source, so that a local server can open it.
void keepOwner(const QString& source, const QString& target)
{
    struct stat st {};
    if (::stat(QFile::encodeName(source).constData(), &st) == 0)
        (void)!::chown(QFile::encodeName(target).constData(), st.st_uid, st.st_gid);
}

void resetYear(const QString& connectionName, const QString& newYear)
{
    const WorkingContext& c = contesto();
    Attachment db;
    try {
        db.connectTo(connectionName, {c.DBUser, c.DBPassword});
    } catch (const std::exception&) {
        refuse(QStringLiteral("ATTENZIONE! Errore nell'apertura del database dell'anno %1 per l'azienda %2")
                   .arg(newYear, c.AziendaCorrente),
               DialogIcon::Error);
    }
    Transaction tr(db);
    for (const char* sql : kReset)
        Statement::exec(tr, QString::fromLatin1(sql));
    tr.commit();
}

}  // namespace

bool CreaNuovoAnno(const QString& year)
{
    const WorkingContext& c = contesto();
    const QString newYear = QString::number(year.toInt() + 1);
    if (!askYesNo(QStringLiteral("Creo gli archivi per l'anno %1 riprendendo gli archivi dell'anno %2?\n"
                                 "Saranno azzerati i progressivi di carico e scarico del magazzino!")
                      .arg(newYear, year),
                  QStringLiteral("Confermi esecuzione procedura"), DialogIcon::Question, DialogButton::No))
        return false;

    const auto local = cartellaLocale(c.DBPath);
    QString created;  // the file this run made, removed again on failure
    if (local) {
        const QString folder = *local + c.AziendaCorrente + QLatin1Char('/');
        const QString source = folder + year + QStringLiteral(".fdb");
        const QString target = folder + newYear + QStringLiteral(".fdb");
        if (!QFileInfo::exists(source)) {
            if (*local != c.DBPath)
                showMessage(QStringLiteral("Attenzione non trovo gli archivi del programma! Eseguire questa operazione dal PC server!"),
                            DialogIcon::Warning);
            else
                showMessage(QStringLiteral("Attenzione non trovo l'archivio dell'anno %1! Impossibile creare gli archivi per l'anno %2")
                                .arg(year, newYear),
                            DialogIcon::Warning);
            return false;
        }
        if (QFileInfo::exists(target)) {
            showMessage(QStringLiteral("Attenzione l'archivio dell'anno %1 esiste già!").arg(newYear), DialogIcon::Warning);
            return false;
        }
        QFile file(source);
        if (!file.copy(target)) {
            showMessage(QStringLiteral("Impossibile creare l'archivio per l'anno %1! Errore:%2").arg(newYear, file.errorString()),
                        DialogIcon::Error);
            return false;
        }
        keepOwner(source, target);
        created = target;
    } else {
        const QString manual = QStringLiteral("Attenzione, si sta utilizzando un database server!\n"
                                              "Copiare a mano il file %1.fdb nella cartella %2 nel file %3.fdb\n"
                                              "Se il file %3.fdb esiste già premere Annulla, altrimenti premere OK per continuare!")
                                   .arg(year, c.AziendaCorrente, newYear);
        if (!askOkCancel(manual, QStringLiteral("Copia file manuale"), DialogIcon::Warning, DialogButton::Cancel))
            return false;
        if (!askYesNo(QStringLiteral("Attenzione! Cancello i dati ed azzero i contatori nell'archivio %1.fdb?").arg(newYear),
                      QStringLiteral("Conferma azzeramento dati"), DialogIcon::Warning, DialogButton::No))
            return false;
    }

    try {
        resetYear(c.DBPath + c.AziendaCorrente + QLatin1Char('/') + newYear + QStringLiteral(".fdb"), newYear);
    } catch (...) {
        if (!created.isEmpty())
            QFile::remove(created);
        throw;
    }
    showMessage(QStringLiteral("Archivio per l'anno %1 creato correttamente!\n"
                               "Cambiare annualità (se necessario) per poter immettere i dati nel nuovo archivio!")
                    .arg(newYear),
                DialogIcon::Information, QStringLiteral("Operazione completata correttamente"));
    return true;
}

void CreaDBNuovoAnno(TdmAnno& anno)
{
    if (!politica().CanClose() || anno.ModificheAperte || anno.ModificheContatori)
        return;
    anno.CloseDatabase();
    try {
        CreaNuovoAnno(contesto().AnnoLavoro);
    } catch (...) {
        try {
            anno.OpenDatabase();
        } catch (...) {
        }
        throw;
    }
    anno.OpenDatabase();
}

}  // namespace store
