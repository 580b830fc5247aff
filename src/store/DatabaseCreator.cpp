#include "store/DatabaseCreator.h"
#include "store/SqlScript.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QFile>

namespace store {

QString requiredVersion(DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Generale: return QStringLiteral("1.11");
    case DatabaseKind::Azienda: return QStringLiteral("1.13");
    case DatabaseKind::Anno: return QStringLiteral("1.22");
    }
    return {};
}

QString versionLabel(DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Generale: return QStringLiteral("generale");
    case DatabaseKind::Azienda: return QStringLiteral("azienda");
    case DatabaseKind::Anno: return QStringLiteral("Anno");
    }
    return {};
}

QString creationScript(DatabaseKind kind)
{
    const char* name = kind == DatabaseKind::Generale ? ":/sql/generale.sql"
                       : kind == DatabaseKind::Azienda ? ":/sql/azienda.sql"
                                                       : ":/sql/anno.sql";
    QFile f(QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("script di creazione mancante: ") + name);
    return QString::fromUtf8(f.readAll());
}

void creaDatabase(const QString& connectionName, DatabaseKind kind, const ConnectParams& params)
{
    const QStringList statements = splitSqlScript(creationScript(kind));
    Attachment db;
    db.createAt(connectionName, params);
    try {
        Transaction tr(db);
        for (const QString& sql : statements) {
            Statement::exec(tr, sql);
            tr.commit();
        }
    } catch (...) {
        try {
            db.drop();
        } catch (...) {
        }
        throw;
    }
    db.detach();
}

}  // namespace store
