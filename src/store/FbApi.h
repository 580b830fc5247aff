#pragma once
// Private to the store library: the Firebird interface and the helpers that
// turn its status into FbError.

#include "store/FbError.h"

#include <firebird/Interface.h>

namespace store::fbapi {

Firebird::IMaster* master();
Firebird::IUtil* util();
Firebird::IProvider* provider();

FbError errorFrom(Firebird::IStatus* status);

// A status wrapper that throws Firebird::FbException; always disposed.
class Status {
public:
    Status() : wrapper_(master()->getStatus()) {}
    ~Status() { wrapper_.dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &wrapper_; }

private:
    Firebird::ThrowStatusWrapper wrapper_;
};

// Runs f(status) and turns a Firebird exception into FbError.
template <class F> auto call(F&& f)
{
    Status st;
    try {
        return f(&st);
    } catch (const Firebird::FbException& e) {
        throw errorFrom(e.getStatus());
    }
}

}  // namespace store::fbapi
