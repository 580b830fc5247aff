#pragma once

#include "store/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <iosfwd>
#include <variant>

namespace store {

// One value read from or sent to the database. Integers of every size are
// int64; NUMERIC/DECIMAL with up to four decimals are Money; texts and text
// BLOBs are QString.
class SqlValue {
public:
    using Storage = std::variant<std::monostate, int64_t, Money, QString, QDate, QDateTime, bool, double>;

    SqlValue() = default;
    SqlValue(std::nullptr_t) {}
    SqlValue(int v) : v_(int64_t(v)) {}
    SqlValue(int64_t v) : v_(v) {}
    SqlValue(Money v) : v_(v) {}
    SqlValue(const QString& v) : v_(v) {}
    SqlValue(const char* v) : v_(QString::fromUtf8(v)) {}
    SqlValue(QDate v) : v_(v.isValid() ? Storage(v) : Storage()) {}
    SqlValue(const QDateTime& v) : v_(v.isValid() ? Storage(v) : Storage()) {}
    SqlValue(bool v) : v_(v) {}
    SqlValue(double v) : v_(v) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    const Storage& storage() const { return v_; }

    template <class T> bool is() const { return std::holds_alternative<T>(v_); }
    template <class T> const T& get() const { return std::get<T>(v_); }

    // Conversions used by fields; they throw std::invalid_argument when the
    // value cannot be read as the asked type. NULL gives 0, "", invalid date.
    int64_t toInt() const;
    Money toMoney() const;
    QString toString() const;  // plain form: "1234.50", "2026-12-31"
    QDate toDate() const;
    QDateTime toDateTime() const;
    bool toBool() const;

    friend bool operator==(const SqlValue& a, const SqlValue& b);
    friend bool operator!=(const SqlValue& a, const SqlValue& b) { return !(a == b); }
    friend std::ostream& operator<<(std::ostream& out, const SqlValue& v);

private:
    Storage v_;
};

}  // namespace store
