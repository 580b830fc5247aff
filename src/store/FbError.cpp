/*
 * Keeps a database error's status codes and SQL code beside its message, and answers whether any
 * of those codes marks a lock conflict.
 */
#include "store/FbError.h"

#include <algorithm>

namespace store {

FbError::FbError(std::vector<intptr_t> codes, int sqlCode, const QString& message)
    : std::runtime_error(message.toStdString()), codes_(std::move(codes)), sqlCode_(sqlCode)
{
}

bool FbError::hasCode(intptr_t code) const
{
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

// A lock code found anywhere in the status vector counts, not only the first code.
bool FbError::isLockConflict() const
{
    return std::any_of(std::begin(kLockConflictCodes), std::end(kLockConflictCodes),
                       [this](intptr_t c) { return hasCode(c); });
}

bool isLockConflict(const std::exception& e)
{
    // Any other exception type, or an FbError without those codes, is not a lock conflict.
    auto* fb = dynamic_cast<const FbError*>(&e);
    return fb && fb->isLockConflict();
}

}  // namespace store
