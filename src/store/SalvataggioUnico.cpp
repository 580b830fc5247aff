#include "store/SalvataggioUnico.h"
#include "store/Attachment.h"
#include "store/Dialog.h"
#include "store/FaultPoint.h"
#include "store/FbApi.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QLoggingCategory>
#include <QThread>
#include <QUuid>
#include <map>
#include <set>
#include <vector>

namespace store {

using namespace fbapi;

namespace {

Q_LOGGING_CATEGORY(lcSalva, "brivanta.archivio")


// Commits or rolls back a transaction left prepared in `db`.
void concludi(Attachment& db, int64_t id, bool commit)
{
    unsigned char bytes[8];
    const unsigned length = id > 0xFFFFFFFFLL ? 8 : 4;
    for (unsigned i = 0; i < length; ++i)
        bytes[i] = static_cast<unsigned char>(id >> (8 * i));
    call([&](Firebird::ThrowStatusWrapper* st) {
        Firebird::ITransaction* t = db.handle()->reconnectTransaction(st, length, bytes);
        if (commit)
            t->commit(st);
        else
            t->rollback(st);
    });
}

// The transactions the engine holds in limbo in `db` (prepared, never
// committed or rolled back). RDB$TRANSACTIONS alone is not enough: its row
// is written before the transaction is marked, so a crash in between
// leaves a row for a transaction that is simply dead.
}  // namespace

std::set<int64_t> SalvataggioUnico::inLimbo(Attachment& db)
{
    const unsigned char items[] = {isc_info_limbo, isc_info_end};
    std::vector<unsigned char> buffer(32000);  // the remote protocol takes at most 64 KB - 1
    call([&](Firebird::ThrowStatusWrapper* st) {
        db.handle()->getInfo(st, sizeof items, items, unsigned(buffer.size()), buffer.data());
    });
    std::set<int64_t> ids;
    for (size_t p = 0; p + 3 <= buffer.size() && buffer[p] == isc_info_limbo;) {
        const size_t length = buffer[p + 1] | (buffer[p + 2] << 8);
        int64_t id = 0;
        for (size_t i = 0; i < length && i < 8 && p + 3 + i < buffer.size(); ++i)
            id |= int64_t(buffer[p + 3 + i]) << (8 * i);
        ids.insert(id);
        p += 3 + length;
    }
    return ids;
}

namespace {

// A transaction another workstation still holds is between its phases
// right now, or belongs to a workstation that just died and that the server
// has not yet let go: both end in moments, so wait a little. One whose
// workstation is gone waits for us.
bool inCorso(Attachment& anno, int64_t id)
{
    for (int volta = 0; volta < 50; ++volta) {
        Transaction tr(anno);
        const bool tenuta = Statement::scalar(tr,
                                              QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE "
                                                             "MON$TRANSACTION_ID = ?"),
                                              {id})
                                .toInt() > 0;
        tr.commit();
        if (!tenuta)
            return false;
        if (!SalvataggioUnico::inLimbo(anno).count(id))
            return true;  // its workstation finished it
        QThread::msleep(100);
    }
    return true;
}

void togliRecord(Transaction& azienda, const QString& chiave)
{
    Statement::exec(azienda, QStringLiteral("DELETE FROM SALVATAGGI WHERE CHIAVE = ?"), {chiave});
}

// The decision is taken: the year transaction can only be committed. Once
// more; failing that, the next open of the year completes it.
void completaDopoDecisione(Transaction& anno, const QString& codiceAnno)
{
    try {
        anno.commit();
        return;
    } catch (const std::exception& e) {
        qCWarning(lcSalva) << "salvataggio da completare alla prossima apertura:" << e.what();
    }
    anno.abbandona();
    showMessage(QStringLiteral("ATTENZIONE! Il salvataggio è stato registrato ma non completato nel database "
                               "dell'anno: sarà completato alla prossima apertura dell'anno %1.")
                    .arg(codiceAnno),
                DialogIcon::Warning);
}

}  // namespace

void SalvataggioUnico::committa(Transaction& azienda, Transaction& anno, const QString& codiceAnno)
{
    // the key tells this Save from any other, whatever numbers the engine
    // gives its transactions
    const QString chiave = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const int64_t idAnno = anno.id();
    Statement::exec(azienda, QStringLiteral("INSERT INTO SALVATAGGI (CHIAVE, ANNO, TRANSAZIONE) VALUES (?, ?, ?)"),
                    {chiave, codiceAnno, idAnno});
    anno.prepare({});  // a failure leaves the year transaction open
    try {
        faultPoint("salva:preparato");
        azienda.commit();
    } catch (...) {
        // no decision: the prepared year transaction can only go whole
        try {
            anno.rollback();
        } catch (...) {
        }
        try {
            azienda.rollback();
        } catch (...) {
        }
        throw;
    }
    try {
        faultPoint("salva:deciso");
        anno.commit();
    } catch (const std::exception& e) {
        qCWarning(lcSalva) << "seconda fase del salvataggio non conclusa:" << e.what();
        completaDopoDecisione(anno, codiceAnno);
    }
    try {
        faultPoint("salva:completato");
        togliRecord(azienda, chiave);
        azienda.commitRetaining();
    } catch (const std::exception& e) {
        // a record left behind is removed by the next open
        qCWarning(lcSalva) << "record del salvataggio non rimosso:" << e.what();
        try {
            azienda.rollbackRetaining();
        } catch (...) {
        }
    }
}

SalvataggioUnico::Esito SalvataggioUnico::risolviSospesi(Attachment& anno, Transaction& azienda,
                                                          const QString& codiceAnno)
{
    Esito esito;
    for (int64_t idAnno : inLimbo(anno)) {
        if (inCorso(anno, idAnno))
            continue;
        const bool deciso = Statement::scalar(azienda,
                                              QStringLiteral("SELECT COUNT(*) FROM SALVATAGGI WHERE ANNO = ? AND "
                                                             "TRANSAZIONE = ?"),
                                              {codiceAnno, idAnno})
                                .toInt() > 0;
        concludi(anno, idAnno, deciso);
        ++(deciso ? esito.completati : esito.annullati);
        qCWarning(lcSalva) << "salvataggio sospeso" << idAnno << (deciso ? "completato" : "annullato");
    }
    // records of Saves whose year transaction no longer waits
    const std::set<int64_t> ancora = inLimbo(anno);
    std::vector<QString> vecchi;
    {
        Statement q(azienda, QStringLiteral("SELECT CHIAVE, TRANSAZIONE FROM SALVATAGGI WHERE ANNO = ?"));
        q.bind(0, codiceAnno);
        while (q.fetch())
            if (!ancora.count(q.value(1).toInt()))
                vecchi.push_back(q.value(0).toString());
    }
    for (const QString& chiave : vecchi)
        togliRecord(azienda, chiave);
    azienda.commitRetaining();
    return esito;
}

}  // namespace store
