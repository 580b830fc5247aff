// The journal's steps of Save: checks before the commit, final numbers in
// the committing transaction, instalments after it.
#include "accounting/PrimaNota.h"

#include "accounting/CampoDi.h"

#include "accounting/VistaPrimaNota.h"

#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/ImpostaValore.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TransactionPolicy.h"

#include <set>

namespace accounting {

using store::Dataset;
using store::Field;

namespace {


bool conProtocollo(std::optional<TipoCausale> t) { return t && conRegistroIva(*t); }

}  // namespace

// Every row of the entry on a sottoconto of the chart (only sottoconti are
// posted to): a code short or missing as before, then a code the chart does
// not hold or a mastro or conto, which causale presets, the register's
// account or a typed code of the right length can bring. One query for all
// the rows; the first bad row is named, A, B, C, D in this order.
bool PrimaNota::CheckMovrigNUM_CONTO(int64_t id)
{
    store::Statement s(anno_.principale(),
                       QStringLiteral("SELECT R.ID, R.RIGA, R.NUM_CONTO, "
                                      "IIF(R.NUM_CONTO IS NULL OR CHAR_LENGTH(R.NUM_CONTO) < 12, 1, 2) AS ESITO, "
                                      "(SELECT COUNT(*) FROM MOVRIG P WHERE P.MGEN_ID = R.MGEN_ID "
                                      " AND P.RIGA = R.RIGA AND P.ID <= R.ID) AS POSIZIONE "
                                      "FROM MOVRIG R LEFT JOIN PCONTI C ON C.CODICE = R.NUM_CONTO "
                                      "WHERE R.MGEN_ID = ? AND (R.NUM_CONTO IS NULL OR CHAR_LENGTH(R.NUM_CONTO) < 12 "
                                      "OR C.CODICE IS NULL OR SUBSTRING(R.NUM_CONTO FROM 4 FOR 2) = '00' "
                                      "OR SUBSTRING(R.NUM_CONTO FROM 7 FOR 6) = '000000') "
                                      "ORDER BY 4, R.RIGA, R.ID"));
    s.bind(0, id);
    if (!s.fetch())
        return true;
    const int64_t riga = s.value(0).toInt();
    const QString tipoRiga = s.value(1).toString();
    const QString conto = s.value(2).toString();
    const bool corto = s.value(3).toInt() == 1;
    const int64_t posizione = s.value(4).toInt();
    s.close();
    if (corto) {
        store::showMessage(QStringLiteral("Attenzione inserire il numero di conto non è stato inserito correttamente!"),
                           store::DialogIcon::Warning);
    } else {
        QString quale;
        if (tipoRiga == QLatin1String("B"))
            quale = QStringLiteral("della riga %1").arg(posizione);
        else if (tipoRiga == QLatin1String("A"))
            quale = tipoMovimento() == TipoCausale::Corrispettivi ? QStringLiteral("della riga del conto cassa")
                                                                 : QStringLiteral("della riga del cliente/fornitore");
        else if (tipoRiga == QLatin1String("C"))
            quale = QStringLiteral("della riga IVA");
        else
            quale = QStringLiteral("della riga IVA reverse charge");
        store::showMessage(
            QStringLiteral("ATTENZIONE! Il conto %1 %2 non è un sottoconto del piano dei conti!").arg(conto, quale),
            store::DialogIcon::Warning);
    }
    if (tipoRiga == QLatin1String("B"))
        tabMovrig().locate(QStringLiteral("ID"), riga);
    if (vista_ && (tipoRiga == QLatin1String("A") || tipoRiga == QLatin1String("B")))
        vista_->fuoco(tipoRiga == QLatin1String("A") ? QStringLiteral("tabMovrigA") : QStringLiteral("tabMovrig"),
                      QStringLiteral("NUM_CONTO"));
    return false;
}

void PrimaNota::proponiProtocollo(Dataset& testa)
{
    anno_.AssegnaProtocollo(campoDi(testa, "REG_IVA").asString(), campoDi(testa, "NUM_PROT"), false);
    proposti_[campoDi(testa, "ID").asInteger()] = campoDi(testa, "NUM_PROT").asInteger();
}

bool PrimaNota::protocolloProposto(Dataset& testa)
{
    const auto p = proposti_.find(campoDi(testa, "ID").asInteger());
    return p != proposti_.end() && p->second == campoDi(testa, "NUM_PROT").asInteger();
}

// A previewed protocol is no choice of the operator: it is drawn at the
// commit, moving past the numbers the register already holds. A typed one
// was settled by the questions before the draw: kept as forced, or replaced
// by the preview.
void PrimaNota::prelevaProtocollo(Dataset& testa)
{
    if (protocolloProposto(testa))
        anno_.AssegnaProtocollo(campoDi(testa, "REG_IVA").asString(), campoDi(testa, "NUM_PROT"), true);
    else
        store::ImpostaValore(campoDi(testa, "PROT_PROVVISORIO"), 0);  // forced as typed
}

void PrimaNota::controllaProtocollo(Dataset& testa, const QString& messaggio)
{
    const QString registro = campoDi(testa, "REG_IVA").asString();
    if (!LocateRegiva(registro))
        store::abortSilently();
    // a preview is drawn again at the commit; only a typed protocol can
    // collide with one another entry holds
    if (protocolloProposto(testa))
        return;
    const int64_t doppi = store::Statement::scalar(anno_.principale(),
                                                   QStringLiteral("SELECT COUNT(*) FROM MOVGEN WHERE REG_IVA = ? "
                                                                  "AND NUM_PROT = ? AND PROT_PROVVISORIO = 0 "
                                                                  "AND ID <> ?"),
                                                   {registro, campoDi(testa, "NUM_PROT").value(), campoDi(testa, "ID").value()})
                              .toInt();
    if (doppi > 0) {
        store::showMessage(messaggio, store::DialogIcon::Warning);
        proponiProtocollo(testa);
        store::abortSilently();
    }
    confermaProtocollo(testa, registro);
}

// A typed protocol other than the register's next one: corrected (the
// preview, drawn at the commit) or forced as typed. Asked before any number
// is drawn, so that no counter waits on the answer.
void PrimaNota::confermaProtocollo(Dataset& testa, const QString& registro)
{
    const int64_t prossimo = anno_.ProssimoProtocollo(registro);
    Field& protocollo = campoDi(testa, "NUM_PROT");
    if (protocollo.asInteger() == prossimo) {
        proposti_[campoDi(testa, "ID").asInteger()] = prossimo;
        return;
    }
    const QString testo = QStringLiteral("Rilevato protocollo incongruente nr. %1!\nIl protocollo corretto è il nr.%2.\n"
                                         "Correggo (SI) o Forzo incongruente (NO)?")
                              .arg(protocollo.asString())
                              .arg(prossimo);
    if (store::askYesNo(testo, QStringLiteral("Protocollo incongruente"), store::DialogIcon::Warning))
        proponiProtocollo(testa);
}

void PrimaNota::quadratura(int64_t id)
{
    // totals refused while the reverse-charge codes were unread: computed
    // now, or the Save is refused with them
    if (totaliSospesi_.count(id))
        CalcolaTotaleMovime(id);
    if (!DaiTotaleContab(id).isZero())
        store::refuse(QStringLiteral("Attenzione! Errore di quadratura!!!"));
}

// What every entry must be at Save: a VAT entry has a counterpart, every
// row is on a sottoconto of the chart, debit equals credit.
void PrimaNota::controllaMovimento(int64_t id)
{
    // the head may have been stored before its last row went
    if (conProtocollo(tipoMovimento()) && tabMovrig().isEmpty()) {
        if (vista_)
            vista_->fuoco(QStringLiteral("tabMovrig"), QStringLiteral("NUM_CONTO"));
        store::refuse(QStringLiteral("Inserire la contropartita prima di continuare!"));
    }
    if (!CheckMovrigNUM_CONTO(id))
        store::abortSilently();
    quadratura(id);
}

// Every entry changed since the last Save besides the new one, as it is
// now; one deleted meanwhile is gone. A refusal leaves it the current entry.
void PrimaNota::controllaModificate()
{
    const store::TransactionPolicy& p = store::politica();
    std::set<int64_t> modificate = p.RegistrazioniModificate;
    if (p.RegistrazioneModificata)
        modificate.insert(p.RegistrazioneModificata);
    modificate.erase(p.NuovaRegistrazione);
    for (int64_t id : modificate)
        if (tabMovgen().locate(QStringLiteral("ID"), id))
            controllaMovimento(id);
}

void PrimaNota::checkEntry()
{
    store::TransactionPolicy& p = store::politica();
    const int64_t corrente = idMovimento();
    controllaModificate();
    if (p.NuovaRegistrazione) {
        const int64_t id = p.NuovaRegistrazione;
        if (!LocateMovgen(id))
            store::abortSilently();
        if (conProtocollo(tipoMovimento())) {
            controllaProtocollo(tabMovgen(), QStringLiteral("Attenzione! Numero di protocollo già utilizzato per "
                                                            "questo registro IVA!"));
            if (!tabMovgenRC().isEmpty())
                controllaProtocollo(tabMovgenRC(), QStringLiteral("Attenzione! Numero di protocollo registro IVA "
                                                                  "REVERSE CHARGE già utilizzato per lo stesso "
                                                                  "registro IVA!"));
        }
        controllaMovimento(id);
    }
    // every check passed: the window shows the entry it showed
    if (corrente && idMovimento() != corrente)
        tabMovgen().locate(QStringLiteral("ID"), corrente);
}

void PrimaNota::numberEntry()
{
    if (!LocateMovgen(store::politica().NuovaRegistrazione))
        store::abortSilently();
    Dataset& g = tabMovgen();
    anno_.AssegnaNumero(campoDi(g, "NUM_REG"), true);
    if (!conProtocollo(tipoMovimento()))
        return;
    prelevaProtocollo(g);
    Dataset& rc = tabMovgenRC();
    if (!rc.isEmpty())
        prelevaProtocollo(rc);
}

void PrimaNota::entryInstalments(int64_t id)
{
    scadenze(id, InsScadAttiva, InsScadPassiva);
}

void PrimaNota::updateEntry()
{
    // the instalments of every entry changed since the last Save, the last
    // one (RegistrazioneModificata) last; one deleted meanwhile is gone
    const store::TransactionPolicy& p = store::politica();
    std::set<int64_t> altre = p.RegistrazioniModificate;
    altre.erase(p.RegistrazioneModificata);
    altre.erase(p.NuovaRegistrazione);
    for (int64_t id : altre)
        if (tabMovgen().locate(QStringLiteral("ID"), id))
            scadenze(id, ModScadAttiva, ModScadPassiva);
    // the new entry got its own at the step before
    if (p.RegistrazioneModificata && p.RegistrazioneModificata != p.NuovaRegistrazione)
        scadenze(p.RegistrazioneModificata, ModScadAttiva, ModScadPassiva);
}

// The receivable (EXTRA 2) or payable (4, 6) instalments of an entry.
void PrimaNota::scadenze(int64_t id, const std::function<void(int64_t)>& attive,
                         const std::function<void(int64_t)>& passive)
{
    if (!LocateMovgen(id))
        store::abortSilently();
    const auto c = causaleMovimento();
    if (!c)
        return;
    if (c->extra == ExtraCausale::AperturaScadCliente && attive)
        attive(id);
    else if (apreScadenzeFornitore(c->extra) && passive)
        passive(id);
}

void PrimaNota::entryFinalised()
{
    proposti_.clear();  // the protocols are final
    campoDi(tabMovgen(), "CAUSALE").setReadOnly(true);
    protocolloModificabile(false);
    if (vista_)
        vista_->protocolloDefinitivo();
}

}  // namespace accounting
