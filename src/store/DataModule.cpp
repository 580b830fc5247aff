/*
 * Holds one connection, two transactions on it and a registry of datasets, and drives opening.
 * completaApertura upgrades a local file when needed, checks the version and content, and opens
 * the datasets that are not on demand. CloseDatabase closes every dataset, rolls back both
 * transactions and detaches. A guard QObject ties each dataset's destroyed signal to the registry,
 * so a freed dataset leaves the registry. The path helpers tell local files from server names and
 * find a server's folder when it runs on this machine.
 */
#include "store/AggiornamentoLocale.h"
#include "store/DataModule.h"
#include "store/CausaApertura.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/FbError.h"
#include "store/StatisticheIndici.h"
#include "store/SchemaVersion.h"
#include "store/Statement.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"

#include <QDir>
#include <QRegularExpression>
#include <QSysInfo>
#include <algorithm>

namespace store {

DataModule::DataModule(QString label, QString requiredVersion)
    : label_(std::move(label)), required_(std::move(requiredVersion))
{
}

DataModule::~DataModule()
{
    try {
        // Errors from closing are swallowed, so destroying a module never throws.
        CloseDatabase();
    } catch (...) {
    }
}

void DataModule::registra(Dataset& dataset, bool openOnDemand)
{
    datasets_.push_back(&dataset);
    // a dataset destroyed without being removed leaves the registry with
    // it, so that Save, Cancel and Refresh never reach a freed dataset; the
    // connection ends with the module's guard
    Dataset* gone = &dataset;
    // The guard is the context object, so the handler is dropped when the guard goes. The guard is
    // the last member, so it goes first, before owned_ destroys its datasets.
    QObject::connect(&dataset, &QObject::destroyed, registryGuard_.get(), [this, gone] {
        datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), gone), datasets_.end());
        onDemand_.erase(std::remove(onDemand_.begin(), onDemand_.end(), gone), onDemand_.end());
    });
    politica().collega(dataset, *this);
    if (openOnDemand)
        onDemand_.push_back(&dataset);
}

void DataModule::rimuovi(Dataset& dataset)
{
    // A null slot removes every destroyed handler tied to the guard for this dataset.
    QObject::disconnect(&dataset, &QObject::destroyed, registryGuard_.get(), nullptr);
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), &dataset), datasets_.end());
    onDemand_.erase(std::remove(onDemand_.begin(), onDemand_.end(), &dataset), onDemand_.end());
}

Dataset& DataModule::own(std::unique_ptr<Dataset> dataset, bool openOnDemand)
{
    owned_.push_back(std::move(dataset));
    registra(*owned_.back(), openOnDemand);
    return *owned_.back();
}

Dataset& DataModule::adotta(std::unique_ptr<Dataset> dataset, bool openOnDemand)
{
    Dataset& d = own(std::move(dataset), openOnDemand);
    // A dataset that opens with the database, adopted while already connected, opens now because
    // completaApertura has already run.
    if (isConnected() && !openOnDemand)
        d.open();
    return d;
}

std::vector<Dataset*> DataModule::datasetsOf(const Transaction& tr) const
{
    std::vector<Dataset*> out;
    // Datasets are matched by transaction identity, not by content.
    for (Dataset* d : datasets_)
        if (&d->transaction() == &tr)
            out.push_back(d);
    return out;
}

Statement& DataModule::statement(Transaction& tr, const QString& sql)
{
    return db_.prepared(tr, sql);
}

void DataModule::CloseDatabase()
{
    if (!db_.isConnected())
        return;
    // Datasets close before the rollbacks and the detach, and this module's listener is removed so
    // the detach does not call it.
    for (Dataset* d : datasets_)
        d->close();
    db_.removeDetachListener(this);
    for (Transaction* tr : {&main_, &second_}) {
        try {
            // Rollback errors are ignored so that the detach still runs.
            tr->rollback();
        } catch (...) {
        }
    }
    db_.detach();
}

std::optional<QString> DataModule::connetti(const QString& name)
{
    CloseDatabase();
    const WorkingContext& c = contesto();
    // An empty text means the settings cannot work and no attach was tried. The caller tells this
    // apart from nullopt, which means connected.
    if (!causaImpostazioni(c.DBPath, name).isEmpty())
        return QString();
    try {
        db_.connectTo(name, {c.DBUser, c.DBPassword});
        return std::nullopt;
    } catch (const FbError& e) {
        return e.message();
    }
}

