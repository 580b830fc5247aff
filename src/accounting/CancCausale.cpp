/*
 * Backs the delete-by-causale procedure. The constructor fills the period with the working year
 * and lists the causali of type 6. Cancella checks the choice against that list, counts the
 * matching entries in one query, asks for confirmation, then deletes with the same two SQL
 * fragments, so the count shown and the rows deleted agree. Afterwards the year module's MOVGEN
 * and MOVRIG datasets are re-read and the caller's callback runs.
 */
#include "accounting/CancCausale.h"
#include "accounting/Causale.h"

#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"

#include <algorithm>

namespace accounting {

namespace {

// Its three placeholders take causale, dal and al in that order. It is the only fragment with
// parameters, so one parameter list fits both the count and the delete.
const QString kPeriodo = QStringLiteral("G.CAUSALE = ? AND G.DATA_REG >= ? AND G.DATA_REG <= ?");
// An entry that holds a VAT protocol or register (a causale switched to
// type 6 after its VAT entries), a reverse-charge companion head, or the
// main entry of a companion is never deleted by causale.
const QString kCancellabile = QStringLiteral(
    "COALESCE(G.NUM_PROT, 0) = 0 AND COALESCE(G.REG_IVA, '') = '' AND G.MGEN_ID IS NULL "
    "AND NOT EXISTS (SELECT 1 FROM MOVGEN C WHERE C.MGEN_ID = G.ID)");

// Both bounds must fall inside the year of the working date, so a period never reaches into
// another year. An invalid (null) date fails.
bool annoDiLavoro(QDate data) { return data.isValid() && data.year() == store::contesto().DataLavoro.year(); }

}  // namespace

CancCausale::CancCausale()
{
    // The defaults are set before the connection check, so the period is filled even when no
    // company is open. In that case causali_ stays empty and Cancella refuses every code.
    const int anno = store::contesto().DataLavoro.year();
    dal = QDate(anno, 1, 1);
    al = QDate(anno, 12, 31);
    store::TdmAzienda* azienda = store::dmAzienda();
    if (!azienda || !azienda->isConnected())
        return;
    store::Statement q(azienda->principale(),
                       QStringLiteral("SELECT CODICE, \"DESC\" FROM CAUSALI WHERE TIPO = ? ORDER BY CODICE"));
    q.bind(0, int(TipoCausale::Semplice));
    while (q.fetch())
        causali_.push_back({q.value(0).toString(), q.value(1).toString()});
}

bool CancCausale::Cancella()
{
    // A code typed by hand that is not one of the type 6 causali read at construction is refused
    // like an empty one.
    const bool offerta = std::any_of(causali_.begin(), causali_.end(), [this](const Voce& v) { return v.codice == causale; });
    if (causale.isEmpty() || !offerta) {
        store::showMessage(QStringLiteral("Inserisci la causale dei movimenti che vuoi cancellare!"), store::DialogIcon::Warning);
        return false;
    }
    if (!annoDiLavoro(dal)) {
        store::showMessage(QStringLiteral("La data inizio non è valida!"), store::DialogIcon::Warning);
        return false;
    }
    if (!annoDiLavoro(al)) {
        store::showMessage(QStringLiteral("La data fine non è valida!"), store::DialogIcon::Warning);
        return false;
    }
    store::TdmAnno* anno = store::dmAnno();
    if (!anno || !anno->isConnected())
        return false;
    const std::vector<store::SqlValue> params{causale, dal, al};
    int64_t n = 0, esclusi = 0;
    {
        // Column 0 counts every entry of the causale in the period and column 1 only the deletable
        // ones. For example, 10 found with 3 holding a protocol gives n = 7 and esclusi = 3.
        store::Statement q(anno->principale(), QStringLiteral("SELECT COUNT(*), COALESCE(SUM(IIF(%1, 1, 0)), 0) "
                                                              "FROM MOVGEN G WHERE %2")
                                                   .arg(kCancellabile, kPeriodo));
        q.bindAll(params);
        if (q.fetch()) {
            n = q.value(1).toInt();
            esclusi = q.value(0).toInt() - n;
        }
    }
    const QString nota = esclusi == 0 ? QString()
                                      : QStringLiteral("\nRegistrazioni escluse perché con protocollo IVA o collegate "
                                                       "ad altre registrazioni: %1.")
                                            .arg(esclusi);
    if (n == 0) {
        store::showMessage(QStringLiteral("Non ho trovato movimenti contabili da cancellare in base ai criteri inseriti!") +
                               nota,
                           store::DialogIcon::Information);
        return false;
    }
    if (!store::askYesNo(QStringLiteral("Vuoi cancellare %1 movimenti contabili con causale %2 nel periodo indicato?")
                                 .arg(n)
                                 .arg(causale) +
                             nota,
                         QStringLiteral("Conferma cancellazione"), store::DialogIcon::Warning, store::DialogButton::No))
        return false;
    // The delete uses the same fragments as the count, with kPeriodo first so that its
    // placeholders still line up with params.
    store::Statement::exec(anno->principale(),
                           QStringLiteral("DELETE FROM MOVGEN G WHERE %1 AND %2").arg(kPeriodo, kCancellabile), params);
    store::politica().AfterChange(*anno);
    // Only datasets of the year connection on the two journal tables are reopened, so grids that
    // show entries drop the deleted rows.
    for (store::Dataset* d : anno->datasetsOf(anno->principale()))
        if (d->tableName() == QLatin1String("MOVGEN") || d->tableName() == QLatin1String("MOVRIG"))
            store::TransactionPolicy::RiapriDataset(*d);
    if (movimentiCancellati)
        movimentiCancellati();
    store::showMessage(QStringLiteral("Procedura terminata correttamente! Premere Salva o Annulla per confermare o "
                                      "annullare la cancellazione!"));
    return true;
}

}  // namespace accounting
