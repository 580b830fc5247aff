#pragma once

#include "store/Attachment.h"
#include "store/Transaction.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A fresh embedded database in its own temporary folder, removed with the
// object, with one attachment and one transaction ready.
class TempDatabase {
public:
    explicit TempDatabase(const QString& fileName = QStringLiteral("test.fdb"));
    ~TempDatabase();

    QString folder() const { return dir_.path(); }
    const QString& path() const { return path_; }
    store::Attachment& attachment() { return *attachment_; }
    store::Transaction& transaction() { return *transaction_; }
    // Runs each statement and commits it (schema set-up).
    void ddl(std::initializer_list<const char*> statements);
    // A second attachment to the same file.
    std::unique_ptr<store::Attachment> connectAgain() const;

private:
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<store::Attachment> attachment_;
    std::unique_ptr<store::Transaction> transaction_;
};

// Builds the database `file` from the SQL script `scriptFile` (a database
// as an older version of the program made it), each statement committed.
void creaDaScript(const QString& file, const QString& scriptFile);

}  // namespace testsupport