void DataModule::aggiornaInCopia(Transaction& schemaQuery)
{
    const QString name = db_.name();
    // Only a local file whose version needs upgrading goes on. A server database, or one already
    // current, returns at once.
    if (!percorsoSenzaServer(name) || !versioneDaAggiornare(LeggiVersione(schemaQuery), required_))
        return;
    // The schema transaction is committed first, because the copy is made and reconnected on this
    // same attachment.
    if (schemaQuery.isActive())
        schemaQuery.commit();
    aggiornaCopiaLocale(db_, label_, required_);
    // connetti closes first and reopens the same name, now the upgraded file.
    if (const auto error = connetti(name))
        refuse(QStringLiteral("ATTENZIONE! Il database %1 aggiornato non può essere aperto.\n%2").arg(label_, *error),
               DialogIcon::Error);
}

void DataModule::rifiutaApertura(const QString& intestazione, const QString& file, const QString& database,
                                 const QString& engine)
{
    const QString causa = causaErroreApertura(contesto().DBPath, file, database, engine);
    // With no engine text, the cause itself is logged, so the log never gets an empty line.
    scriviLogApertura(engine.isEmpty() ? causa : engine);
    refuse(intestazione + QLatin1Char('\n') + causa, DialogIcon::Error);
}

void DataModule::completaApertura(Transaction& schemaQuery)
{
    try {
        // The steps run in order: upgrade, version check, the module's content check, statistics,
        // then the datasets that open with the database, and afterOpen last.
        aggiornaInCopia(schemaQuery);
        ControllaVersione(schemaQuery, contesto().CartellaProgramma, label_, required_);
        verificaContenuto(schemaQuery);
        if (statisticheAllApertura_)
            StatisticheIndici::aggiorna(db_);
        for (Dataset* d : datasets_)
            if (std::find(onDemand_.begin(), onDemand_.end(), d) == onDemand_.end())
                d->open();
        afterOpen(*this);
    } catch (const FbError& e) {
        // a file that is not a complete database of its kind: the operator
        // reads an Italian sentence, the engine's text goes to the log
        CloseDatabase();
        scriviLogApertura(e.message());
        refuse(QStringLiteral("ATTENZIONE! Il database %1 è incompleto o danneggiato e non può essere aperto "
                              "(i dettagli sono nel file Brivanta.log).")
                   .arg(label_),
               DialogIcon::Error);
    } catch (...) {
        // Any other failure also closes the connection, then rethrows unchanged.
        CloseDatabase();
        throw;
    }
}

namespace {

// "localhost", a loopback address or this machine's own name.
bool questaMacchina(QString host)
{
    // A port after '/' is cut off: "Server/3050" becomes "server" after lowering.
    const qsizetype port = host.indexOf(QLatin1Char('/'));  // host/port
    if (port >= 0)
        host.truncate(port);
    host = host.toLower();
    return host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1") || host == QLatin1String("::1")
           || host == QLatin1String("[::1]") || host == QSysInfo::machineHostName().toLower();
}

}  // namespace

bool percorsoSenzaServer(const QString& name)
{
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    // "host/port:/path" names a server although a "/" comes first
    static const QRegularExpression hostPorta(QStringLiteral("^[^/:]+/[0-9]+$"));
    // "/dati/a.fdb" has no ':' and is local. "srv:/dati" has its ':' before any '/' and names a
    // server. "srv/3050:/dati" has a '/' first, but "srv/3050" matches host/port, so it names a
    // server too. "/dati/x:y.fdb" stays local.
    return colon < 0 || (slash >= 0 && slash < colon && !hostPorta.match(name.left(colon)).hasMatch());
}

std::optional<QString> cartellaLocale(const QString& dbPath)
{
    if (percorsoSenzaServer(dbPath))
        return dbPath;
    const qsizetype colon = dbPath.indexOf(QLatin1Char(':'));
    // "host:/folder", "host/port:/folder" or "inet://host//folder"
    QString host = dbPath.left(colon), folder = dbPath.mid(colon + 1);
    if (folder.startsWith(QLatin1String("//"))) {
        const QString rest = folder.mid(2);
        // From "//host//dati", the rest "host//dati" gives host "host" and folder "/dati".
        host = rest.section(QLatin1Char('/'), 0, 0);
        folder = rest.mid(host.size() + 1);
    }
    // the server's folder is this machine's only when the server runs here:
    // a folder of the same name elsewhere must never be taken for it
    if (!questaMacchina(host))
        return std::nullopt;
    // The folder counts only when it exists here. An empty folder or a missing one gives none.
    if (!folder.isEmpty() && QDir(folder).exists())
        return folder;
    return std::nullopt;
}

}  // namespace store
