#include "store/TdmAnno.h"
#include "store/CausaApertura.h"
#include "store/SalvataggioUnico.h"
#include "store/NuovaAzienda.h"
#include "store/DatabaseCreator.h"
#include "store/Dataset.h"
#include "store/Field.h"
#include "store/Dialog.h"
#include "store/FaultPoint.h"
#include "store/FbError.h"
#include "store/RetryPolicy.h"
#include "store/Statement.h"
#include "store/TdmAzienda.h"
#include "store/TdmGenerale.h"
#include "store/WorkingContext.h"

#include <QFileInfo>

namespace store {

namespace {
TdmAnno* g_instance = nullptr;
constexpr intptr_t kUniqueViolation = 335544665;

// The question after the retries names what another workstation holds.
QString domandaOccupato(const QString& table, const SqlValue& key)
{
    if (table == QLatin1String("REGIVA"))
        return QStringLiteral("Il registro IVA %1 è in uso da un'altra postazione: riprovo?").arg(key.toString());
    if (table == QLatin1String("SYSCON"))
        return QStringLiteral("I progressivi del giornale sono in uso da un'altra postazione: riprovo?");
    return QStringLiteral("La numerazione è in uso da un'altra postazione: riprovo?");
}

QString quoted(const QString& identifier) { return QLatin1Char('"') + identifier.toUpper() + QLatin1Char('"'); }
}  // namespace

TdmAnno* dmAnno() { return g_instance; }

TdmAnno::TdmAnno() : DataModule(QStringLiteral("Anno"), store::requiredVersion(DatabaseKind::Anno))
{
    g_instance = this;
    statisticheAllApertura_ = true;
    tabNumeratori_ = &own(std::make_unique<Dataset>("tabNumeratori", contatori(),
                                                    "SELECT * FROM NUMERATORI ORDER BY NUMERATORE", "NUMERATORI"),
                          true);
    tabRegiva_ = &own(std::make_unique<Dataset>("tabRegiva", contatori(), "SELECT * FROM REGIVA ORDER BY CODICE", "REGIVA"),
                      true);
    tabSyscon_ = &own(std::make_unique<Dataset>("tabSyscon", contatori(), "SELECT * FROM SYSCON", "SYSCON"), true);
}

TdmAnno::~TdmAnno()
{
    if (g_instance == this)
        g_instance = nullptr;
}

QString TdmAnno::connectionName() const
{
    const WorkingContext& c = contesto();
    return c.DBPath + c.AziendaCorrente + QLatin1Char('/') + c.AnnoLavoro + QStringLiteral(".fdb");
}

void TdmAnno::OpenDatabase()
{
    ModificheAperte = false;
    ModificheContatori = false;
    CloseDatabase();
    const WorkingContext& c = contesto();
    controllaCodiceAzienda(c.AziendaCorrente);
    impostaFormatoPrezzo();
    const QString failure = QStringLiteral("ATTENZIONE! Errore nell'apertura del database dell'anno %1 per l'azienda %2")
                                .arg(c.AnnoLavoro, c.AziendaCorrente);
    const QString database = QStringLiteral("dell'anno %1 per l'azienda %2").arg(c.AnnoLavoro, c.AziendaCorrente);
    if (const std::optional<QString> engine = connetti(connectionName())) {
        const auto local = cartellaLocale(c.DBPath);
        if (!local || !causaImpostazioni(c.DBPath, connectionName()).isEmpty())
            rifiutaApertura(failure, connectionName(), database, *engine);
        const QString folder = *local + c.AziendaCorrente + QLatin1Char('/');
        const QString previous = QString::number(c.AnnoLavoro.toInt() - 1);
        if (QFileInfo::exists(folder + c.AnnoLavoro + QStringLiteral(".fdb"))
            || !QFileInfo::exists(folder + previous + QStringLiteral(".fdb")) || !CreaNuovoAnno)
            rifiutaApertura(failure, connectionName(), database, *engine);
        if (!CreaNuovoAnno(previous))
            refuse(failure, DialogIcon::Error);
        if (connetti(connectionName()))
            abortSilently();
    }
    ricreaSeIncompleto();
    risolviSalvataggiSospesi();
    completaApertura(contatori());
    numeraRimaste();
}

void TdmAnno::ricreaSeIncompleto()
{
    const QString name = connectionName();
    if (percorsoSenzaServer(name))
        return;  // a file of this machine appears only when complete
    Transaction tr(db());
    const bool incompleto =
        Statement::scalar(tr, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'DUMMY'")).toInt() == 0
        || Statement::scalar(tr, QStringLiteral("SELECT COUNT(*) FROM DUMMY")).toInt() == 0;
    tr.commit();
    if (!incompleto)
        return;
    const WorkingContext& c = contesto();
    if (!askYesNo(QStringLiteral("ATTENZIONE! L'archivio dell'anno %1 dell'azienda %2 sul server è incompleto: "
                                 "la sua creazione è stata interrotta.\n"
                                 "Lo elimino e lo ricreo vuoto, con i dati iniziali?")
                      .arg(c.AnnoLavoro, c.AziendaCorrente),
                  QStringLiteral("Archivio incompleto"), DialogIcon::Warning, DialogButton::No)) {
        CloseDatabase();
        abortSilently();
    }
    CloseDatabase();
    Attachment::connect(name, {c.DBUser, c.DBPassword})->drop();
    creaFileAnno(name);
    if (const auto error = connetti(name))
        refuse(QStringLiteral("ATTENZIONE! Errore nell'apertura del database dell'anno %1 per l'azienda %2\n%3")
                   .arg(c.AnnoLavoro, c.AziendaCorrente, *error),
               DialogIcon::Error);
}

void TdmAnno::verificaContenuto(Transaction& tr)
{
    const QString anno = contesto().AnnoLavoro;
    const bool wasActive = tr.isActive();
    const SqlValue kept = Statement::scalar(tr, QStringLiteral("SELECT ANNO FROM DUMMY"));
    if (kept.isNull()) {
        Statement::exec(tr, QStringLiteral("UPDATE DUMMY SET ANNO = ?"), {anno});
        tr.commitRetaining();
    }
    if (!wasActive)
        tr.commit();
    if (kept.isNull() || kept.toString().trimmed() == anno)
        return;
    CloseDatabase();
    refuse(QStringLiteral("ATTENZIONE! L'archivio %1.fdb dell'azienda %2 contiene i dati dell'anno %3 e non quelli "
                          "dell'anno %1: non può essere aperto.\nSe è la copia di un anno precedente non ancora "
                          "azzerata, eliminarla e ripetere la creazione del nuovo anno.")
               .arg(anno, contesto().AziendaCorrente, kept.toString().trimmed()),
           DialogIcon::Error);
}

void TdmAnno::risolviSalvataggiSospesi()
{
    TdmAzienda* azienda = dmAzienda();
    if (!azienda || !azienda->isConnected())
        return;
    const auto esito = SalvataggioUnico::risolviSospesi(db(), azienda->principale(), contesto().AnnoLavoro);
    if (esito.completati)
        showMessage(QStringLiteral("ATTENZIONE! %1 salvataggi interrotti da un guasto sono stati completati: "
                                   "controllare le ultime registrazioni.")
                        .arg(esito.completati),
                    DialogIcon::Warning);
    if (esito.annullati)
        showMessage(QStringLiteral("ATTENZIONE! %1 salvataggi interrotti da un guasto prima della loro conclusione "
                                   "sono stati annullati: le operazioni relative vanno ripetute.")
                        .arg(esito.annullati),
                    DialogIcon::Warning);
}

namespace {

// Entries of the year without a drawn number: none at all, or one above
// `contatore` (every number drawn so far is at most the counter).
const char* const kSenzaNumero = "SELECT ID, NUM_REG FROM MOVGEN WHERE MGEN_ID IS NULL AND (NUM_REG IS NULL OR "
                                 "NUM_REG > ?) ORDER BY ID";

struct SenzaNumero {
    int64_t id;
    SqlValue numero;  // NULL, or a number the counter never reached
};

std::vector<SenzaNumero> senzaNumero(Transaction& tr, int64_t contatore)
{
    std::vector<SenzaNumero> out;
    Statement q(tr, QString::fromLatin1(kSenzaNumero));
    q.bind(0, contatore);
    while (q.fetch())
        out.push_back({q.value(0).toInt(), q.value(1)});
    return out;
}

}  // namespace

void TdmAnno::numeraRimaste()
{
    // Numbers are drawn in the transaction that commits their entry, and a
    // pending entry shows only a preview of the next number. A committed
    // entry may still lack a drawn number: one written without a number (a
    // year written by an earlier version, cut by a crash), or one holding a
    // number the counter never reached (a preview committed by a run cut
    // short: never drawn, so the next draw would give it again). Both are
    // numbered here, in the order they were made.
    Transaction& tr = principale();
    const int64_t contatore =
        Statement::scalar(tr, QStringLiteral("SELECT COALESCE(MAX(VALORE), 0) FROM NUMERATORI WHERE NUMERATORE = 'N_REGIST'"))
            .toInt();
    if (senzaNumero(tr, contatore).empty())
        return;
    faultPoint("numeraRimaste.trovate");
    int numerate = 0;
    try {
        numerate = numeraSenzaNumero(tr);
        tr.commitRetaining();
    } catch (...) {
        tr.rollbackRetaining();
        throw;
    }
    if (numerate == 0)
        return;  // at most the counter caught up with numbers already shown
    for (Dataset* d : datasets())
        if (d->isOpen() && !d->isEditing())
            d->refresh();
    showMessage(QStringLiteral("ATTENZIONE! %1 registrazioni erano rimaste senza numero: sono state numerate.")
                    .arg(numerate),
                DialogIcon::Warning);
}

int TdmAnno::numeraSenzaNumero(Transaction& tr)
{
    // The first draw holds the counter's row until the commit: another
    // workstation numbering the same entries, or saving new ones, waits
    // (and is asked) until this one is done, and then finds them numbered.
    // The entries are therefore read again only now, under the counter.
    tr.savepoint("NUMERA_RIMASTE");
    const int64_t primo = preleva(tr, "NUMERATORI", "VALORE", QStringLiteral("N_REGIST"), "NUMERATORE", true);
    int64_t ultimo = primo - 1;
    // each entry is claimed: the row must still be without a drawn number
    Statement claim(tr, QStringLiteral("UPDATE MOVGEN SET NUM_REG = ? WHERE ID = ? AND MGEN_ID IS NULL "
                                       "AND (NUM_REG IS NULL OR NUM_REG > ?)"));
    int cambiate = 0;
    for (const SenzaNumero& e : senzaNumero(tr, primo - 1)) {
        claim.bindAll({ultimo + 1, e.id, primo - 1});
        claim.execute();
        if (claim.affectedRows() != 1)
            continue;
        ++ultimo;
        // a preview that is the number it gets stays as the operator saw it
        if (e.numero.isNull() || e.numero.toInt() != ultimo)
            ++cambiate;
    }
    if (ultimo < primo) {
        tr.rollbackToSavepoint("NUMERA_RIMASTE");  // the draw is given back
        return 0;
    }
    Statement::exec(tr, QStringLiteral("UPDATE NUMERATORI SET VALORE = ? WHERE NUMERATORE = 'N_REGIST'"), {ultimo});
    return cambiate;
}

void TdmAnno::impostaFormatoPrezzo()
{
    TdmGenerale* gen = dmGenerale();
    if (!gen || !gen->isConnected())
        return;
    const SqlValue dec = Statement::scalar(
        gen->principale(),
        QStringLiteral("SELECT d.\"DEC\" FROM AZIENDE a JOIN AZIENDE_DATI d ON d.ID_AZIENDA = a.IDENTIFICATIVO "
                       "WHERE a.IDENTIFICATIVO = ?"),
        {contesto().AziendaCorrente});
    const bool tre = !dec.isNull() && dec.toInt() == 3;
    formatoPrezzo = tre ? QStringLiteral("#,##0.000") : QStringLiteral("#,##0.00");
    formatoPrezzoEdit = tre ? QStringLiteral("0.000") : QStringLiteral("0.00");
    // the unit price of every document-line dataset of the module
    for (Dataset* d : datasets())
        if (d->tableName() == QLatin1String("TABRIG"))
            if (Field* pre = d->findField(QStringLiteral("PRE"))) {
                pre->setDisplayFormat(formatoPrezzo);
                pre->setEditFormat(formatoPrezzoEdit);
            }
}

int64_t TdmAnno::preleva(Transaction& tr, const QString& tableName, const QString& valueColumn, const SqlValue& k,
                         const QString& keyColumn, bool consume)
{
    const QString table = quoted(tableName);
    const QString value = quoted(valueColumn), key = quoted(keyColumn);
    const bool numeratori = tableName == QLatin1String("NUMERATORI");
    const QString read = consume ? QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + 1 WHERE %3 = ? RETURNING %2")
                                 : QStringLiteral("SELECT COALESCE(%2, 0) + 1 FROM %1 WHERE %3 = ?");
    const QString sql = read.arg(table, value, key);
    int64_t result = 0;
    auto step = [&] {
        Statement& s = statement(tr, sql);
        s.bind(0, k);
        s.execute();
        const bool found = s.hasRow() && !s.value(0).isNull();
        if (found)
            result = s.value(0).toInt();
        s.close();
        return found;
    };
    const bool counters = &tr == &contatori();
    runCounterWrite({tr, domandaOccupato(tableName, k),
                     [&] {
                         if (!step()) {
                             if (!numeratori)
                                 refuse(QStringLiteral("ATTENZIONE! Non trovo il registro IVA %1!").arg(k.toString()),
                                        DialogIcon::Error);
                             Statement& ins = statement(tr, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, 0)").arg(table, key, value));
                             ins.bind(0, k);
                             try {
                                 ins.execute();
                             } catch (const FbError& e) {
                                 // another workstation created the row first: use it
                                 if (!e.hasCode(kUniqueViolation))
                                     throw;
                             }
                             if (!step())
                                 return false;
                         }
                         return result != 0;
                     },
                     {}, [this, counters] {
                         if (counters)
                             ModificheContatori = false;
                     },
                     counters});
    return result;
}

int64_t TdmAnno::IncrementaContatore(Dataset& counters, const QString& valueColumn, const SqlValue& keyValue,
                                     const QString& keyColumn, bool consume)
{
    const SqlValue k = keyValue.isNull() ? counters.field(keyColumn).value() : keyValue;
    const int64_t result = preleva(contatori(), counters.tableName(), valueColumn, k, keyColumn, consume);
    // a window showing the counters sees the row that moved, and only that
    if (consume && counters.isOpen() && !counters.isEditing())
        counters.refreshRow(keyColumn, k);
    return result;
}

void scriviNumero(Field& field, int64_t value)
{
    Dataset& ds = field.dataset();
    if (ds.isEditing()) {
        field.setValue(value);
        return;
    }
    ds.edit();
    field.setValue(value);
    ds.post();
}

void TdmAnno::AssegnaNumero(Field& numberField, bool consume)
{
    QString numeratore;
    if (numberField.dataset().tableName() == QLatin1String("MOVGEN"))
        numeratore = QStringLiteral("N_REGIST");
    else if (TdmAzienda* az = dmAzienda()) {
        if (!az->DaiNumeratore)
            throw std::logic_error("DaiNumeratore: numeratore del tipo di documento non collegato");
        numeratore = az->DaiNumeratore();
    }
    if (numeratore.isEmpty())
        return;
    // A taken number is drawn in the transaction of the row it numbers:
    // both commit together or not at all, so no number is lost and no row
    // stays without one.
    const int64_t n = consume ? preleva(numberField.dataset().transaction(), "NUMERATORI", "VALORE", numeratore,
                                        "NUMERATORE", true)
                              : IncrementaContatore(tabNumeratori(), "VALORE", numeratore, "NUMERATORE", false);
    scriviNumero(numberField, n);
}

namespace {

// The protocol and whether it is only the preview shown until Save draws
// it: a preview stays outside the register's unique index, so that two
// workstations showing the same next number can both store their entries.
void scriviProtocollo(Field& protocollo, int64_t n, bool anteprima)
{
    Dataset& ds = protocollo.dataset();
    const bool inModifica = ds.isEditing();
    if (!inModifica)
        ds.edit();
    protocollo.setValue(n);
    if (Field* provvisorio = ds.findField(QStringLiteral("PROT_PROVVISORIO")))
        provvisorio->setValue(anteprima ? 1 : 0);
    if (!inModifica)
        ds.post();
}

}  // namespace

void TdmAnno::AssegnaProtocollo(const QString& registro, Field& protocolField, bool consume)
{
    if (!consume) {
        scriviProtocollo(protocolField, IncrementaContatore(tabRegiva(), "PROG", registro, "CODICE", false), true);
        return;
    }
    // Counted in the committing transaction: a number a forced protocol
    // already took is passed over, and the register's counter follows.
    Transaction& tr = protocolField.dataset().transaction();
    const SqlValue id = protocolField.dataset().field(QStringLiteral("ID")).value();
    int64_t n = 0;
    for (;;) {
        n = preleva(tr, "REGIVA", "PROG", registro, "CODICE", true);
        Statement& usato = statement(tr, QStringLiteral("SELECT COUNT(*) FROM MOVGEN WHERE REG_IVA = ? AND NUM_PROT = ? "
                                                        "AND PROT_PROVVISORIO = 0 AND ID IS DISTINCT FROM ?"));
        usato.bind(0, registro);
        usato.bind(1, n);
        usato.bind(2, id);
        const bool libero = usato.fetch() && usato.value(0).toInt() == 0;
        usato.close();
        if (libero)
            break;
    }
    scriviProtocollo(protocolField, n, false);
}

int64_t TdmAnno::ProssimoProtocollo(const QString& registro)
{
    return preleva(contatori(), "REGIVA", "PROG", registro, "CODICE", false);
}

}  // namespace store
