#include "parties/NuovoCodice.h"

#include "store/Dialog.h"
#include "store/Statement.h"

namespace parties {

QString NuovoCodice(store::Transaction& tr, Ruolo ruolo, const QString& prefisso)
{
    const QString colonna = colonnaCodice(ruolo);
    const QString sql = QStringLiteral("SELECT MAX(%1) FROM ANAGRAFICA WHERE %1 BETWEEN ? AND ? "
                                       "AND CHAR_LENGTH(%1) = 12 AND SUBSTRING(%1 FROM 7 FOR 6) SIMILAR TO "
                                       "'[0-9]{6}'")
                            .arg(colonna);
    const store::SqlValue massimo =
        store::Statement::scalar(tr, sql, {prefisso + QStringLiteral("000001"), prefisso + QStringLiteral("999999")});
    int progressivo = 1;
    if (!massimo.isNull())
        progressivo = massimo.toString().mid(6, 6).toInt() + 1;
    if (progressivo > 999999)
        store::refuse(QStringLiteral("Impossibile assegnare un nuovo codice: i codici %1 sono esauriti (ultimo "
                                     "progressivo 999999)!")
                          .arg(prefisso),
                      store::DialogIcon::Error);
    return prefisso + QString::number(progressivo).rightJustified(6, QLatin1Char('0'));
}

}  // namespace parties
