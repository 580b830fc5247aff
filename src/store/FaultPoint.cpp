/*
 * Holds the single process-wide fault hook, empty until a test assigns it.
 */
#include "store/FaultPoint.h"

namespace store {

std::function<void(const char* point)>& faultHook()
{
    static std::function<void(const char*)> hook;
    return hook;
}

}  // namespace store
