// The journal's steps of Save: checks before the commit, final numbers in
// the committing transaction, instalments after it.
#include "accounting/PrimaNota.h"

#include "accounting/CampoDi.h"

#include "accounting/VistaPrimaNota.h"

#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TransactionPolicy.h"

namespace accounting {

using store::Dataset;
using store::Field;

namespace {


bool conProtocollo(std::optional<TipoCausale> t) { return t && conRegistroIva(*t); }

}  // namespace

bool PrimaNota::CheckMovrigNUM_CONTO(int64_t id)
{
    // A row without an account is as wrong as a short code.
    store::Statement s(anno_.principale(), QStringLiteral("SELECT ID, RIGA FROM MOVRIG WHERE MGEN_ID = ? AND "
                                                          "(NUM_CONTO IS NULL OR CHAR_LENGTH(NUM_CONTO) < 12) "
                                                          "ORDER BY ID"));
    s.bind(0, id);
    if (!s.fetch())
        return true;
    const int64_t riga = s.value(0).toInt();
    const QString tipoRiga = s.value(1).toString();
    s.close();
    store::showMessage(QStringLiteral("Attenzione inserire il numero di conto non è stato inserito correttamente!"),
                       store::DialogIcon::Warning);
    if (tipoRiga == QLatin1String("B"))
        tabMovrig().locate(QStringLiteral("ID"), riga);
    if (vista_)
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

// A previewed protocol is no choice of the operator: when another
// workstation took it meanwhile, the entry takes the next one without a
// question. A typed protocol goes through the "Protocollo incongruente"
// question of the draw.
void PrimaNota::prelevaProtocollo(Dataset& testa)
{
    const QString registro = campoDi(testa, "REG_IVA").asString();
    if (protocolloProposto(testa))
        anno_.AssegnaProtocollo(registro, campoDi(testa, "NUM_PROT"), false);
    anno_.AssegnaProtocollo(registro, campoDi(testa, "NUM_PROT"), true);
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
                                                                  "AND NUM_PROT = ? AND ID <> ?"),
                                                   {registro, campoDi(testa, "NUM_PROT").value(), campoDi(testa, "ID").value()})
                              .toInt();
    if (doppi == 0)
        return;
    store::showMessage(messaggio, store::DialogIcon::Warning);
    proponiProtocollo(testa);
    store::abortSilently();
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

void PrimaNota::checkEntry()
{
    store::TransactionPolicy& p = store::politica();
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
            // the head may have been stored before its last row went
            if (tabMovrig().isEmpty()) {
                if (vista_)
                    vista_->fuoco(QStringLiteral("tabMovrig"), QStringLiteral("NUM_CONTO"));
                store::refuse(QStringLiteral("Inserire la contropartita prima di continuare!"));
            }
        }
        if (!CheckMovrigNUM_CONTO(id))
            store::abortSilently();
        quadratura(id);
    } else if (p.RegistrazioneModificata) {
        if (!LocateMovgen(p.RegistrazioneModificata))
            store::abortSilently();
        quadratura(p.RegistrazioneModificata);
    }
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
    scadenze(store::politica().RegistrazioneModificata, ModScadAttiva, ModScadPassiva);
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
    if (vista_)
        vista_->protocolloDefinitivo();
}

}  // namespace accounting
