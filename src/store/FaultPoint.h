#pragma once

#include <functional>

namespace store {

// Named points of the steps that must happen whole (Save, database
// creation, new year). Tests install a hook that fails the process at one
// of them to check what the next start finds; without a hook they cost a
// test of an empty function.
std::function<void(const char* point)>& faultHook();

inline void faultPoint(const char* point)
{
    if (auto& hook = faultHook())
        hook(point);
}

}  // namespace store
