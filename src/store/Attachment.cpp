/*
 * Wraps one engine connection. The connect parameters become a DPB, the attach or create runs, and
 * the handle is kept until detach or drop. For server names on the main thread, the attach runs on
 * a worker while an event loop keeps painting. A per-attachment cache holds table metadata,
 * prepared statements and detach listeners. Before the handle goes, the listeners run first and
 * then both caches empty, so no cached statement outlives its connection.
 */
#include "store/Attachment.h"
#include "store/FbApi.h"
#include "store/Statement.h"
#include "store/TableInfo.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <map>
#include <thread>
#include <stdexcept>

namespace store {

using namespace fbapi;

// Statements are keyed by transaction and SQL text, so the same SQL on the two transactions of a
// module gives two statements. Listeners are keyed by owner, so one owner holds at most one
// listener.
struct Attachment::Cache {
    std::map<QString, TableInfo> tables;
    std::map<std::pair<const Transaction*, QString>, std::unique_ptr<Statement>> statements;
    std::map<const void*, std::function<void()>> detachListeners;
};

namespace {

std::string dpbFor(const ConnectParams& params, bool creating)
{
    // The guard disposes of the builder even when an insert throws. The buffer is copied into a
    // std::string first, so the result outlives the builder.
    return call([&](Firebird::ThrowStatusWrapper* st) {
        Firebird::IXpbBuilder* dpb = util()->getXpbBuilder(st, Firebird::IXpbBuilder::DPB, nullptr, 0);
        struct Disposer {
            Firebird::IXpbBuilder* b;
            ~Disposer() { b->dispose(); }
        } guard{dpb};
        // An empty user falls back to SYSDBA. The password goes into the DPB only when one is set.
        const QString user = params.user.isEmpty() ? QStringLiteral("SYSDBA") : params.user;
        dpb->insertString(st, isc_dpb_user_name, user.toUtf8().constData());
        if (!params.password.isEmpty())
            dpb->insertString(st, isc_dpb_password, params.password.toUtf8().constData());
        dpb->insertString(st, isc_dpb_lc_ctype, "UTF8");
        dpb->insertInt(st, isc_dpb_sql_dialect, 3);
        // a server that takes the connection but never answers must not
        // hold the program for minutes
        dpb->insertInt(st, isc_dpb_connect_timeout, kConnectTimeoutSeconds);
        // Only creation sets the database character set and the page size. An attach takes both
        // from the existing file.
        if (creating) {
            dpb->insertString(st, isc_dpb_set_db_charset, "UTF8");
            dpb->insertInt(st, isc_dpb_page_size, 8192);
        }
        return std::string(reinterpret_cast<const char*>(dpb->getBuffer(st)), dpb->getBufferLength(st));
    });
}

// A database name comes from settings: a control character in it is never
// meant and could reach the engine's own parsing of the name.
QByteArray nomeFile(const QString& name)
{
    // Each character is checked before anything reaches the engine. A name holding a tab or a
    // newline throws instead of attaching.
    for (QChar c : name)
        if (c.category() == QChar::Other_Control)
            throw std::invalid_argument("Il nome del database contiene caratteri non ammessi.");
    return name.toUtf8();
}

// Connecting to a server may take up to the connect timeout. On the
// program's main thread the attach runs on a thread of its own meanwhile,
// and this thread keeps painting the windows (the operator's input waits).
Firebird::IAttachment* attachKeepingWindowsPainted(const QString& name,
                                                   const std::function<Firebird::IAttachment*()>& attach)
{
    QCoreApplication* app = QCoreApplication::instance();
    // A name starting with '/' is a local file for the embedded engine and attaches inline. So
    // does any call without an application object or off the application's thread.
    if (name.startsWith(QLatin1Char('/')) || !app || QThread::currentThread() != app->thread())
        return attach();
    Firebird::IAttachment* result = nullptr;
    std::exception_ptr error;
    std::atomic<bool> done{false};
    // Any exception is caught on the worker and stored, so it never escapes the thread and end the
    // program.
    std::thread worker([&] {
        try {
            result = attach();
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    });
    QEventLoop loop;
    QTimer poll;
    // The timer checks the flag every 20 ms and quits the loop once the attach has finished. The
    // loop leaves out user input, so clicks wait while windows still repaint.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
    });
    poll.start(20);
    // When the attach has already finished, the loop is skipped. Otherwise the next timer tick
    // ends it.
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The join comes before result or error is read, so the worker's writes are complete.
    worker.join();
    // The worker's exception is thrown again here, on the caller's thread, just as an inline
    // attach would throw.
    if (error)
        std::rethrow_exception(error);
    return result;
}

}  // namespace

