#pragma once

#include <QByteArray>
#include <cstdint>

namespace Firebird { class ITransaction; }

namespace store {

class Attachment;

// A transaction with the program's parameters: read committed, record
// version, no wait, write. It starts on first use and may be started again
// after a commit or rollback; the retaining forms keep it open.
class Transaction {
public:
    explicit Transaction(Attachment& attachment);
    ~Transaction();  // rolls back what is still pending
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Attachment& attachment() const { return attachment_; }
    bool isActive() const { return handle_ != nullptr; }
    void start();
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();
    // Savepoints inside the transaction: a step that must happen whole
    // (drawing numbers and writing them) goes back to its start on failure
    // without losing what the transaction held before.
    void savepoint(const char* name);
    void rollbackToSavepoint(const char* name);

    // The engine's number of the running transaction (started if needed).
    int64_t id();
    // First phase of a commit across databases: the work is made durable
    // and the transaction waits, even across a crash, for commit() or
    // rollback(). A `description` is stored by the engine in
    // RDB$TRANSACTIONS, a row for each prepare: none when empty.
    void prepare(const QByteArray& description);
    // Lets go of a prepared transaction without ending it: it stays in limbo
    // for whoever resolves it, and the next use starts a new transaction.
    void abbandona();

    // Starts the transaction when it is not active.
    Firebird::ITransaction* handle();

private:
    Attachment& attachment_;
    Firebird::ITransaction* handle_ = nullptr;
};

}  // namespace store
