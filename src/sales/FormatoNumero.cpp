/*
 * Checks and applies the document-number format. The first A becomes the four-digit year, the
 * first T becomes the type code, and the single run of N becomes the zero-padded number. Every
 * other character is copied as it stands.
 */
#include "sales/FormatoNumero.h"

namespace sales {

bool formatoNumeroValido(const QString& formato)
{
    if (formato.isEmpty())
        return true;
    const qsizetype primo = formato.indexOf(QLatin1Char('N'));
    if (primo < 0)
        return false;
    qsizetype fine = primo;
    while (fine < formato.size() && formato.at(fine) == QLatin1Char('N'))
        ++fine;
    // Any N after the first run makes the format invalid. For example, "NN/A" passes and "N/NN"
    // fails.
    return formato.indexOf(QLatin1Char('N'), fine) < 0;
}

QString formattaNumero(int64_t numero, const QString& tipo, const QString& formato, QDate data)
{
    const QString cifre = QString::number(numero);
    if (formato.isEmpty() || !formatoNumeroValido(formato))
        return cifre;
    const qsizetype anno = formato.indexOf(QLatin1Char('A'));
    const qsizetype tipoAt = formato.indexOf(QLatin1Char('T'));
    const qsizetype primoN = formato.indexOf(QLatin1Char('N'));
    // The count equals the run's length, because validation allows only one run.
    const qsizetype larghezza = formato.count(QLatin1Char('N'));
    QString risultato;
    for (qsizetype i = 0; i < formato.size(); ++i) {
        if (i == anno)
            risultato += QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0'));
        else if (i == tipoAt)
            risultato += tipo;
        else if (i == primoN) {
            // The number is padded but never cut. Adding width - 1 to the index jumps past the
            // run. For example, "NNN/A" with 7 gives "007/" followed by the year.
            risultato += cifre.rightJustified(larghezza, QLatin1Char('0'));
            i += larghezza - 1;
        } else
            risultato += formato.at(i);
    }
    return risultato;
}

}  // namespace sales
