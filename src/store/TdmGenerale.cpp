#include "store/TdmGenerale.h"
#include "store/DatabaseCreator.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Statement.h"
#include "store/TestoErrore.h"
#include "store/WorkingContext.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace store {

namespace {
TdmGenerale* g_instance = nullptr;
}

TdmGenerale* dmGenerale() { return g_instance; }

TdmGenerale::TdmGenerale()
    : DataModule(QStringLiteral("generale"), store::requiredVersion(DatabaseKind::Generale)),
      tabUtenti(own(std::make_unique<Dataset>(QStringLiteral("tabUtenti"), operatori(),
                                              QStringLiteral("SELECT * FROM UTENTI ORDER BY UTENTE"),
                                              QStringLiteral("UTENTI")))),
      tabAccessi(own(std::make_unique<Dataset>(QStringLiteral("tabAccessi"), operatori(),
                                               QStringLiteral("SELECT * FROM ACCESSI WHERE UTENTE = :UTENTE ORDER BY AZIENDA"),
                                               QStringLiteral("ACCESSI"))))
{
    g_instance = this;
    nomeTabella(QStringLiteral("UTENTI"), QStringLiteral("un utente"));
    nomeTabella(QStringLiteral("ACCESSI"), QStringLiteral("l'accesso di un utente a un'azienda"));
    tabAccessi.setMaster(&tabUtenti, {{QStringLiteral("UTENTE"), QStringLiteral("UTENTE")}});

    Field& utente = tabUtenti.field(QStringLiteral("UTENTE"));
    utente.setDisplayLabel(QStringLiteral("Nome utente"));
    utente.onValidate.connect([this](Field&) { tabUtentiUTENTEValidate(); });
    utente.onChange.connect([this](Field&) { tabUtentiUTENTEChange(); });
    // the stored password is a hash: it is never shown anywhere
    tabUtenti.field(QStringLiteral("PASSWORD")).setVisible(false);
    tabUtenti.beforePost.connect([this](Dataset&) { tabUtentiBeforePost(); });
    tabUtenti.beforeDelete.connect([this](Dataset&) { tabUtentiBeforeDelete(); });
    tabAccessi.field(QStringLiteral("AZIENDA")).setDisplayLabel(QStringLiteral("Azienda"));
    tabAccessi.field(QStringLiteral("LIVELLO")).setDisplayLabel(QStringLiteral("Livello"));
    tabAccessi.field(QStringLiteral("UTENTE")).setVisible(false);
    for (Dataset* d : {&tabUtenti, &tabAccessi}) {
        d->afterPost.connect([this](Dataset&) { OperatoriAfterChange(); });
        d->afterDelete.connect([this](Dataset&) { OperatoriAfterChange(); });
    }
    // the access rows deleted before a refused operator delete come back,
    // or the next post on the operators would commit their loss
    tabUtenti.deleteFailed.connect([this](Dataset&) { operatori().rollbackRetaining(); });
}

TdmGenerale::~TdmGenerale()
{
    if (g_instance == this)
        g_instance = nullptr;
}

QString TdmGenerale::connectionName() const { return contesto().DBPath + QStringLiteral("generale.fdb"); }

