#include "parties/NuovoCodice.h"

#include "store/Dialog.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"

#include <QHash>
#include <algorithm>
#include <memory>

namespace parties {

namespace {

QString sei(int n) { return QString::number(n).rightJustified(6, QLatin1Char('0')); }

// The last code drawn per column and prefix: where the next search starts.
// Only a hint: what the database holds decides.
QHash<QString, int>& ultimi()
{
    static QHash<QString, int> h;
    return h;
}

}  // namespace

// The highest progressive is found by a binary search of "the first
// six-digit code from here on", each step one walk along the ascending
// index of the code column (a MAX over the prefix would read every code of
// it: over 400 ms with 100,000 parties). It starts from the last code this
// program drew, so a run of inserts needs two steps.
QString NuovoCodice(store::Transaction& tr, Ruolo ruolo, const QString& prefisso)
{
    const QString colonna = colonnaCodice(ruolo);
    const QString sql = QStringLiteral("SELECT FIRST 1 %1 FROM ANAGRAFICA WHERE %1 BETWEEN ? AND ? "
                                       "AND CHAR_LENGTH(%1) = 12 AND SUBSTRING(%1 FROM 7 FOR 6) "
                                       "SIMILAR TO '[0-9]{6}' ORDER BY %1")
                            .arg(colonna);
    store::TdmAnno* anno = store::dmAnno();
    std::unique_ptr<store::Statement> proprio;
    store::Statement& primo = anno && anno->isConnected() && &tr == &anno->principale()
                                  ? anno->statement(tr, sql)
                                  : *(proprio = std::make_unique<store::Statement>(tr, sql));
    // the smallest progressive in use from `da` on; 0 when none
    auto primoDa = [&](int da) {
        primo.bindAll({prefisso + sei(da), prefisso + QStringLiteral("999999")});
        const int p = primo.fetch() ? primo.value(0).toString().mid(6, 6).toInt() : 0;
        primo.close();
        return p;
    };
    const QString chiave = colonna + prefisso;
    int massimo = primoDa(std::clamp(ultimi().value(chiave, 1), 1, 999999));
    if (massimo == 0)
        massimo = primoDa(1);
    int alto = 999999;
    if (massimo > 0 && massimo < alto) {
        const int dopo = primoDa(massimo + 1);
        if (dopo == 0)
            alto = massimo;
        else
            massimo = dopo;
    }
    while (massimo > 0 && massimo < alto) {
        const int meta = massimo + 1 + (alto - massimo - 1) / 2;
        const int p = primoDa(meta);
        if (p > 0)
            massimo = p;
        else
            alto = meta - 1;
    }
    ultimi().insert(chiave, massimo + 1);
    if (massimo >= 999999)
        store::refuse(QStringLiteral("Impossibile assegnare un nuovo codice: i codici %1 sono esauriti (ultimo "
                                     "progressivo 999999)!")
                          .arg(prefisso),
                      store::DialogIcon::Error);
    return prefisso + sei(massimo + 1);
}

}  // namespace parties
