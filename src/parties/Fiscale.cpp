/*
 * Checks the form and check character of Italian VAT numbers and tax codes, working only on the
 * text's characters and showing nothing.
 */
#include "parties/Fiscale.h"

namespace parties {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isUpper(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
int digit(QChar c) { return c.unicode() - '0'; }

// Value of a character at an odd position (1, 3, ... 15) of a tax code.
int oddValue(QChar c)
{
    // An odd-position character is worth its index in the table for its kind.
    static const QString letters = QStringLiteral("BAKPLCQDREVOSFTGUHMINJWZYX");
    static const QString digits = QStringLiteral("10   2 3 4   5 6 7 8 9");
    return int(isDigit(c) ? digits.indexOf(c) : letters.indexOf(c));
}

// Letters count from zero here: A is 0, Z is 25.
int evenValue(QChar c) { return isDigit(c) ? digit(c) : c.unicode() - 'A'; }

}  // namespace

bool VerificaPartitaIVA(const QString& t)
{
    if (t.size() != 11)
        return false;
    for (QChar c : t)
        if (!isDigit(c))
            return false;
    // The first seven digits cannot all be zero.
    if (t.left(7).toInt() == 0)
        return false;
    const int office = t.mid(7, 3).toInt();
    if (!((office >= 1 && office <= 121) || office == 999))
        return false;
    int sum = 0;
    for (int i = 0; i < 10; i += 2) {
        sum += digit(t[i]);
        const int d = digit(t[i + 1]);
        // Digits at odd indexes are doubled and their digits summed: 7 gives 14, so 5.
        sum += d >= 5 ? 2 * d - 9 : 2 * d;
    }
    const int r = sum % 10;
    // The check digit brings the total to a multiple of ten: a sum of 43 needs 7, a sum of 40
    // needs 0.
    return digit(t[10]) == (r == 0 ? 0 : 10 - r);
}

bool VerificaCodiceFiscale(const QString& t)
{
    if (t.size() != 16)
        return false;
    for (int i : {0, 1, 2, 3, 4, 5, 11})
        if (!isUpper(t[i]))
            return false;
    if (!QStringLiteral("ABCDEHLMPRST").contains(t[8]))
        return false;
    for (int i : {6, 7, 9, 10, 12, 13, 14})
        if (!isDigit(t[i]))
            return false;
    if (!isUpper(t[15]))
        return false;
    int sum = 0;
    for (int i = 0; i < 15; ++i)
        sum += (i % 2 == 0) ? oddValue(t[i]) : evenValue(t[i]);
    return t[15].unicode() == 'A' + sum % 26;
}

}  // namespace parties