Attachment::Attachment() : handle_(nullptr), cache_(std::make_unique<Cache>()) {}

void Attachment::connectTo(const QString& name, const ConnectParams& params)
{
    // A previous connection is detached first, so its listeners and caches are gone before the new
    // handle arrives. name_ changes only after the attach succeeds.
    detach();
    const QByteArray file = nomeFile(name);
    const std::string dpb = dpbFor(params, false);
    handle_ = attachKeepingWindowsPainted(name, [&] {
        return call([&](Firebird::ThrowStatusWrapper* st) {
            return provider()->attachDatabase(st, file.constData(), unsigned(dpb.size()),
                                              reinterpret_cast<const unsigned char*>(dpb.data()));
        });
    });
    name_ = name;
}

void Attachment::createAt(const QString& name, const ConnectParams& params)
{
    detach();
    const QByteArray file = nomeFile(name);
    const std::string dpb = dpbFor(params, true);
    handle_ = attachKeepingWindowsPainted(name, [&] {
        return call([&](Firebird::ThrowStatusWrapper* st) {
            return provider()->createDatabase(st, file.constData(), unsigned(dpb.size()),
                                              reinterpret_cast<const unsigned char*>(dpb.data()));
        });
    });
    name_ = name;
}

std::unique_ptr<Attachment> Attachment::connect(const QString& name, const ConnectParams& params)
{
    auto a = std::make_unique<Attachment>();
    a->connectTo(name, params);
    return a;
}

std::unique_ptr<Attachment> Attachment::create(const QString& name, const ConnectParams& params)
{
    auto a = std::make_unique<Attachment>();
    a->createAt(name, params);
    return a;
}

void Attachment::addDetachListener(const void* owner, std::function<void()> listener)
{
    // A second registration for the same owner replaces the first.
    cache_->detachListeners[owner] = std::move(listener);
}

void Attachment::removeDetachListener(const void* owner) { cache_->detachListeners.erase(owner); }

void Attachment::notifyDetach()
{
    // The map is moved out before the calls, so a listener that adds or removes listeners does not
    // change the map being walked. The clear leaves the member empty for sure.
    auto listeners = std::move(cache_->detachListeners);
    cache_->detachListeners.clear();
    for (auto& [owner, listener] : listeners)
        listener();
    // The caches empty after the listeners, so their holders can free their own statements first.
    cache_->statements.clear();
    cache_->tables.clear();
}

Attachment::~Attachment()
{
    if (!handle_)
        return;
    // Detach can throw, for example with transactions still open. The handle is then released
    // without a detach, so the destructor never throws.
    try {
        detach();
    } catch (...) {
        // the handle could not detach cleanly (open transactions): let go of it
        if (handle_)
            handle_->release();
        handle_ = nullptr;
    }
}

Firebird::IAttachment* Attachment::handle() const
{
    if (!handle_)
        throw std::logic_error("database non collegato");
    return handle_;
}

void Attachment::detach()
{
    if (!handle_)
        return;
    notifyDetach();
    call([&](Firebird::ThrowStatusWrapper* st) { handle_->detach(st); });  // releases on success
    handle_ = nullptr;
}

void Attachment::drop()
{
    notifyDetach();
    call([&](Firebird::ThrowStatusWrapper* st) { handle()->dropDatabase(st); });
    handle_ = nullptr;
}

const TableInfo& Attachment::tableInfo(Transaction& tr, const QString& table)
{
    // The key is upper-cased, so "clienti" and "Clienti" share one entry. It is read once, with
    // the transaction of the first request.
    const QString key = table.toUpper();
    auto it = cache_->tables.find(key);
    if (it == cache_->tables.end())
        it = cache_->tables.emplace(key, TableInfo::read(tr, key)).first;
    return it->second;
}

Statement& Attachment::prepared(Transaction& tr, const QString& sql)
{
    // On the first request, operator[] inserts an empty pointer, which is filled here. Later
    // requests return the same statement.
    auto& s = cache_->statements[{&tr, sql}];
    if (!s)
        s = std::make_unique<Statement>(tr, sql);
    return *s;
}

}  // namespace store
