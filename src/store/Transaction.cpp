/*
 * Wraps one engine transaction on an attachment and starts it lazily. handle(), savepoint, id and
 * prepare start it on first use, while commit, rollback and their retaining forms do nothing
 * without one. commit and rollback drop the handle after they succeed, and the retaining forms
 * keep it. The destructor rolls back a transaction that is still open. If that rollback throws, it
 * releases the handle instead, so the exception does not leave the destructor.
 */
#include "store/Transaction.h"
#include "store/Attachment.h"
#include "store/FbApi.h"

#include <string>

namespace store {

using namespace fbapi;

Transaction::Transaction(Attachment& attachment) : attachment_(attachment) {}

Transaction::~Transaction()
{
    if (!handle_)
        return;
    try {
        rollback();
    } catch (...) {
        if (handle_)
            handle_->release();
        handle_ = nullptr;
    }
}

void Transaction::start()
{
    if (handle_)
        return;
    // Read committed with record versions and no wait: a lock conflict fails at once instead of
    // waiting for the other transaction.
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                        isc_tpb_rec_version, isc_tpb_nowait};
    handle_ = call([&](Firebird::ThrowStatusWrapper* st) {
        return attachment_.handle()->startTransaction(st, sizeof tpb, tpb);
    });
}

Firebird::ITransaction* Transaction::handle()
{
    start();
    return handle_;
}

void Transaction::commit()
{
    if (!handle_)
        return;
    call([&](Firebird::ThrowStatusWrapper* st) { handle_->commit(st); });  // releases on success
    // handle_ is cleared only after the call returns. If the commit throws, the handle stays set,
    // so the transaction can still be rolled back.
    handle_ = nullptr;
}

void Transaction::commitRetaining()
{
    if (!handle_)
        return;
    call([&](Firebird::ThrowStatusWrapper* st) { handle_->commitRetaining(st); });
}

void Transaction::rollback()
{
    if (!handle_)
        return;
    call([&](Firebird::ThrowStatusWrapper* st) { handle_->rollback(st); });  // releases on success
    handle_ = nullptr;
}

void Transaction::rollbackRetaining()
{
    if (!handle_)
        return;
    call([&](Firebird::ThrowStatusWrapper* st) { handle_->rollbackRetaining(st); });
}

void Transaction::savepoint(const char* name)
{
    const std::string sql = std::string("SAVEPOINT ") + name;
    call([&](Firebird::ThrowStatusWrapper* st) {
        // Uses handle(), so setting a savepoint starts the transaction if needed. Returning to one
        // uses handle_ and does nothing without a transaction.
        return attachment_.handle()->execute(st, handle(), 0, sql.c_str(), 3, nullptr, nullptr, nullptr, nullptr);
    });
}

void Transaction::rollbackToSavepoint(const char* name)
{
    if (!handle_)
        return;
    const std::string sql = std::string("ROLLBACK TO SAVEPOINT ") + name;
    call([&](Firebird::ThrowStatusWrapper* st) {
        return attachment_.handle()->execute(st, handle_, 0, sql.c_str(), 3, nullptr, nullptr, nullptr, nullptr);
    });
}

int64_t Transaction::id()
{
    const unsigned char items[] = {isc_info_tra_id};
    unsigned char buffer[32] = {};
    call([&](Firebird::ThrowStatusWrapper* st) { handle()->getInfo(st, sizeof items, items, sizeof buffer, buffer); });
    if (buffer[0] != isc_info_tra_id)
        throw FbError({}, 0, QStringLiteral("isc_info_tra_id non disponibile"));
    // The reply is the item tag, a two-byte little-endian length, then the value in little-endian
    // bytes. For example, tag, 2, 0, 0x39, 0x30 gives length 2 and id 0x3039 = 12345. At most 8
    // bytes are read.
    const int length = buffer[1] | (buffer[2] << 8);
    int64_t id = 0;
    for (int i = 0; i < length && i < 8; ++i)
        id |= int64_t(buffer[3 + i]) << (8 * i);
    return id;
}

void Transaction::prepare(const QByteArray& description)
{
    call([&](Firebird::ThrowStatusWrapper* st) {
        // An empty description is passed as a null pointer with size 0.
        handle()->prepare(st, unsigned(description.size()),
                          description.isEmpty() ? nullptr
                                                : reinterpret_cast<const unsigned char*>(description.constData()));
    });
}

void Transaction::abbandona()
{
    // Releases the handle without a commit or rollback. Afterwards the destructor and every ending
    // call find no transaction and do nothing.
    if (handle_)
        handle_->release();
    handle_ = nullptr;
}

}  // namespace store
