#pragma once

#include "store/Attachment.h"
#include "store/Event.h"
#include "store/Transaction.h"

#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace store {

class Dataset;
class Statement;

// A data module: one connection, its two transactions and the registry of
// every dataset on them, so that save, cancel and refresh can act on all the
// datasets of a database.
class DataModule {
public:
    DataModule(QString label, QString requiredVersion);
    virtual ~DataModule();
    DataModule(const DataModule&) = delete;
    DataModule& operator=(const DataModule&) = delete;

    Attachment& db() { return db_; }
    Transaction& principale() { return main_; }
    Transaction& secondaria() { return second_; }
    bool isConnected() const { return db_.isConnected(); }
    const QString& label() const { return label_; }
    const QString& requiredVersion() const { return required_; }

    // Rows of the main transaction changed since the last save or cancel.
    bool ModificheAperte = false;

    // Datasets opened with the database unless `openOnDemand`.
    void registra(Dataset& dataset, bool openOnDemand = false);
    // A dataset the module keeps for a subsystem: registered, and opened at
    // once when the database is already open.
    Dataset& adotta(std::unique_ptr<Dataset> dataset, bool openOnDemand = false);

    // A subsystem's share of the module: its datasets (adopted) and the
    // handlers that carry its rules. It lives as long as the module.
    class Parte {
    public:
        virtual ~Parte() = default;
    };
    template <class T> T* parte() const
    {
        for (const auto& p : parti_)
            if (auto* t = dynamic_cast<T*>(p.get()))
                return t;
        return nullptr;
    }
    template <class T> T& aggiungiParte(std::unique_ptr<T> p)
    {
        T& out = *p;
        parti_.push_back(std::move(p));
        return out;
    }
    void rimuovi(Dataset& dataset);
    const std::vector<Dataset*>& datasets() const { return datasets_; }
    std::vector<Dataset*> datasetsOf(const Transaction& tr) const;

    // Disconnects; open datasets close, pending changes are lost.
    void CloseDatabase();

    // A statement prepared once per connection.
    Statement& statement(Transaction& tr, const QString& sql);

    Event<DataModule&> afterOpen;

protected:
    // Connects; on failure returns the error text (empty when settings that
    // cannot work kept it from trying), on success nothing.
    std::optional<QString> connetti(const QString& name);
    // Logs the engine's text and refuses with `intestazione` and the cause
    // of the failure (store::causaErroreApertura) on the line below.
    [[noreturn]] static void rifiutaApertura(const QString& intestazione, const QString& file, const QString& database,
                                             const QString& engine);
    // Schema check on `tr` (a file of this machine is upgraded as a copy
    // that replaces it), the module's own check of what the file holds,
    // then the datasets that open with the database.
    void completaApertura(Transaction& schemaQuery);
    // Refuses (message, silent abort) a database at the right version that
    // is not the one the module meant to open.
    virtual void verificaContenuto(Transaction&) {}
    Dataset& own(std::unique_ptr<Dataset> dataset, bool openOnDemand = false);
    // Index statistics computed again at open when stale (year, company).
    bool statisticheAllApertura_ = false;

private:
    void aggiornaInCopia(Transaction& schemaQuery);
    QString label_, required_;
    Attachment db_;
    Transaction main_{db_};
    Transaction second_{db_};
    std::vector<Dataset*> datasets_;
    std::vector<Dataset*> onDemand_;
    // destroyed after the datasets, whose handlers point into the parts
    std::vector<std::unique_ptr<Parte>> parti_;
    std::vector<std::unique_ptr<Dataset>> owned_;
    std::unique_ptr<QObject> registryGuard_ = std::make_unique<QObject>();
};

// The folder on this machine that holds the databases of `dbPath`: the path
// itself when it has no "host:" prefix; with a prefix, the server's folder
// when the server is this machine (localhost, a loopback address or this
// machine's name) and the folder exists; otherwise none.
std::optional<QString> cartellaLocale(const QString& dbPath);
// True when `name` opens a file directly (the embedded engine), false when
// it names a server: "host:/path", "host/port:/path", "inet://host//path".
bool percorsoSenzaServer(const QString& name);

}  // namespace store
