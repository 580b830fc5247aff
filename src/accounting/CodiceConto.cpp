/*
 * Parses and classifies account codes of the form XX.YY.NNNNNN. completaCodiceConto turns masked
 * input into a complete code. The level helpers work only on complete codes, and derive parent
 * codes, child prefixes and indentation from the fixed positions of the dots and groups.
 */
#include "accounting/CodiceConto.h"

namespace accounting {

const char* const kCodiceContoNonValido = "Inserire un codice valido per continuare!";

namespace {

constexpr int kLunghezza = 12;  // "AA.AA.999999"
constexpr int kInizioSottoconto = 6;
const QString kZeri = QStringLiteral("000000");

bool cifra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool lettera(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

bool gruppoConto(const QString& t)
{
    return t.size() == kLunghezza && t[2] == QLatin1Char('.') && t[5] == QLatin1Char('.');
}

}  // namespace

CodiceConto completaCodiceConto(const QString& mascherato)
{
    const CodiceConto nonValido{CodiceConto::NonValido, {}};
    QString t = mascherato.toUpper();
    QString digitato = t;
    // Only dots and blanks belong to the mask, so input with nothing else in it clears the field
    // rather than being refused.
    digitato.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    if (digitato.isEmpty())
        return {CodiceConto::Vuoto, {}};
    if (t.size() > kLunghezza)
        return nonValido;
    // Padding to 12 makes positions 2 and 5 exist even for short input. For example, "01" pads to
    // a blank at position 2 and fails the dot test.
    t = t.leftJustified(kLunghezza, QLatin1Char(' '));
    if (t[2] != QLatin1Char('.') || t[5] != QLatin1Char('.'))
        return nonValido;
    for (int i : {0, 1, 3, 4})
        if (!cifra(t[i]) && !lettera(t[i]))
            return nonValido;

    // Trailing blanks are the untyped tail of the mask. Blanks inside the last group are kept here
    // and are rejected by the digit check below.
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    QString sottoconto = t.mid(kInizioSottoconto);
    if (sottoconto.isEmpty())
        return nonValido;
    for (QChar c : sottoconto)
        if (!cifra(c))
            return nonValido;  // also a blank left inside the group
    // Trace for 01.02.15: sottoconto "15" becomes "000015" and codice becomes 01.02.000015. The
    // group is at most six long, since t has at most 12 characters.
    sottoconto = sottoconto.rightJustified(kLunghezza - kInizioSottoconto, QLatin1Char('0'));
    const QString codice = t.left(kInizioSottoconto) + sottoconto;
    if (codice.mid(3, 2) == QLatin1String("00") && sottoconto != kZeri)
        return nonValido;
    return {CodiceConto::Valido, codice};
}

bool livelloConto(const QString& codice, LivelloConto* livello)
{
    // gruppoConto checks only the length and the dot positions, not the characters.
    if (!gruppoConto(codice))
        return false;
    const bool mastro = codice.mid(3, 2) == QLatin1String("00");
    const bool coda = codice.mid(kInizioSottoconto) != kZeri;
    if (mastro && coda)
        return false;
    if (livello)
        *livello = mastro ? LivelloConto::Mastro : coda ? LivelloConto::Sottoconto : LivelloConto::Conto;
    return true;
}

namespace {
bool diLivello(const QString& codice, LivelloConto atteso)
{
    LivelloConto l;
    return livelloConto(codice, &l) && l == atteso;
}
}  // namespace

bool eMastro(const QString& codice) { return diLivello(codice, LivelloConto::Mastro); }
bool eConto(const QString& codice) { return diLivello(codice, LivelloConto::Conto); }
bool eSottoconto(const QString& codice) { return diLivello(codice, LivelloConto::Sottoconto); }

QString codicePadre(const QString& codice)
{
    LivelloConto l;
    if (!livelloConto(codice, &l) || l == LivelloConto::Mastro)
        return {};
    // For example, 01.02.000015 gives 01.02.000000, and 01.02.000000 gives 01.00.000000.
    return l == LivelloConto::Sottoconto ? codice.left(5) + QLatin1Char('.') + kZeri
                                         : codice.left(2) + QStringLiteral(".00.") + kZeri;
}

QString prefissoFigli(const QString& codice)
{
    LivelloConto l;
    // An invalid code or a sottoconto is returned whole. Otherwise 01.00.000000 gives "01." and
    // 01.02.000000 gives "01.02.".
    if (!livelloConto(codice, &l) || l == LivelloConto::Sottoconto)
        return codice;
    return codice.left(l == LivelloConto::Mastro ? 3 : kInizioSottoconto);
}

int livelloTipo(const QString& tipo)
{
    static const char* const ordine[] = {"AT", "PA", "CO", "RI"};
    // The first matching prefix wins, in the order listed.
    for (int i = 0; i < 4; ++i)
        if (tipo.startsWith(QLatin1String(ordine[i])))
            return i + 1;
    return 5;
}

QString descrizioneIndentata(const QString& codice, const QString& descrizione)
{
    // The code is not validated here. A non-zero second group adds two blanks and a non-zero last
    // group two more, so a mastro gets none, a conto two and a sottoconto four.
    int rientro = 0;
    if (codice.mid(3, 2) != QLatin1String("00"))
        rientro += 2;
    if (codice.mid(kInizioSottoconto, 6) != kZeri)
        rientro += 2;
    return QString(rientro, QLatin1Char(' ')) + descrizione;
}

}  // namespace accounting
