/*
 * Brings a database's schema up to the version the program requires by running numbered SQL
 * scripts in order. ControllaVersione reads the stored version through LeggiVersione and, when it
 * differs from the required one, upgrade checks that the two versions are comparable and that no
 * other workstation is connected, then calls EseguiScript once per minor step. EseguiScript reads
 * each script from the installation's Sql folder or else from the program's resources, splits it,
 * and feeds every statement to runScriptStatement on the caller's transaction. It commits at the
 * script's end and confirms that the script wrote its target version.
 */
#include "store/SchemaVersion.h"
#include "store/AltreConnessioni.h"
#include "store/Attachment.h"
#include "store/Dialog.h"
#include "store/FaultPoint.h"
#include "store/GuardiaScript.h"
#include "store/SqlScript.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QFile>
#include <QRegularExpression>

namespace store {

namespace {

struct Version {
    quint16 major = 0;
    quint16 minor = 0;
};

// Reads "major.minor", taking at most two characters after the first dot: "3.07" gives 3 and 7,
// "3.123" gives 3 and 12; no dot, an empty or non-numeric part, or a part above 65535 fails.
bool parseVersion(const QString& text, Version* v)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    bool okMajor = false, okMinor = false;
    const uint major = text.left(dot).toUInt(&okMajor);
    const uint minor = text.mid(dot + 1, 2).toUInt(&okMinor);
    if (!okMajor || !okMinor || major > 65535 || minor > 65535)
        return false;
    *v = {quint16(major), quint16(minor)};
    return true;
}

// Pads the minor to two digits, so 3 and 7 give "3.07", the form used in script names and stored
// versions.
QString targetText(quint16 major, quint16 minor)
{
    return QStringLiteral("%1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
}

void upgrade(Transaction& query, const QString& folder, const QString& label, const QString& current,
             const QString& required)
{
    Version have, want;
    if (!parseVersion(current, &have) || !parseVersion(required, &want))
        refuse(QStringLiteral("ATTENZIONE! Impossibile leggere la versione del database %1 (\"%2\")!")
                   .arg(label, current),
               DialogIcon::Error);
    if (have.major != want.major)
        refuse(QStringLiteral("Aggiornare il database %1 alla versione %2.00 prima di continuare!")
                   .arg(label)
                   .arg(have.major));
    if (want.minor < have.minor)
        refuse(QStringLiteral("Trovato database %1 versione %2! È necessario aggiornare il programma!")
                   .arg(label, current));
    // the scripts change definitions other workstations are using
    if (altreConnessioni(query.attachment()) > 0)
        refuse(inUsoSuAltrePostazioni(QStringLiteral("Il database %1").arg(label),
                                      QStringLiteral("aggiornarlo alla versione %1").arg(required)),
               DialogIcon::Warning);
    // Runs one script per minor step past the current one: from 3.05 to 3.07 it runs 3.06 then
    // 3.07. A failed script has already shown its own message, so the abort is silent.
    for (uint minor = uint(have.minor) + 1; minor <= want.minor; ++minor)
        if (!EseguiScript(query, folder, label, targetText(want.major, quint16(minor))))
            abortSilently();
}

// Statements whose guards say they are done are passed over (GuardiaScript.h).
// COMMIT and ROLLBACK lines act on the script's transaction; a definition
// (CREATE, ALTER, DROP ...) is committed at once, since the engine applies
// it only at commit and the next statements may use it; data statements
// between two commits stand or fall together.
void runScriptStatement(Transaction& tr, const QString& sql)
{
    // Matches COMMIT or ROLLBACK, with optional WORK and RETAIN/RETAINING, in any letter case.
    // Both become retaining calls, so the transaction stays usable for the statements that follow.
    static const QRegularExpression control(
        QStringLiteral("^\\s*(COMMIT|ROLLBACK)(\\s+WORK)?(\\s+RETAIN(ING)?)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    faultPoint("aggiornamento:istruzione");
    const QRegularExpressionMatch m = control.match(sql);
    if (m.hasMatch()) {
        if (m.captured(1).toUpper() == QLatin1String("COMMIT"))
            tr.commitRetaining();
        else
            tr.rollbackRetaining();
        return;
    }
    if (!guardieSoddisfatte(tr, sql))
        return;  // done by an earlier run of the script
    Statement s(tr, sql);
    s.execute();
    if (s.isDdl())
        tr.commitRetaining();
}

}  // namespace

// True only for a pair with the same major and a lower current minor; an unreadable version or a
// different major never counts as an upgrade here.
bool versioneDaAggiornare(const QString& current, const QString& required)
{
    Version have, want;
    return parseVersion(current, &have) && parseVersion(required, &want) && have.major == want.major
           && have.minor < want.minor;
}

// For example, folder "/data/", label "anno" and target "3.07" give "/data/Sql/anno_v_3.07.sql".
QString upgradeScriptPath(const QString& folder, const QString& label, const QString& target)
{
    return folder + QStringLiteral("Sql/") + label + QStringLiteral("_v_") + target + QStringLiteral(".sql");
}

QString LeggiVersione(Transaction& query)
{
    try {
        // The "0" returned for a null value or a failed query has no dot, so upgrade refuses it as
        // an unreadable version.
        const SqlValue v = Statement::scalar(query, QStringLiteral("SELECT version FROM dummy"));
        return v.isNull() ? QStringLiteral("0") : v.toString().trimmed();
    } catch (const std::exception&) {
        return QStringLiteral("0");
    }
}

void ControllaVersione(Transaction& query, const QString& folder, const QString& label, const QString& required)
{
    // finish commits only a transaction that this call found inactive and left active, on both the
    // normal and the failing exit. On the failing path, an error from that commit is swallowed so
    // the original exception is the one rethrown.
    const bool wasActive = query.isActive();
    auto finish = [&] {
        if (!wasActive && query.isActive())
            query.commit();
    };
    try {
        const QString current = LeggiVersione(query);
        if (current != required)
            upgrade(query, folder, label, current, required);
    } catch (...) {
        try {
            finish();
        } catch (...) {
        }
        throw;
    }
    finish();
}

bool EseguiScript(Transaction& query, const QString& folder, const QString& label, const QString& target)
{
    const QString path = upgradeScriptPath(folder, label, target);
    QFile file(path);
    // the installation's Sql folder comes first; the program carries the
    // scripts of its own schema steps for an installation that lacks them
    if (!file.exists())
        file.setFileName(QStringLiteral(":/sql/upgrade/%1_v_%2.sql").arg(label, target));
    if (!file.exists()) {
        showMessage(QStringLiteral("Non trovo il file %1, aggiornare il database %2 alla versione %3 manualmente prima di continuare!")
                        .arg(path, label, target),
                    DialogIcon::Error);
        return false;
    }
    const QString failure = QStringLiteral("Errore nell'aggiornamento del database %1 alla versione %2! Aggiornare manualmente prima di continuare!")
                                .arg(label, target);
    if (!file.open(QIODevice::ReadOnly)) {
        showMessage(failure, DialogIcon::Error);
        return false;
    }
    const QStringList statements = splitSqlScript(QString::fromUtf8(file.readAll()));
    // Holds the statement being run, so the failure message can show which one stopped the script.
    QString running;
    try {
        for (const QString& sql : statements) {
            running = sql;
            runScriptStatement(query, sql);
        }
        query.commitRetaining();
    } catch (const std::exception& e) {
        // what ran since the last commit is undone; the version is written
        // by the script's last statements, so the database keeps its own
        try {
            query.rollbackRetaining();
        } catch (...) {
        }
        showMessage(failure + QStringLiteral("\nIstruzione non eseguita:\n%1\n%2").arg(running, QString::fromUtf8(e.what())),
                    DialogIcon::Error);
        return false;
    }
    // A script that ran without error but did not write its target version is still reported as a
    // failed upgrade.
    if (LeggiVersione(query) != target) {
        showMessage(failure, DialogIcon::Error);
        return false;
    }
    showMessage(QStringLiteral("Aggiornamento del database %1 alla versione %2 riuscito!").arg(label, target));
    return true;
}

}  // namespace store
