#pragma once

#include "store/Event.h"
#include "store/SqlValue.h"

#include <QString>
#include <optional>

namespace store {

class Dataset;
class Transaction;
struct ColumnInfo;

// Where a field's codes are looked up: the table, its code and description
// columns and the database it lives in. A description field also names the
// code field it belongs to.
struct LookupInfo {
    QString table;
    QString keyColumn;
    QString resultColumn;
    Transaction* transaction = nullptr;  // none: the field's own dataset's
    QString keyField;                    // for a description field
    QString newRecordCommand;            // opens the window for a new record
};

enum class FieldType { Unknown, Integer, Money, Text, Date, DateTime, Memo, Boolean, Float };

// One column of a dataset, typed from the statement's metadata. A field can
// be asked for before the dataset is first opened (to bind handlers and set
// labels); it takes its type when the dataset learns its columns.
class Field {
public:
    Field(Dataset& dataset, const QString& name);

    Dataset& dataset() const { return dataset_; }
    const QString& name() const { return name_; }
    int index() const { return index_; }
    FieldType type() const { return type_; }
    int size() const { return size_; }          // characters of a text
    int decimals() const { return decimals_; }  // decimals of a numeric
    bool required() const { return required_; }
    void setRequired(bool r) { required_ = r; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool r) { readOnly_ = r; }
    // Belongs to the dataset's table and is stored by post.
    bool stored() const { return stored_; }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // A text of several lines (notes): keeps line breaks and tabs. Every
    // other text field takes one line and refuses control characters.
    bool multiriga() const { return multiriga_ || type_ == FieldType::Memo; }
    void setMultiriga(bool v) { multiriga_ = v; }
    QString displayLabel() const { return label_.isEmpty() ? name_ : label_; }
    void setDisplayLabel(const QString& l) { label_ = l; }
    // "#,##0.00" style for numbers, Qt date patterns for dates.
    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& f) { displayFormat_ = f; }
    const QString& editFormat() const { return editFormat_; }
    void setEditFormat(const QString& f) { editFormat_ = f; }

    SqlValue value() const;
    SqlValue oldValue() const;  // as read from the database
    bool isNull() const { return value().isNull(); }
    QString asString() const;
    int64_t asInteger() const { return value().toInt(); }
    Money asMoney() const { return value().toMoney(); }
    QDate asDate() const { return value().toDate(); }
    QDateTime asDateTime() const { return value().toDateTime(); }
    bool asBool() const { return value().toBool(); }

    // Writes the value into the row being edited or inserted: validate runs
    // with the new value in place and a refusal puts the old one back; then
    // change runs. An unchanged value is still written (see ImpostaValore).
    void setValue(const SqlValue& v);
    // Parses operator text in the field's type (Italian numbers and dates).
    void setText(const QString& text);
    void clear() { setValue(SqlValue()); }

    QString displayText() const { return format(value(), displayFormat_); }
    QString editText() const { return format(value(), editFormat_); }
    QString format(const SqlValue& v, const QString& pattern) const;

    Event<Field&> onValidate;
    Event<Field&> onChange;

    const LookupInfo* lookup() const { return lookup_ ? &*lookup_ : nullptr; }
    void setLookup(const LookupInfo& info) { lookup_ = info; }

    // Used by the dataset.
    void bindColumn(int index, const ColumnInfo& column, bool stored, bool filledByDatabase = false);
    SqlValue coerce(const SqlValue& v) const;

private:
    Dataset& dataset_;
    QString name_;
    int index_ = -1;
    FieldType type_ = FieldType::Unknown;
    int size_ = 0;
    int decimals_ = 0;
    bool required_ = false;
    bool readOnly_ = false;
    bool stored_ = false;
    bool visible_ = true;
    bool multiriga_ = false;
    QString label_, displayFormat_, editFormat_;
    std::optional<LookupInfo> lookup_;
};

}  // namespace store
