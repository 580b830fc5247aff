/*
 * Gets the Firebird master, util and provider interfaces on first use, turns a status into
 * FbError, and releases the provider at shutdown. master and util are cached in function statics
 * for the life of the process. The provider is kept in a file-level pointer so that
 * shutdownFirebird can release it and clear it, and a later provider() call then fetches a new
 * one.
 */
#include "store/FbClient.h"
#include "store/FbApi.h"

#include <ibase.h>

#include <QString>

namespace store {

namespace fbapi {

Firebird::IMaster* master()
{
    static Firebird::IMaster* m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil* util()
{
    static Firebird::IUtil* u = master()->getUtilInterface();
    return u;
}

namespace {
Firebird::IProvider* g_provider = nullptr;
}

Firebird::IProvider* provider()
{
    if (!g_provider)
        g_provider = master()->getDispatcher();
    return g_provider;
}

FbError errorFrom(Firebird::IStatus* status)
{
    std::vector<intptr_t> codes;
    const intptr_t* v = status->getErrors();
    // pairs of (kind, value); numeric kinds carry the error codes
    for (const intptr_t* p = v; *p != isc_arg_end;) {
        intptr_t kind = *p++;
        if (kind == isc_arg_cstring) {
            p += 2;
            continue;
        }
        intptr_t value = *p++;
        if (kind == isc_arg_gds)
            codes.push_back(value);
    }
    const int sqlCode = isc_sqlcode(reinterpret_cast<const ISC_STATUS*>(v));
    char buffer[4096];
    // The message text is limited to the 4096-byte buffer, and trimming removes surrounding
    // whitespace and line ends.
    util()->formatStatus(buffer, sizeof buffer, status);
    return FbError(std::move(codes), sqlCode, QString::fromUtf8(buffer).trimmed());
}

}  // namespace fbapi

void shutdownFirebird()
{
    if (fbapi::g_provider) {
        fbapi::g_provider->release();
        fbapi::g_provider = nullptr;
    }
    // The provider is released before the client library is shut down.
    fb_shutdown(0, fb_shutrsn_app_stopped);
}

}  // namespace store
