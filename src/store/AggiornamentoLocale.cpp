/*
 * Upgrades a local database file on a copy and then swaps the copy in. Other connections are
 * refused before the copy is made and again just before the swap. The scripts run on the copy
 * through a connection of its own, and any failure after the copy exists removes it, leaving the
 * file in use untouched.
 */
#include "store/AggiornamentoLocale.h"
#include "store/AltreConnessioni.h"
#include "store/Attachment.h"
#include "store/CopiaDatabase.h"
#include "store/DatabaseCreator.h"
#include "store/Dialog.h"
#include "store/FaultPoint.h"
#include "store/SchemaVersion.h"
#include "store/Transaction.h"
#include "store/WorkingContext.h"

#include <QFile>

namespace store {

namespace {

void rifiutaSeInUso(Attachment& db, const QString& label, const QString& required)
{
    if (altreConnessioni(db) > 0)
        refuse(inUsoSuAltrePostazioni(QStringLiteral("Il database %1").arg(label),
                                      QStringLiteral("aggiornarlo alla versione %1").arg(required)),
               DialogIcon::Warning);
}

void aggiornaFile(const QString& file, const QString& label, const QString& required)
{
    const WorkingContext& c = contesto();
    Attachment db;
    // The copy is opened with the working context's database credentials.
    db.connectTo(file, {c.DBUser, c.DBPassword});
    {
        // The inner scope ends the transaction before the connection detaches.
        Transaction tr(db);
        ControllaVersione(tr, c.CartellaProgramma, label, required);
    }
    db.detach();
}

}  // namespace

void aggiornaCopiaLocale(Attachment& db, const QString& label, const QString& required)
{
    rifiutaSeInUso(db, label, required);
    const QString file = db.name(), copia = nomeTemporaneo(file);
    QFile::remove(copia);  // left by a run that was cut short
    try {
        // A failed copy becomes a refusal that shows the error's text.
        copiaDatabase(db, file, copia);
    } catch (const std::exception& e) {
        refuse(QStringLiteral("ATTENZIONE! Impossibile preparare l'aggiornamento del database %1 alla versione %2!\n%3")
                   .arg(label, required, QString::fromUtf8(e.what())),
               DialogIcon::Error);
    }
    try {
        faultPoint("aggiornamento:copiato");
        aggiornaFile(copia, label, required);
        // The copy is synced first, so the upgraded contents are on disk before the file takes the
        // old one's place.
        sincronizzaFile(copia);
        faultPoint("aggiornamento:aggiornato");
        // a workstation that connected meanwhile would keep the old file
        rifiutaSeInUso(db, label, required);
        sostituisciFile(copia, file);
    } catch (...) {
        QFile::remove(copia);
        throw;
    }
}

}  // namespace store
