/*
 * Creates a new database of one kind from its creation script, which is read as a Qt resource.
 * When a data script is named, its statements go just before the creation script's last statement.
 * runScript creates the database and runs each statement in a transaction, and drops the database
 * if any step throws. creaDatabase decides where the build happens: a connection that
 * percorsoSenzaServer accepts is built under nomeTemporaneo's name and then put in place by
 * pubblicaFile; any other connection is built directly under its own name.
 */
#include "store/DatabaseCreator.h"
#include "store/DataModule.h"
#include "store/FaultPoint.h"
#include "store/SqlScript.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

namespace store {

QString requiredVersion(DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Generale: return QStringLiteral("1.12");
    case DatabaseKind::Azienda: return QStringLiteral("1.15");
    case DatabaseKind::Anno: return QStringLiteral("1.25");
    }
    // An enum value outside the three cases gets an empty string.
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

namespace {

// Reads the whole resource as UTF-8. runScript reads both scripts before createAt, so a name that
// cannot be opened throws before any database exists.
QString leggiRisorsa(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("script di creazione mancante: " + name.toStdString());
    return QString::fromUtf8(f.readAll());
}

}  // namespace

QString creationScript(DatabaseKind kind)
{
    // Every kind other than Generale and Azienda takes the anno script.
    const char* name = kind == DatabaseKind::Generale ? ":/sql/generale.sql"
                       : kind == DatabaseKind::Azienda ? ":/sql/azienda.sql"
                                                       : ":/sql/anno.sql";
    return leggiRisorsa(QString::fromLatin1(name));
}

namespace {

void runScript(const QString& connectionName, DatabaseKind kind, const ConnectParams& params,
               const QString& datiIniziali)
{
    QStringList statements = splitSqlScript(creationScript(kind));
    // With no data script, or an empty creation script, the statements run unchanged.
    if (!datiIniziali.isEmpty() && !statements.isEmpty()) {
        // the version row is the creation script's last statement
        const QStringList dati = splitSqlScript(leggiRisorsa(datiIniziali));
        // Inserting at size()-1 keeps the data statements in order. Example: [A,B,V] with data
        // [d1,d2] becomes [A,B,d1,V] and then [A,B,d1,d2,V].
        for (const QString& sql : dati)
            statements.insert(statements.size() - 1, sql);
    }
    // The attachment is only created once both scripts have been read and split.
    Attachment db;
    db.createAt(connectionName, params);
    // Each statement is committed as soon as it has run.
    try {
        Transaction tr(db);
        for (const QString& sql : statements) {
            faultPoint("creazione:istruzione");
            Statement::exec(tr, sql);
            tr.commit();
        }
    } catch (...) {
        // An error from drop is swallowed so that the original failure is the one rethrown.
        try {
            db.drop();
        } catch (...) {
        }
        throw;
    }
    // Detach happens only on success; the failure path drops the database instead.
    db.detach();
}

}  // namespace

QString nomeTemporaneo(const QString& file) { return file + QStringLiteral(".incompleto"); }

void pubblicaFile(const QString& temporary, const QString& file)
{
    faultPoint("pubblica");
    // link() never replaces an existing file, and the name appears whole
    const QByteArray from = QFile::encodeName(temporary), to = QFile::encodeName(file);
    // A hard link fails when `file` already exists, so an existing database is never overwritten.
    // The error text carries strerror(errno).
    if (::link(from.constData(), to.constData()) != 0)
        throw std::runtime_error(std::string("impossibile creare ") + to.constData() + ": " + std::strerror(errno));
    ::unlink(from.constData());
}

void creaDatabase(const QString& connectionName, DatabaseKind kind, const ConnectParams& params,
                  const QString& datiIniziali)
{
    if (!percorsoSenzaServer(connectionName)) {
        // the server's files cannot be renamed from here: the version row,
        // written last, marks a complete database
        runScript(connectionName, kind, params, datiIniziali);
        return;
    }
    // The temporary name is the file name plus a fixed suffix, so the same target always reuses
    // the same temporary.
    const QString temporary = nomeTemporaneo(connectionName);
    // Any leftover temporary is removed before building starts.
    QFile::remove(temporary);  // left by a creation that was cut short
    runScript(temporary, kind, params, datiIniziali);
    try {
        pubblicaFile(temporary, connectionName);
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

}  // namespace store
