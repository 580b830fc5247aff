// Rows of the journal entries: defaults, account checks, amounts.
#include "accounting/PrimaNota.h"

#include "accounting/CampoDi.h"

#include "accounting/CodiceConto.h"
#include "accounting/ImportiRiga.h"
#include "accounting/ListaPConti.h"
#include "accounting/ScritturaProgramma.h"
#include "accounting/VistaPrimaNota.h"

#include "store/Dataset.h"
#include "store/Decimal.h"
#include "store/Dialog.h"
#include "store/ImpostaValore.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TransactionPolicy.h"

#include <utility>

namespace accounting {

using store::Dataset;
using store::Field;
using store::Money;
using store::SqlValue;

namespace {


// Supplier invoices and supplier credit notes count as purchases. Only for these is the code's
// non-deductible share applied and passed to the totals.
bool acquisto(std::optional<TipoCausale> t)
{
    return t == TipoCausale::IvaFornitori || t == TipoCausale::NoteCreditoFornitori;
}

// Codes shorter than 12 characters after trimming count as incomplete. Incomplete codes are
// refused on a B row and get no due-date selection.
bool contoCompleto(const QString& conto) { return conto.trimmed().size() >= 12; }

}  // namespace

// Adds the default handler that every row kind shares. A row starts with zero amounts and
// INDETRAIB 0, VAT flag "S" only for C and D rows, and SOSPENS "N". Its side comes from latoRiga,
// except on D rows, whose side creaCompagna writes.
void PrimaNota::collegaRiga(Dataset& riga, const QString& tipoRiga)
{
    // The guard keeps the field handlers that skip program writes from running their rules on
    // these defaults.
    riga.onNewRecord.connect([this, tipoRiga](Dataset& d) {
        ScritturaProgramma guardia(scritturaProgramma_);
        azienda_.GetNewKey(d, QStringLiteral("ID"), QStringLiteral("MOVRIG"));
        const bool riga_iva = tipoRiga == QLatin1String("C") || tipoRiga == QLatin1String("D");
        campoDi(d, "RIGA").setValue(tipoRiga);
        for (const char* c : {"IMPORTO", "IMPOSTA", "IMP_INDET", "TOTALE", "IMPORTO_VAL"})
            campoDi(d, c).setValue(Money());
        campoDi(d, "INDETRAIB").setValue(0);
        campoDi(d, "IVA").setValue(riga_iva ? QStringLiteral("S") : QStringLiteral("N"));
        campoDi(d, "SOSPENS").setValue(QStringLiteral("N"));
        const QString lato = tipoRiga == QLatin1String("D") ? QString() : latoRiga(tipoRiga, tipoMovimento());
        if (!lato.isEmpty())
            campoDi(d, "D_A").setValue(lato);
    });
}

void PrimaNota::collegaRighe()
{
    // the account fields are looked up in the chart; the description is
    // written by its lookup
    for (Dataset* d : {&tabMovrigA(), &tabMovrig(), &tabMovrigC(), &tabMovrigD()}) {
        // The same lookup description is reused. With keyField switched to NUM_CONTO it drives the
        // description field, which shows the chart description of the row's account.
        store::LookupInfo conto{QStringLiteral("PCONTI"), QStringLiteral("CODICE"), QStringLiteral("DESC"),
                                &anno_.principale(), {}, {}};
        campoDi(*d, "NUM_CONTO").setLookup(conto);
        conto.keyField = QStringLiteral("NUM_CONTO");
        campoDi(*d, "NUM_CONTO_DESC").setLookup(conto);
    }
    collegaRiga(tabMovrigA(), QStringLiteral("A"));
    collegaRiga(tabMovrigC(), QStringLiteral("C"));
    collegaRiga(tabMovrigD(), QStringLiteral("D"));

    Dataset& a = tabMovrigA();
    a.onNewRecord.connect([this](Dataset& d) {
        const auto c = causaleMovimento();
        if (!c || !c->tipo)
            return;
        // Customer invoices and supplier credit notes take the causale's debit account. Customer
        // credit notes and supplier invoices take its credit account. Other types leave the party
        // row empty.
        const QString conto = (*c->tipo == TipoCausale::IvaClienti || *c->tipo == TipoCausale::NoteCreditoFornitori)
                                  ? c->contoDare
                              : (*c->tipo == TipoCausale::NoteCreditoClienti || *c->tipo == TipoCausale::IvaFornitori)
                                  ? c->contoAvere
                                  : QString();
        if (!conto.isEmpty()) {
            ScritturaProgramma guardia(scritturaProgramma_);
            campoDi(d, "NUM_CONTO").setValue(conto);
        }
    });
    // A typed party account is completed from its mask and then checked against the groups allowed
    // for the causale's type. A failed check aborts silently.
    campoDi(a, "NUM_CONTO").onValidate.connect([this](Field& c) {
        if (scritturaProgramma_)
            return;
        completaConto(c);
        const Gruppi gruppi = gruppiPartita();
        ScritturaProgramma guardia(scritturaProgramma_);
        if (!CheckLookUp(c, !store::politica().ProceduraInCorso, TipoConto::Tutti, gruppi))
            store::abortSilently();
    });
    campoDi(a, "NUM_CONTO").onChange.connect([this](Field&) { DES_OPERCheck(); });
    campoDi(a, "NUM_CONTO_DESC").onValidate.connect([this](Field& c) {
        if (scritturaProgramma_)
            return;
        const Gruppi gruppi = gruppiPartita();
        ScritturaProgramma guardia(scritturaProgramma_);
        if (!CheckLookUpDesc(c, TipoConto::Tutti, gruppi))
            store::abortSilently();
    });
    campoDi(a, "NUM_CONTO_DESC").onChange.connect([this](Field&) { DES_OPERCheck(); });
    // The party row's IMPORTO_VAL follows its IMPORTO rounded to 2 decimals, under the guard so
    // its own handlers do not run.
    campoDi(a, "IMPORTO").onChange.connect([this](Field& c) {
        ScritturaProgramma guardia(scritturaProgramma_);
        store::ImpostaValore(campoDi(c.dataset(), "IMPORTO_VAL"), store::ArrotondaImporto(c.asMoney(), 2));
    });

    Dataset& b = tabMovrig();
    b.beforeInsert.connect([this](Dataset&) { tabMovrigBeforeInsert(); });
    // The shared defaults of a B row (side from latoRiga) come before tabMovrigNewRecord.
    // presetRigaB reads the D_A they write.
    collegaRiga(b, QStringLiteral("B"));
    b.onNewRecord.connect([this](Dataset&) { tabMovrigNewRecord(); });
    b.afterInsert.connect([this](Dataset&) { store::politica().RegistrazioneAfterChange(idMovimento()); });
    b.afterEdit.connect([this](Dataset&) { store::politica().RegistrazioneAfterChange(idMovimento()); });
    b.beforePost.connect([this](Dataset&) { tabMovrigBeforePost(); });
    // Every stored B row recomputes the A, C and D rows from the saved B rows.
    b.afterPost.connect([this](Dataset&) { CalcolaTotaleMovime(idMovimento()); });
    // a row of a VAT entry goes only while its totals can follow
    b.beforeDelete.connect([this](Dataset&) {
        const auto tipo = tipoMovimento();
        if (tipo && conRegistroIva(*tipo))
            codiciReverseChargeLetti();
    });
    b.afterDelete.connect([this](Dataset&) {
        store::politica().RegistrazioneAfterChange(idMovimento());
        // A deleted B row also recomputes the totals, now without it.
        CalcolaTotaleMovime(idMovimento());
    });
    campoDi(b, "NUM_CONTO").onValidate.connect([this](Field& c) { contoRigaB(c); });
    campoDi(b, "NUM_CONTO").onChange.connect([this](Field& c) { dopoSelezione(c); });
    campoDi(b, "NUM_CONTO_DESC").onValidate.connect([this](Field& c) {
        if (scritturaProgramma_)
            return;
        ScritturaProgramma guardia(scritturaProgramma_);
        if (!CheckLookUpDesc(c, TipoConto::Tutti, Gruppi::tutti()))
            store::abortSilently();
    });
    // A description typed by the operator is remembered with its entry's ID. contoRigaB offers it
    // only to later rows of that same entry.
    campoDi(b, "DES_OPER").onChange.connect([this](Field& c) {
        if (scritturaProgramma_)
            return;
        ultimaDescrizioneId_ = idMovimento();
        ultimaDescrizione_ = c.asString();
    });
    campoDi(b, "D_A").onValidate.connect([this](Field& c) {
        if (scritturaProgramma_)
            return;
        const QString v = c.asString();
        // Only an exact "D" or "A" from the operator is accepted; program writes are not checked.
        if (v != QLatin1String("D") && v != QLatin1String("A"))
            store::refuse(QStringLiteral("Inserire (D)are o (A)vere!"));
    });
}

// An account as typed in its mask ("CL.01.1") becomes the complete code.
void PrimaNota::completaConto(Field& campo)
{
    const CodiceConto letto = completaCodiceConto(campo.asString());
    // A NonValido result is refused. A Valido result that differs from the typed text replaces it,
    // and any other result leaves the text as typed.
    if (letto.esito == CodiceConto::NonValido)
        store::refuse(QString::fromUtf8(kCodiceContoNonValido));
    if (letto.esito == CodiceConto::Valido && letto.codice != campo.asString())
        scrivi(campo, letto.codice);
}

void PrimaNota::tabMovrigBeforeInsert()
{
    Dataset& g = tabMovgen();
    // The head is posted first so the new row has an ID to hang from. postDaRiga_ is true only for
    // that post, and it is reset on failure too, so a failed post does not leave the counterpart
    // check off for later head posts.
    if (g.isEditing()) {
        postDaRiga_ = true;
        try {
            g.post();
        } catch (...) {
            postDaRiga_ = false;
            throw;
        }
        postDaRiga_ = false;
    }
    // With no head ID the insert is stopped silently.
    if (idMovimento() == 0)
        store::abortSilently();
}

void PrimaNota::tabMovrigNewRecord()
{
    ScritturaProgramma guardia(scritturaProgramma_);
    Dataset& b = tabMovrig();
    const auto c = causaleMovimento();
    const auto tipo = c ? c->tipo : std::nullopt;
    if (!tipo || *tipo == TipoCausale::Semplice) {
        // the side and amount that bring the entry back to balance
        const Money saldo = DaiTotaleContab(idMovimento());
        // Worked example: debit 100 and credit 30 give a balance of 70. The new row then goes to
        // credit with 70; a balance of -40 gives debit 40. At zero, the row goes to credit only
        // for a customer due-date closing causale, and to debit otherwise.
        const bool avere = saldo > Money() ||
                           (saldo.isZero() && c && c->extra == ExtraCausale::ChiusuraScadCliente);
        campoDi(b, "D_A").setValue(avere ? QStringLiteral("A") : QStringLiteral("D"));
        const Money importo = saldo > Money() ? saldo : -saldo;
        campoDi(b, "IMPORTO").setValue(importo);
        campoDi(b, "IMPORTO_VAL").setValue(importo);
    }
    // Without a causale, or during an automatic procedure, the row keeps only the balancing
    // defaults.
    if (!c || store::politica().ProceduraInCorso)
        return;
    presetRigaB(*c);
}

void PrimaNota::presetRigaB(const Causale& c)
{
    Dataset& b = tabMovrig();
    // The party account is read from the A row to look up the sales or purchase counterpart stored
    // for that customer or supplier.
    const QString parte = tabMovrigA().isEmpty() ? QString() : campoDi(tabMovrigA(), "NUM_CONTO").asString();
    // Empty values are skipped, so a missing setting leaves the account the row already has.
    auto conto = [&b](const QString& v) {
        if (!v.isEmpty())
            campoDi(b, "NUM_CONTO").setValue(v);
    };
    switch (*c.tipo) {
    // Customer causali take the company's invoice VAT code and the customer's sales counterpart.
    // They return early, so the causale's own accounts are not used.
    case TipoCausale::IvaClienti:
    case TipoCausale::NoteCreditoClienti:
        campoDi(b, "COD_IVA").setValue(impostazioneAzienda("IVA_FATT"));
        conto(contoParte("C_PAR_VEN", "COD_CLI", parte));
        return;
    case TipoCausale::IvaFornitori:
    // Supplier causali get the supplier's purchase counterpart and no default VAT code.
    case TipoCausale::NoteCreditoFornitori:
        conto(contoParte("C_PAR_ACQ", "COD_FOR", parte));
        return;
    case TipoCausale::Corrispettivi:
        campoDi(b, "COD_IVA").setValue(impostazioneAzienda("IVA_CORR"));
        break;
    case TipoCausale::Semplice:
        break;
    }
    // Cash-receipts and simple causali take the causale's account for the row's side: credit
    // account for "A", debit account for "D".
    const QString lato = campoDi(b, "D_A").asString();
    if (lato == QLatin1String("A") && !c.contoAvere.isEmpty())
        conto(c.contoAvere);
    else if (lato == QLatin1String("D") && !c.contoDare.isEmpty())
        conto(c.contoDare);
}

void PrimaNota::contoRigaB(Field& campo)
{
    // The outcome is cleared first, so a selection left from an earlier account can never post
    // this row in dopoSelezione.
    selezione_ = EsitoSelezione::Nessuna;
    if (scritturaProgramma_)
        return;
    completaConto(campo);
    {
        ScritturaProgramma guardia(scritturaProgramma_);
        if (!CheckLookUp(campo, !store::politica().ProceduraInCorso, TipoConto::Tutti, Gruppi::tutti()))
            store::abortSilently();
    }
    const QString conto = campo.asString();
    const auto c = causaleMovimento();
    // Due-date selection is offered only for a complete account, on a due-date closing causale
    // whose callback is set. Supplier closings use the payable side and customer closings the
    // receivable side.
    if (c && contoCompleto(conto)) {
        if (c->extra == ExtraCausale::ChiusuraScadFornitore && SelezioneScadPassive)
            selezione_ = SelezioneScadPassive(tabMovrig(), conto);
        else if (c->extra == ExtraCausale::ChiusuraScadCliente && SelezioneScadAttive)
            selezione_ = SelezioneScadAttive(tabMovrig(), conto);
    }
    // a description typed once carries to the next rows of a simple entry
    Field& des = campoDi(tabMovrig(), "DES_OPER");
    // This applies only to rows without a causale type or with a simple one, and only when the
    // same entry's last typed description exists and the row has none.
    if ((!c || c->tipo == TipoCausale::Semplice) && ultimaDescrizioneId_ == idMovimento() &&
        des.asString().isEmpty() && !ultimaDescrizione_.isEmpty())
        scrivi(des, ultimaDescrizione_);
}

// A due date chosen for the row: once the account is in place the row is
// posted, and "Registra e riapri" starts a row on the same account, which
// offers the next due date.
void PrimaNota::dopoSelezione(Field& campo)
{
    // The outcome is read and cleared in one step, so each selection posts the row at most once.
    const EsitoSelezione esito = std::exchange(selezione_, EsitoSelezione::Nessuna);
    if (esito == EsitoSelezione::Nessuna)
        return;
    const QString conto = campo.asString();
    Dataset& b = tabMovrig();
    b.post();
    if (esito == EsitoSelezione::RegistraERiapri) {
        b.append();
        campoDi(b, "NUM_CONTO").setValue(conto);
    }
}

void PrimaNota::tabMovrigBeforePost()
{
    Dataset& b = tabMovrig();
    // A row inserted but never changed is cancelled instead of stored, so an empty trailing row
    // does not fail the checks below.
    if (b.state() == store::DatasetState::Insert && !b.modified()) {
        b.cancel();  // a row the operator never touched is not stored
        return;
    }
    const auto tipo = tipoMovimento();
    auto rifiuta = [this](const char* campo, const QString& testo) {
        if (vista_)
            vista_->fuoco(QStringLiteral("tabMovrig"), QLatin1String(campo));
        store::refuse(testo);
    };
    if (!contoCompleto(campoDi(b, "NUM_CONTO").asString()))
        rifiuta("NUM_CONTO", QStringLiteral("Inserire il numero di conto prima di continuare!"));
    // The VAT code is required only when the entry has a type and it is not simple.
    if (tipo != TipoCausale::Semplice && tipo && campoDi(b, "COD_IVA").asString().trimmed().isEmpty())
        rifiuta("COD_IVA", QStringLiteral("Inserire il codice IVA prima di continuare!"));
    // the totals follow the row: without the reverse-charge codes the row
    // is refused before it is stored, not stored without its totals
    if (tipo && conRegistroIva(*tipo))
        codiciReverseChargeLetti();
    // Cash-receipt rows need TOTALE, from which IMPORTO is derived; they skip the IMPORTO check.
    if (tipo == TipoCausale::Corrispettivi) {
        if (campoDi(b, "TOTALE").isNull())
            rifiuta("TOTALE", QStringLiteral("Inserire l'importo prima di continuare!"));
        return;
    }
    if (campoDi(b, "IMPORTO").isNull())
        rifiuta("IMPORTO", QStringLiteral("Inserire l'importo prima di continuare!"));
}

// ---------------------------------------------------------------------------
// Amounts of the B rows

void PrimaNota::collegaImporti()
{
    Dataset& b = tabMovrig();
    // Wraps an amount rule so that it runs only for operator writes. The rules write under a
    // guard, so their own writes do not start them again.
    auto regola = [this](void (PrimaNota::*r)()) {
        return [this, r](Field&) {
            if (!scritturaProgramma_)
                (this->*r)();
        };
    };
    campoDi(b, "IMPORTO").onChange.connect(regola(&PrimaNota::regolaImporto));
    campoDi(b, "COD_IVA").onValidate.connect([this](Field& c) {
        // An empty code is allowed. An unknown one is refused with its code in the message; the
        // lookup itself is asked not to warn, so only one message appears.
        if (!scritturaProgramma_ && !c.asString().trimmed().isEmpty() && !codiceIva(c.asString(), false))
            store::refuse(QStringLiteral("ATTENZIONE! Non trovo il codice IVA: %1").arg(c.asString()));
    });
    // A change of code or of total runs the same rule, since for cash receipts both set the
    // taxable base.
    campoDi(b, "COD_IVA").onChange.connect(regola(&PrimaNota::regolaCodiceOTotale));
    campoDi(b, "TOTALE").onChange.connect(regola(&PrimaNota::regolaCodiceOTotale));
    campoDi(b, "IMPOSTA").onChange.connect(regola(&PrimaNota::regolaImposta));
    campoDi(b, "INDETRAIB").onChange.connect(regola(&PrimaNota::regolaImportoVal));
}

std::optional<PrimaNota::CodiceIva> PrimaNota::codiceIva(const QString& codice, bool avvisa)
{
    // Rates come from the company's TABIVA. A missing code gives nothing, with a warning only when
    // avvisa is set.
    store::Statement s(azienda_.principale(),
                       QStringLiteral("SELECT ALIQUOTA, INDETRAIB FROM TABIVA WHERE COD_IVA = ?"));
    s.bind(0, codice);
    if (!s.fetch()) {
        if (avvisa)
            store::showMessage(QStringLiteral("ATTENZIONE! Non trovo il codice IVA: %1").arg(codice),
                               store::DialogIcon::Warning);
        return std::nullopt;
    }
    return CodiceIva{int(s.value(0).toInt()), int(s.value(1).toInt())};
}

void PrimaNota::regolaImporto()
{
    ScritturaProgramma guardia(scritturaProgramma_);
    Dataset& b = tabMovrig();
    const auto tipo = tipoMovimento();
    const Money importo = campoDi(b, "IMPORTO").asMoney();
    Money imposta;
    int indetraib = 0;
    // For cash receipts the tax is the remainder: TOTALE 122 minus IMPORTO 100 gives 22. Other
    // types compute it from the code's rate. With an empty code, a zero amount or an unknown code,
    // the tax and the non-deductible share stay 0.
    if (tipo == TipoCausale::Corrispettivi) {
        imposta = campoDi(b, "TOTALE").asMoney() - importo;
    } else {
        const QString codice = campoDi(b, "COD_IVA").asString().trimmed();
        if (!codice.isEmpty() && !importo.isZero()) {
            if (const auto iva = codiceIva(codice, true)) {
                imposta = ivaImporto(importo, iva->aliquota);
                if (acquisto(tipo))
                    indetraib = iva->indetraib;
            }
        }
    }
    store::ImpostaValore(campoDi(b, "IMPOSTA"), imposta);
    store::ImpostaValore(campoDi(b, "INDETRAIB"), indetraib);
    regolaImportoVal();
}

void PrimaNota::regolaCodiceOTotale()
{
    Dataset& b = tabMovrig();
    const QString codice = campoDi(b, "COD_IVA").asString().trimmed();
    const auto iva = codice.isEmpty() ? std::optional<CodiceIva>() : codiceIva(codice, false);
    // An unknown code stops the rule with no amount changed.
    if (!codice.isEmpty() && !iva)
        return;
    if (tipoMovimento() == TipoCausale::Corrispettivi) {
        const Money totale = campoDi(b, "TOTALE").asMoney();
        // The base is taken out of the total at the code's rate, or at rate 0 when there is no
        // code or the total is zero. regolaImporto then sets the tax as total minus base, so the
        // two always add up to the total.
        const int aliquota = iva && !totale.isZero() ? iva->aliquota : 0;
        ScritturaProgramma guardia(scritturaProgramma_);
        store::ImpostaValore(campoDi(b, "IMPORTO"), scorporo(totale, aliquota));
    }
    regolaImporto();
}

void PrimaNota::regolaImposta()
{
    Dataset& b = tabMovrig();
    if (tipoMovimento() == TipoCausale::Corrispettivi) {
        ScritturaProgramma guardia(scritturaProgramma_);
        // For cash receipts, a typed tax rebuilds the total: 100 plus 22 gives 122.
        store::ImpostaValore(campoDi(b, "TOTALE"), campoDi(b, "IMPORTO").asMoney() + campoDi(b, "IMPOSTA").asMoney());
    }
    regolaImportoVal();
}

void PrimaNota::regolaImportoVal()
{
    ScritturaProgramma guardia(scritturaProgramma_);
    Dataset& b = tabMovrig();
    // IMPORTO_VAL is worked out by importoVal from the base, the tax and the non-deductible share.
    store::ImpostaValore(campoDi(b, "IMPORTO_VAL"), importoVal(campoDi(b, "IMPORTO").asMoney(), campoDi(b, "IMPOSTA").asMoney(),
                                                         int(campoDi(b, "INDETRAIB").asInteger())));
}

std::pair<Money, Money> PrimaNota::DaiDareAvere(int64_t id)
{
    store::Statement s(anno_.principale(), QStringLiteral("SELECT D_A, SUM(IMPORTO_VAL) FROM MOVRIG "
                                                          "WHERE MGEN_ID = ? GROUP BY D_A"));
    s.bind(0, id);
    Money dare, avere;
    // Rows with any side other than "D", including an empty one, count as credit.
    while (s.fetch())
        (s.value(0).toString() == QLatin1String("D") ? dare : avere) += s.value(1).toMoney();
    return {dare, avere};
}

Money PrimaNota::SaldoConto(const QString& conto)
{
    // Covers every saved row of the account in the year's database. For example, debit rows of 100
    // and credit rows of 30 give 70.
    store::Statement s(anno_.principale(), QStringLiteral("SELECT SUM(IIF(D_A = 'D', IMPORTO_VAL, -IMPORTO_VAL)) "
                                                          "FROM MOVRIG WHERE NUM_CONTO = ?"));
    s.bind(0, conto);
    return s.fetch() ? s.value(0).toMoney() : Money();
}

std::vector<PrimaNota::RigaPartitaDoppia> PrimaNota::righePartitaDoppia(int64_t id)
{
    store::Statement s(anno_.principale(),
                       QStringLiteral("SELECT M.NUM_CONTO, P.\"DESC\", M.DES_OPER, M.D_A, M.IMPORTO_VAL FROM MOVRIG M "
                                      "LEFT JOIN PCONTI P ON P.CODICE = M.NUM_CONTO "
                                      "WHERE M.MGEN_ID = ? ORDER BY M.RIGA, M.ID"));
    s.bind(0, id);
    std::vector<RigaPartitaDoppia> righe;
    while (s.fetch()) {
        RigaPartitaDoppia r{s.value(0).toString(), s.value(1).toString(), s.value(2).toString(), {}, {}};
        const Money importo = s.value(4).toMoney();
        // Worked example: a credit row of -50 gives (false == false), so it is shown as debit 50.
        // A debit row of 20 stays debit 20, and an amount of zero fills neither side.
        const bool dare = (s.value(3).toString() == QLatin1String("D")) == (importo > Money());
        if (importo != Money())
            (dare ? r.dare : r.avere) = importo > Money() ? importo : -importo;
        righe.push_back(std::move(r));
    }
    return righe;
}

Money PrimaNota::DaiTotaleContab(int64_t id)
{
    const auto [dare, avere] = DaiDareAvere(id);
    // A positive result means more debit than credit.
    return dare - avere;
}

void PrimaNota::CalcolaTotaleMovime(int64_t id)
{
    // Locating the head makes it the current entry, so tipoMovimento and the row datasets below
    // refer to this ID; a missing head aborts silently.
    if (!LocateMovgen(id))
        store::abortSilently();
    const auto tipo = tipoMovimento();
    if (!tipo || *tipo == TipoCausale::Semplice)
        return;
    std::vector<ImportiRiga> righe;
    // Only saved B rows are read, so this runs after a row is posted or deleted.
    store::Statement s(anno_.principale(), QStringLiteral("SELECT IMPORTO, IMPOSTA, INDETRAIB, COD_IVA FROM MOVRIG "
                                                          "WHERE MGEN_ID = ? AND RIGA = 'B'"));
    s.bind(0, id);
    while (s.fetch())
        righe.push_back({s.value(0).toMoney(), s.value(1).toMoney(), int(s.value(2).toInt()), s.value(3).toString()});
    QStringList rc;
    if (!righe.empty()) {
        // When the codes are refused, the erase at the end is not reached and the ID stays in
        // totaliSospesi_. An entry with no B rows does not need the codes and is totalled from an
        // empty list.
        totaliSospesi_.insert(id);  // until the rows below are written
        rc = codiciReverseChargeLetti();
    }
    const TotaliMovimento t = totaliMovimento(righe, rc, acquisto(tipo));

    ScritturaProgramma guardia(scritturaProgramma_);
    if (!tabMovrigC().isEmpty()) {
        Dataset& c = tabMovrigC();
        store::ImpostaValore(campoDi(c, "IMPORTO"), t.iva);
        store::ImpostaValore(campoDi(c, "IMP_INDET"), t.indetraibile);
        // The C row posts the deductible VAT. For example, tax 22 with 10 non-deductible gives
        // IMPORTO 22, IMP_INDET 10 and IMPORTO_VAL 12.
        store::ImpostaValore(campoDi(c, "IMPORTO_VAL"), t.iva - t.indetraibile);
        if (c.isEditing())
            c.post();
    }
    if (!tabMovrigA().isEmpty()) {
        Dataset& a = tabMovrigA();
        store::ImpostaValore(campoDi(a, "IMPORTO"), t.partita);
        store::ImpostaValore(campoDi(a, "IMPORTO_VAL"), t.partita);
        if (a.isEditing())
            a.post();
    }
    // The D row is written only when a companion head exists.
    if (!tabMovgenRC().isEmpty() && !tabMovrigD().isEmpty()) {
        Dataset& d = tabMovrigD();
        store::ImpostaValore(campoDi(d, "IMPORTO"), t.reverseCharge);
        store::ImpostaValore(campoDi(d, "IMPORTO_VAL"), t.reverseCharge);
        if (d.isEditing())
            d.post();
    }
    totaliSospesi_.erase(id);
}

QStringList PrimaNota::codiciReverseChargeLetti()
{
    std::optional<QStringList> codici;
    if (codiciReverseCharge)
        codici = codiciReverseCharge();
    // An unset callback and a failed reading are both refused. An empty list that was read is
    // accepted and means no reverse-charge codes.
    if (!codici)
        store::refuse(QStringLiteral("ATTENZIONE! Impossibile calcolare i totali della registrazione: i codici IVA "
                                     "Reverse charge non sono stati letti!"));
    return *std::move(codici);
}

}  // namespace accounting
