/*
 * Drives the data of the chart-of-accounts window. It uses a registered PCONTI dataset with a
 * code-prefix and a class-prefix parameter, plus two short lists of mastri and conti read with
 * their own statements. The choices cascade from Tipo to Mastro to Conto: each setter re-reads the
 * next list, drops a choice that list no longer holds, and ends in filtraGriglia. filtraGriglia
 * refreshes the grid only when its parameters actually change. RicostruzioneConti is a separate
 * menu action on the shared accounting object.
 */
#include "accounting/PianoConti.h"
#include "accounting/Contabilita.h"
#include "accounting/RegolePConti.h"

#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TransactionPolicy.h"

#include <algorithm>

namespace accounting {

namespace {

// An empty PREFISSO or TIPO switches off its own test, so the two empty parameters set by the
// constructor show the whole chart.
const QString kGriglia = QStringLiteral(
    "SELECT * FROM PCONTI WHERE (CAST(:PREFISSO AS VARCHAR(12)) = '' OR CODICE STARTING WITH :PREFISSO) "
    "AND (CAST(:TIPO AS VARCHAR(4)) = '' OR TIPO STARTING WITH :TIPO) ORDER BY CODICE");

void etichette(store::Dataset& ds)
{
    const std::pair<const char*, const char*> colonne[] = {
        {"CODICE", "Codice"}, {"DESC", "Descrizione"}, {"TIPO", "Tipo"},   {"GRUPPO", "Gr."},
        {"FLOAT", "Float"},   {"DARE", "Dare"},        {"AVERE", "Avere"}, {"C_COSTO", "C.Costo"},
    };
    for (const auto& [colonna, etichetta] : colonne)
        ds.field(QLatin1String(colonna)).setDisplayLabel(QString::fromUtf8(etichetta));
    for (const char* nascosta : {"FLAG", "P_DARE", "P_AVERE", "P_DATA"})
        ds.field(QLatin1String(nascosta)).setVisible(false);
    // DARE and AVERE are totals: shown read-only, with thousands separators and two decimals.
    for (const char* totale : {"DARE", "AVERE"}) {
        store::Field& f = ds.field(QLatin1String(totale));
        f.setReadOnly(true);
        f.setDisplayFormat(QStringLiteral("#,##0.00"));
    }
}

bool contiene(const std::vector<PianoConti::Voce>& voci, const QString& chiave)
{
    return std::any_of(voci.begin(), voci.end(), [&](const PianoConti::Voce& v) { return v.chiave == chiave; });
}

}  // namespace

PianoConti::PianoConti(store::TdmAnno& anno)
    : anno_(anno), conti_(anno, anno.principale(), QStringLiteral("tabPContiFinestra"), kGriglia, QStringLiteral("PCONTI"))
{
    store::Dataset& ds = conti();
    ds.setParam(QStringLiteral("PREFISSO"), QString());
    ds.setParam(QStringLiteral("TIPO"), QString());
    etichette(ds);
    collegaRegolePConti(ds);
    // Connected before the dataset opens. The view is optional, so a new record moves the focus
    // only after setVista has been called.
    ds.afterInsert.connect([this](store::Dataset&) {
        if (vista_)
            vista_->fuocoSuCodice();
    });
    // Opened only after the parameters, labels, rules and handler are in place, and only if the
    // year database is connected.
    conti_.apri();
    leggiMastri();
    leggiConti();
}

PianoConti::~PianoConti() = default;

std::vector<PianoConti::Voce> PianoConti::leggiVoci(const QString& sql, const std::vector<store::SqlValue>& params,
                                                    int chiave) const
{
    std::vector<Voce> out;
    // Disconnected gives empty lists, so any mastro or conto choice is then cleared.
    if (!anno_.isConnected())
        return out;
    store::Statement q(anno_.principale(), sql);
    q.bindAll(params);
    while (q.fetch()) {
        const QString codice = q.value(0).toString();
        // A chiave of 2 keeps the mastro part of the code, and 5 keeps the mastro and conto part.
        // The text shows the full code and the description.
        out.push_back({codice.left(chiave), codice + QLatin1Char(' ') + q.value(1).toString()});
    }
    return out;
}

void PianoConti::leggiMastri()
{
    // A mastro is a code whose characters 4 to 5 are '00', filtered by the chosen class.
    mastri_ = leggiVoci(QStringLiteral("SELECT CODICE, \"DESC\" FROM PCONTI WHERE SUBSTRING(CODICE FROM 4 FOR 2) = '00' "
                                       "AND %1 ORDER BY CODICE")
                            .arg(condizioneTipo(QStringLiteral("TIPO"))),
                        parametriTipo(tipo_), 2);
    // A mastro missing from the new list is cleared, so changing the class can empty it.
    if (!mastro_.isEmpty() && !contiene(mastri_, mastro_))
        mastro_.clear();
}

void PianoConti::leggiConti()
{
    // The mastro fills both prefix placeholders, and an empty one switches the test off. With a
    // mastro chosen, the class test is switched off through Tutti.
    std::vector<store::SqlValue> p{mastro_, mastro_};
    for (const store::SqlValue& v : parametriTipo(mastro_.isEmpty() ? tipo_ : TipoConto::Tutti))
        p.push_back(v);
    // A conto has characters 7 to 12 equal to '000000' and characters 4 to 5 different from '00'.
    contiDelMastro_ = leggiVoci(
        QStringLiteral("SELECT CODICE, \"DESC\" FROM PCONTI WHERE SUBSTRING(CODICE FROM 7 FOR 6) = '000000' "
                       "AND SUBSTRING(CODICE FROM 4 FOR 2) <> '00' "
                       "AND (CAST(? AS VARCHAR(2)) = '' OR CODICE STARTING WITH CAST(? AS VARCHAR(2))) AND %1 "
                       "ORDER BY CODICE")
            .arg(condizioneTipo(QStringLiteral("TIPO"))),
        p, 5);
    if (!conto_.isEmpty() && !contiene(contiDelMastro_, conto_))
        conto_.clear();
}

void PianoConti::filtraGriglia()
{
    // The grid narrows by the most specific choice: the conto, else the mastro. The class prefix
    // applies only when neither is set.
    const QString prefisso = !conto_.isEmpty() ? conto_ : mastro_;
    const QString tipo = prefisso.isEmpty() ? prefissoTipo(tipo_) : QString();
    store::Dataset& ds = conti();
    // Unchanged parameters mean no refresh.
    if (ds.param(QStringLiteral("PREFISSO")).toString() == prefisso && ds.param(QStringLiteral("TIPO")).toString() == tipo)
        return;
    ds.setParam(QStringLiteral("PREFISSO"), prefisso);
    ds.setParam(QStringLiteral("TIPO"), tipo);
    // A closed dataset keeps the new parameters for when it opens.
    if (ds.isOpen())
        ds.refresh();
}

void PianoConti::ImpostaTipo(TipoConto tipo)
{
    tipo_ = tipo;
    leggiMastri();
    // Reapplied so the kept mastro is checked against the new list and the cascade goes on to the
    // conto and the grid.
    ImpostaMastro(mastro_);
}

void PianoConti::ImpostaMastro(const QString& mastro)
{
    mastro_ = contiene(mastri_, mastro) ? mastro : QString();
    leggiConti();
    ImpostaConto(conto_);
}

void PianoConti::ImpostaConto(const QString& conto)
{
    conto_ = contiene(contiDelMastro_, conto) ? conto : QString();
    filtraGriglia();
}

void PianoConti::Attiva()
{
    // The grid dataset is reopened, then both lists are read again, clearing a mastro or conto
    // they no longer hold.
    store::TransactionPolicy::RiapriDataset(conti());
    leggiMastri();
    leggiConti();
}

bool RicostruzioneConti()
{
    Contabilita* c = contabilita();
    store::TdmAnno* anno = store::dmAnno();
    // Returns false without doing anything when there is no accounting object, no connected year,
    // or when the policy's CanClose refuses.
    if (!c || !anno || !anno->isConnected() || !store::politica().CanClose())
        return false;
    if (!store::askYesNo(QStringLiteral("Inizio ricostruzione piano dei conti?"), QStringLiteral("Conferma stampa")))
        return false;
    c->RicostruisciConti();
    store::showMessage(QStringLiteral("Piano dei conti ricostruito!"));
    // Runs after the rebuild and its message, and before Salva.
    store::politica().AfterChange(*anno);
    store::politica().Salva();
    return true;
}

}  // namespace accounting
