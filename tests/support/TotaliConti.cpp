/*
 * Counts the chart's accounts whose stored DARE or AVERE differ from their MOVRIG rows, building
 * one SQL query where two correlated subqueries sum the absolute amounts per side.
 */
#include "support/TotaliConti.h"

#include "store/Statement.h"

namespace testsupport {

int64_t contiConTotaliErrati(store::Transaction& tr)
{
    // the side a row counts on, as the ledger has it
    const char* lato = "CASE WHEN (R.D_A = 'D' AND R.IMPORTO_VAL >= 0) OR (R.D_A = 'A' AND R.IMPORTO_VAL < 0) "
                       "THEN 'D' ELSE 'A' END";
    const QString somma = QStringLiteral("(SELECT COALESCE(SUM(ABS(R.IMPORTO_VAL)), 0) FROM MOVRIG R "
                                         "WHERE R.NUM_CONTO = P.CODICE AND %1 = '%2')");
    // The CASE in lato puts a row on D when it is D and non-negative or A and negative, so an A
    // row of -50 adds 50 to DARE.
    return store::Statement::scalar(tr, QStringLiteral("SELECT COUNT(*) FROM PCONTI P WHERE P.DARE <> %1 OR P.AVERE <> %2")
                                            .arg(somma.arg(QLatin1String(lato), QStringLiteral("D")),
                                                 somma.arg(QLatin1String(lato), QStringLiteral("A"))))
        .toInt();
}

}  // namespace testsupport