namespace {

// Whether a text holds a control character (a DBPath never does).
bool haCaratteriDiControllo(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The engine's text, with the time, in the installation folder's log: the
// operator sees one Italian line, whoever helps reads the whole text there.
void scriviLog(const QString& testo)
{
    QFile log(contesto().CartellaProgramma + QStringLiteral("Brivanta.log"));
    if (!log.open(QIODevice::Append | QIODevice::Text))
        return;
    log.write((QDateTime::currentDateTime().toString(Qt::ISODate) + QStringLiteral(" apertura del database principale: ") +
               testo.trimmed() + QLatin1Char('\n'))
                  .toUtf8());
}

}  // namespace

QString causaErroreApertura(const QString& dbPath, const QString& engine)
{
    const auto has = [&](const char* text) { return engine.contains(QLatin1String(text), Qt::CaseInsensitive); };
    // an embedded DBPath is an absolute folder; anything else names a server
    const bool embedded = dbPath.startsWith(QLatin1Char('/'));
    if (embedded && !QFileInfo(dbPath).isDir())
        return QStringLiteral("La cartella dei database ") + dbPath + QStringLiteral(" non esiste.");
    if (has("incompatible with current") || has("lock time-out") || has("Resource temporarily unavailable"))
        return QStringLiteral("Il database è già aperto da un altro programma.");
    if (has("Permission denied") || has("read-only") || has("Read-only"))
        return QStringLiteral("Non è permesso scrivere o leggere nella cartella dei database ") + dbPath +
               QLatin1Char('.');
    if (has("network request") || has("Connection refused") || has("timed out") || has("connection rejected"))
        return QStringLiteral("Il server dei database non risponde (") + dbPath.section(QLatin1Char(':'), 0, 0).section(QLatin1Char('/'), 0, 0) +
               QStringLiteral(").");
    if (has("user name and password") || has("login"))
        return QStringLiteral("Utente o password dei database non accettati dal server.");
    if (has("not a valid database") || has("corrupt") || has("wrong page type") || has("unsupported on-disk structure") ||
        has("bad checksum") || has("I/O error"))
        return QStringLiteral("Il file del database principale è danneggiato o non è un database.");
    return QStringLiteral("Causa: ") + engine.section(QLatin1Char('\n'), 0, 0).trimmed();
}

void TdmGenerale::OpenDatabase()
{
    ModificheAperte = false;
    CloseDatabase();
    const QString name = connectionName();
    const WorkingContext& c = contesto();
    const auto failure = [&](const QString& causa, const QString& engine) {
        scriviLog(engine.isEmpty() ? causa : engine);
        refuse(QStringLiteral("ATTENZIONE! Errore nell'apertura del database principale!\n") + causa, DialogIcon::Error);
    };
    if (haCaratteriDiControllo(c.DBPath))
        failure(QStringLiteral("Il percorso dei database (DBPath di firebird.ini) contiene caratteri non ammessi."), {});
    // a new installation: the general database does not exist yet
    if (auto local = cartellaLocale(c.DBPath); local && !QFileInfo::exists(*local + QStringLiteral("generale.fdb"))) {
        if (c.DBPath.startsWith(QLatin1Char('/')) && !QFileInfo(*local).isDir())
            failure(causaErroreApertura(c.DBPath, {}), {});
        try {
            creaDatabase(name, DatabaseKind::Generale, {c.DBUser, c.DBPassword});
        } catch (const std::exception& e) {
            const QString engine = QString::fromUtf8(e.what());
            failure(causaErroreApertura(c.DBPath, engine), engine);
        }
    }
    if (const std::optional<QString> engine = connetti(name))
        failure(causaErroreApertura(c.DBPath, *engine), *engine);
    completaApertura(principale());
}

// The operator's name is the key: it is written only while the operator is
// being created, so that an existing operator is never renamed.
void TdmGenerale::tabUtentiUTENTEValidate()
{
    Field& f = tabUtenti.field(QStringLiteral("UTENTE"));
    if (tabUtenti.state() != DatasetState::Insert && f.value() != f.oldValue())
        throw DatasetError(QStringLiteral("Il campo %1 non può essere modificato.").arg(f.displayLabel()).toStdString());
}

// Names are kept in upper case.
void TdmGenerale::tabUtentiUTENTEChange()
{
    Field& f = tabUtenti.field(QStringLiteral("UTENTE"));
    const QString name = f.asString();
    if (name != name.toUpper())
        f.setValue(name.toUpper());
}

void TdmGenerale::tabUtentiBeforePost()
{
    if (tabUtenti.field(QStringLiteral("UTENTE")).asString().trimmed().isEmpty())
        refuse(QStringLiteral("Inserire il nome utente prima di continuare!"));
}

void TdmGenerale::tabUtentiBeforeDelete()
{
    const QString name = tabUtenti.field(QStringLiteral("UTENTE")).asString();
    if (name.toUpper() == QLatin1String("ADMIN"))
        refuse(QStringLiteral("Non è possibile cancellare l'utente ADMIN!"));
    // The operator's row is locked first, so that a row held by another
    // workstation stops the delete before anything changed. Its access rows
    // (and printers) go with it through the cascading keys, in the one DELETE
    // statement: a refused delete leaves every one of them in place, with
    // nothing pending on the operators transaction.
    if (Statement::scalar(operatori(), QStringLiteral("SELECT UTENTE FROM UTENTI WHERE UTENTE = ? WITH LOCK"), {name}).isNull())
        throw DatasetError("ATTENZIONE! Il record non esiste più: è stato cancellato da un altro utente.");
}

// Operators and access rows are committed at once; the operators are then
// re-read, staying on the same one.
void TdmGenerale::OperatoriAfterChange()
{
    operatori().commitRetaining();
    if (tabUtenti.isEditing())
        return;
    const SqlValue azienda = tabAccessi.isOpen() && !tabAccessi.isEmpty() && !tabAccessi.isEditing()
                                 ? tabAccessi.field(QStringLiteral("AZIENDA")).value()
                                 : SqlValue();
    tabUtenti.refresh();
    if (!azienda.isNull())
        tabAccessi.locate(QStringLiteral("AZIENDA"), azienda);
}

bool TdmGenerale::LocateUtente()
{
    const QString& name = contesto().UtenteCorrente;
    if (tabUtenti.isOpen() && !tabUtenti.isEmpty() && tabUtenti.field(QStringLiteral("UTENTE")).asString() == name)
        return true;
    if (tabUtenti.locate(QStringLiteral("UTENTE"), SqlValue(name)))
        return true;
    showMessage(QStringLiteral("Non trovo l'utente = ") + name + QStringLiteral("! Impossibile continuare!!!"),
                DialogIcon::Error);
    return false;
}

}  // namespace store
