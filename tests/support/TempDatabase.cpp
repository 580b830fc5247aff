/*
 * Gives tests a new database file in its own temporary directory, with one connection and one
 * transaction opened at construction, and builds database files from SQL scripts. ddl commits
 * after each statement, so objects one statement creates exist before the next uses them. The
 * destructor ends the transaction before the connection. creaDaScript likewise commits each
 * statement of the split script and detaches at the end.
 */
#include "support/TempDatabase.h"

#include "store/SqlScript.h"
#include "store/Statement.h"

#include <QFile>
#include <stdexcept>

namespace testsupport {

TempDatabase::TempDatabase(const QString& fileName)
    : path_(dir_.filePath(fileName)),
      attachment_(store::Attachment::create(path_)),
      transaction_(std::make_unique<store::Transaction>(*attachment_))
{
}

TempDatabase::~TempDatabase()
{
    // The transaction runs on the attachment, so it goes first.
    transaction_.reset();
    attachment_.reset();
}

void TempDatabase::ddl(std::initializer_list<const char*> statements)
{
    for (const char* sql : statements) {
        store::Statement::exec(*transaction_, QString::fromUtf8(sql));
        transaction_->commit();
    }
}

std::unique_ptr<store::Attachment> TempDatabase::connectAgain() const
{
    return store::Attachment::connect(path_);
}

void creaDaScript(const QString& file, const QString& scriptFile)
{
    QFile script(scriptFile);
    // A missing script throws, naming the file, before any database is created.
    if (!script.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing " + scriptFile.toStdString());
    auto db = store::Attachment::create(file);
    {
        store::Transaction tr(*db);
        for (const QString& sql : store::splitSqlScript(QString::fromUtf8(script.readAll()))) {
            store::Statement::exec(tr, sql);
            tr.commit();
        }
    }
    // Detached before returning, so the file is free for the copies and connections the tests make
    // of it.
    db->detach();
}

}  // namespace testsupport
