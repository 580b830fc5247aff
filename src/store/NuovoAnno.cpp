#include "store/NuovoAnno.h"
#include "store/AltreConnessioni.h"
#include "store/Attachment.h"
#include "store/CopiaDatabase.h"
#include "store/DataModule.h"
#include "store/DatabaseCreator.h"
#include "store/FaultPoint.h"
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
    // with the reset, the file becomes the new year's: until then it is a
    // copy of the old year, which the year's open refuses
    Statement::exec(tr, QStringLiteral("UPDATE DUMMY SET ANNO = ?"), {newYear});
    tr.commit();
}

}  // namespace

namespace {

// Copies `source` to `target` under a temporary name, empties the copy of
// the year's movements and only then gives it its name: a crash at any
// point leaves either no new year or a complete one.
bool copiaEAzzera(const QString& folder, const QString& year, const QString& newYear)
{
    const WorkingContext& c = contesto();
    const QString source = folder + year + QStringLiteral(".fdb");
    const QString target = folder + newYear + QStringLiteral(".fdb");
    const QString temporary = nomeTemporaneo(target);
    QFile::remove(temporary);  // left by a run that was cut short
    {
        Attachment check;
        try {
            check.connectTo(c.DBPath + c.AziendaCorrente + QLatin1Char('/') + year + QStringLiteral(".fdb"),
                            {c.DBUser, c.DBPassword});
        } catch (const std::exception&) {
            showMessage(QStringLiteral("ATTENZIONE! Errore nell'apertura del database dell'anno %1 per l'azienda %2")
                            .arg(year, c.AziendaCorrente),
                        DialogIcon::Error);
            return false;
        }
        if (altreConnessioni(check) > 0) {
            showMessage(inUsoSuAltrePostazioni(QStringLiteral("L'archivio dell'anno %1").arg(year),
                                               QStringLiteral("creare l'anno %1").arg(newYear)),
                        DialogIcon::Warning);
            return false;
        }
        // the check's connection stays open during the copy: nobody else
        // opens the file in between on this machine's embedded engine
        try {
            copiaDatabase(check, source, temporary);
        } catch (const std::exception& e) {
            showMessage(QStringLiteral("Impossibile creare l'archivio per l'anno %1! Errore:%2").arg(newYear, QString::fromUtf8(e.what())),
                        DialogIcon::Error);
            return false;
        }
    }
    keepOwner(source, temporary);
    faultPoint("nuovo-anno:copiato");
    try {
        resetYear(nomeTemporaneo(c.DBPath + c.AziendaCorrente + QLatin1Char('/') + newYear + QStringLiteral(".fdb")),
                  newYear);
        faultPoint("nuovo-anno:azzerato");
        pubblicaFile(temporary, target);
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    return true;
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
    if (local) {
        const QString folder = *local + c.AziendaCorrente + QLatin1Char('/');
        if (!QFileInfo::exists(folder + year + QStringLiteral(".fdb"))) {
            if (*local != c.DBPath)
                showMessage(QStringLiteral("Attenzione non trovo gli archivi del programma! Eseguire questa operazione dal PC server!"),
                            DialogIcon::Warning);
            else
                showMessage(QStringLiteral("Attenzione non trovo l'archivio dell'anno %1! Impossibile creare gli archivi per l'anno %2")
                                .arg(year, newYear),
                            DialogIcon::Warning);
            return false;
        }
        if (QFileInfo::exists(folder + newYear + QStringLiteral(".fdb"))) {
            showMessage(QStringLiteral("Attenzione l'archivio dell'anno %1 esiste già!").arg(newYear), DialogIcon::Warning);
            return false;
        }
        if (!copiaEAzzera(folder, year, newYear))
            return false;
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
        resetYear(c.DBPath + c.AziendaCorrente + QLatin1Char('/') + newYear + QStringLiteral(".fdb"), newYear);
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
