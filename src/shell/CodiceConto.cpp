/*
 * Turns a typed account code into the full "AA.AA.999999" form: two groups of two letters or
 * digits, then up to six digits padded with leading zeros. Input made only of dots and blanks
 * gives Vuoto, and any other shape gives NonValido. For example, "ab.01.5" becomes "AB.01.5",
 * passes the prefix checks and is trimmed. Its last group "5" is padded to "000005", giving
 * "AB.01.000005". Input longer than 12 characters is refused before padding.
 */
#include "shell/CodiceConto.h"

namespace shell {

const char* const kCodiceContoNonValido = "Inserire un codice valido per continuare!";

namespace {

constexpr int kLunghezza = 12;  // "AA.AA.999999"
constexpr int kInizioSottoconto = 6;

bool cifra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool lettera(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

}  // namespace

CodiceConto completaCodiceConto(const QString& mascherato)
{
    const CodiceConto nonValido{CodiceConto::NonValido, {}};
    QString t = mascherato.toUpper();
    QString digitato = t;
    digitato.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    if (digitato.isEmpty())
        return {CodiceConto::Vuoto, {}};
    if (t.size() > kLunghezza)
        return nonValido;
    t = t.leftJustified(kLunghezza, QLatin1Char(' '));
    // A code shorter than five characters fails here, since padding leaves a blank in the prefix.
    if (t.left(5).contains(QLatin1Char(' ')) || t[2] != QLatin1Char('.') || t[5] != QLatin1Char('.'))
        return nonValido;
    for (int i : {0, 1, 3, 4})
        if (!cifra(t[i]) && !lettera(t[i]))
            return nonValido;

    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    QString sottoconto = t.mid(kInizioSottoconto);
    if (sottoconto.isEmpty())
        return nonValido;
    for (QChar c : sottoconto)
        if (!cifra(c))
            return nonValido;  // also a blank left inside the group
    // a code of 7 to 11 characters: the last group gets its leading zeros
    if (t.size() > kInizioSottoconto && t.size() < kLunghezza)
        sottoconto = sottoconto.rightJustified(kLunghezza - kInizioSottoconto, QLatin1Char('0'));
    return {CodiceConto::Valido, t.left(kInizioSottoconto) + sottoconto};
}

}  // namespace shell
