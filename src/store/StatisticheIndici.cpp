/*
 * Decides whether the engine's index figures are stale and, if so, computes them again. aggiorna
 * runs stantie in a short transaction of its own and commits it before ricalcola opens another.
 * stantie tries the recorded check first and then always falls back to the empty-table probe.
 * ricalcola runs SET STATISTICS on each active user index and commits, then stamps
 * STATISTICHE_INDICI with the schema version, the sequence value and the row estimate. Any FbError
 * is logged rather than thrown.
 */
#include "store/StatisticheIndici.h"

#include "store/Attachment.h"
#include "store/FbError.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QStringList>

#include <algorithm>

namespace store {

namespace {

Q_LOGGING_CATEGORY(lcStatistiche, "brivanta.archivio")

QString quotato(const QString& nome) { return QLatin1Char('"') + QString(nome).replace('"', "\"\"") + QLatin1Char('"'); }

bool haTabella(Transaction& tr, const char* nome)
{
    // The name is compared with the stored relation name as given, so callers pass it exactly as
    // the catalogue holds it.
    return Statement::scalar(tr, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                             {QString::fromLatin1(nome)})
               .toInt()
           > 0;
}

// Tables with rows whose indexes still carry the figure of an empty table.
bool indiciDiTabelleVuote(Transaction& tr)
{
    // STATISTICHE_INDICI is left out because ricalcola computes figures before writing its row.
    // Its index would otherwise read 0 over a table with a row, and every open would recompute.
    QStringList tabelle;
    {
        Statement q(tr, QStringLiteral("SELECT DISTINCT TRIM(I.RDB$RELATION_NAME) FROM RDB$INDICES I "
                                       "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = I.RDB$RELATION_NAME "
                                       "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 "
                                       "AND COALESCE(I.RDB$STATISTICS, 0) = 0 "
                                       "AND I.RDB$RELATION_NAME <> 'STATISTICHE_INDICI'"));
        // The names are collected and the cursor released at the block's end, before any probe
        // below runs on the same transaction.
        while (q.fetch())
            tabelle << q.value(0).toString();
    }
    return std::any_of(tabelle.begin(), tabelle.end(), [&](const QString& t) {
        // scalar yields NULL when the table has no row. With A empty and B holding rows, A gives
        // NULL and B gives 1, so the result is true and the search stops at B.
        return !Statement::scalar(tr, QStringLiteral("SELECT FIRST 1 1 FROM %1").arg(quotato(t))).isNull();
    });
}

bool registroScaduto(Transaction& tr)
{
    // The LEFT JOIN from RDB$DATABASE always yields one row, with NULL columns when no record 1
    // exists.
    Statement q(tr, QStringLiteral("SELECT S.VERSIONE, S.SCRITTE, S.RIGHE, (SELECT FIRST 1 VERSION FROM DUMMY), "
                                   "GEN_ID(G_RIGHE_SCRITTE, 0) FROM RDB$DATABASE LEFT JOIN STATISTICHE_INDICI S ON S.ID = 1"));
    // The fetch result needs no check, since the query always yields one row.
    q.fetch();
    if (q.value(0).isNull() || q.value(0).toString() != q.value(3).toString())
        return true;
    const int64_t scritte = q.value(4).toInt() - q.value(1).toInt();
    // With RIGHE 20,000 the limit is 4,000, so 4,500 writes are stale. With RIGHE 2,000 the fifth
    // is 400 and the floor of 1,000 applies.
    return scritte > std::max(StatisticheIndici::kSogliaMinima, q.value(2).toInt() / 5);
}

}  // namespace

bool StatisticheIndici::stantie(Transaction& tr)
{
    if (haTabella(tr, "STATISTICHE_INDICI") && registroScaduto(tr))
        return true;
    return indiciDiTabelleVuote(tr);
}

int StatisticheIndici::ricalcola(Attachment& db)
{
    Transaction tr(db);
    QStringList indici;
    {
        Statement q(tr, QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I "
                                       "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = I.RDB$RELATION_NAME "
                                       "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0"));
        while (q.fetch())
            indici << q.value(0).toString();
    }
    for (const QString& i : indici)
        Statement::exec(tr, QStringLiteral("SET STATISTICS INDEX %1").arg(quotato(i)));
    // The statistics commit before the record is written, so a failure while recording keeps them.
    tr.commit();
    // A primary key index with figure 0.0005 counts 2,000 rows; an index still at 0 adds nothing.
    if (haTabella(tr, "STATISTICHE_INDICI")) {
        // rows held now, as the primary keys' figures give them (1 / keys)
        Statement::exec(tr, QStringLiteral(
                                "UPDATE OR INSERT INTO STATISTICHE_INDICI (ID, VERSIONE, SCRITTE, RIGHE, CALCOLATE) "
                                "VALUES (1, (SELECT FIRST 1 VERSION FROM DUMMY), GEN_ID(G_RIGHE_SCRITTE, 0), "
                                "(SELECT CAST(COALESCE(SUM(1 / I.RDB$STATISTICS), 0) AS BIGINT) FROM RDB$INDICES I "
                                " JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                                " WHERE C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND I.RDB$STATISTICS > 0), "
                                "CURRENT_TIMESTAMP) MATCHING (ID)"));
        tr.commit();
    }
    return int(indici.size());
}

StatisticheIndici::Esito StatisticheIndici::aggiorna(Attachment& db)
{
    Esito esito;
    QElapsedTimer t;
    t.start();
    try {
        bool vecchie = false;
        {
            Transaction tr(db);
            vecchie = stantie(tr);
            tr.commit();
        }
        if (vecchie) {
            esito.indici = ricalcola(db);
            esito.ricalcolate = true;
        }
    } catch (const FbError& e) {
        // Only FbError is caught; any other exception leaves aggiorna.
        qCWarning(lcStatistiche) << "statistiche degli indici non aggiornate:" << e.message();
    }
    // Elapsed time is filled in even after a logged failure.
    esito.millisecondi = t.elapsed();
    if (esito.ricalcolate)
        qCInfo(lcStatistiche) << "statistiche di" << esito.indici << "indici ricalcolate in" << esito.millisecondi << "ms";
    return esito;
}

}  // namespace store
