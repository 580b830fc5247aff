/*
 * Reads the masked text of a code field: an empty mask gives Vuoto, a blank or short head is
 * refused, and a short all-digit progressive is zero-padded.
 */
#include "parties/CodiceParte.h"

namespace parties {

namespace {

bool haLettere(const QString& s)
{
    for (QChar c : s)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            return true;
    return false;
}

}  // namespace

CodiceParte completaCodiceParte(const QString& mascherato)
{
    QString t = mascherato.toUpper();
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    QString senzaMaschera = t;
    senzaMaschera.remove(QLatin1Char('.'));
    // Dots are the mask's separators, so text holding only dots and blanks counts as empty.
    if (senzaMaschera.trimmed().isEmpty())
        return {};
    if (t.size() < 5 || t.left(5).contains(QLatin1Char(' ')))
        return {CodiceParte::NonValido, {}};
    if (t.size() > 6 && t.size() < 12 && !haLettere(t.mid(6))) {
        QString progressivo = t.mid(6);
        // Blanks inside the tail go before padding: "CL.IT.4 2" becomes CL.IT.000042.
        progressivo.remove(QLatin1Char(' '));
        t = t.left(6) + progressivo.rightJustified(6, QLatin1Char('0'));
    }
    return {CodiceParte::Valido, t};
}

}  // namespace parties
