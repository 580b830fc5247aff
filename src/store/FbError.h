#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace store {

// A database error with the server's whole status vector.
class FbError : public std::runtime_error {
public:
    FbError(std::vector<intptr_t> codes, int sqlCode, const QString& message);

    // Every error code of the status vector, in order.
    const std::vector<intptr_t>& codes() const { return codes_; }
    int sqlCode() const { return sqlCode_; }
    // The server's message text, all lines.
    QString message() const { return QString::fromUtf8(what()); }
    bool hasCode(intptr_t code) const;
    // A row or table held by another transaction.
    bool isLockConflict() const;

private:
    std::vector<intptr_t> codes_;
    int sqlCode_;
};

// The four codes Firebird 3 uses for a row or table held by another
// transaction in read-committed, no-wait mode.
inline constexpr intptr_t kLockConflictCodes[] = {335544345, 335544336, 335544451, 335544878};

bool isLockConflict(const std::exception& e);

}  // namespace store
