#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace Firebird { class IAttachment; }

namespace store {

class Statement;

struct TableInfo;
class Transaction;

struct ConnectParams {
    QString user = QStringLiteral("SYSDBA");
    QString password;
};

// Seconds a server may take to accept a connection.
inline constexpr int kConnectTimeoutSeconds = 10;

// One connection to a database. A plain path opens the embedded engine;
// "host:/path" goes to a server. Character set UTF8, SQL dialect 3.
class Attachment {
public:
    static std::unique_ptr<Attachment> connect(const QString& name, const ConnectParams& params = {});
    // Creates the database file (UTF8, dialect 3) and stays attached to it.
    static std::unique_ptr<Attachment> create(const QString& name, const ConnectParams& params = {});

    // A detached attachment that a data module connects and disconnects
    // many times.
    Attachment();
    ~Attachment();
    void connectTo(const QString& name, const ConnectParams& params = {});
    void createAt(const QString& name, const ConnectParams& params = {});

    // Called before the connection goes away, so that whatever holds
    // statements on it can free them first.
    void addDetachListener(const void* owner, std::function<void()> listener);
    void removeDetachListener(const void* owner);
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    const QString& name() const { return name_; }
    bool isConnected() const { return handle_ != nullptr; }
    void detach();
    // Removes the database file; the attachment is gone afterwards.
    void drop();

    Firebird::IAttachment* handle() const;
    // Primary key and computed columns of a table, read once per attachment.
    const TableInfo& tableInfo(Transaction& tr, const QString& table);
    // A statement prepared once per connection and transaction and kept
    // until the connection goes (lookups, counters: run on every keystroke
    // or draw). The caller reads it whole or closes it before returning.
    Statement& prepared(Transaction& tr, const QString& sql);

private:
    void notifyDetach();
    struct Cache;
    QString name_;
    Firebird::IAttachment* handle_;
    std::unique_ptr<Cache> cache_;
};

}  // namespace store
