/*
 * Pulls the demo options out of the command-line arguments. prendi removes each option together
 * with its value, numero converts the value and checks its range, and leggiOpzioniDemo assembles
 * an OpzioniDemo whose defaults stay for any option not given. All four options are taken out
 * before any check, so they are gone from the list even when an error is returned.
 */
#include "demo/OpzioniDemo.h"

#include <limits>

namespace demo {

namespace {

// The value after `nome`, both taken out of the list; empty when absent.
std::optional<QString> prendi(QStringList& argomenti, const char* nome, QString& errore)
{
    // Only the first occurrence is taken, so a repeated option stays in the list. An option with
    // no value after it is removed and sets errore, overwriting any earlier message.
    const qsizetype i = argomenti.indexOf(QString::fromLatin1(nome));
    if (i < 0)
        return std::nullopt;
    if (i + 1 >= argomenti.size()) {
        errore = QStringLiteral("Manca il valore dell'opzione %1").arg(QString::fromLatin1(nome));
        argomenti.remove(i);
        return std::nullopt;
    }
    const QString valore = argomenti.at(i + 1);
    argomenti.remove(i, 2);
    return valore;
}

bool numero(const std::optional<QString>& testo, const char* nome, qint64 minimo, qint64 massimo, qint64& out,
            QString& errore)
{
    // An absent option leaves `out`, and so the default, untouched.
    if (!testo)
        return true;
    bool ok = false;
    const qint64 v = testo->toLongLong(&ok);
    if (!ok || v < minimo || v > massimo) {
        errore = QStringLiteral("Valore non valido per %1: %2 (da %3 a %4)")
                     .arg(QString::fromLatin1(nome), *testo).arg(minimo).arg(massimo);
        return false;
    }
    out = v;
    return true;
}

}  // namespace

std::optional<OpzioniDemo> leggiOpzioniDemo(QStringList& argomenti, QString& errore)
{
    errore.clear();
    const auto codice = prendi(argomenti, "--demo", errore);
    const auto anno = prendi(argomenti, "--demo-anno", errore);
    const auto dimensione = prendi(argomenti, "--demo-size", errore);
    const auto seme = prendi(argomenti, "--demo-seed", errore);
    if (!codice && errore.isEmpty() && (anno || dimensione || seme))
        errore = QStringLiteral("Le opzioni --demo-anno, --demo-size e --demo-seed valgono solo con --demo CODICE");
    if (!codice || !errore.isEmpty())
        return std::nullopt;
    OpzioniDemo o;
    o.codice = codice->toUpper();
    qint64 a = 0, n = o.registrazioni, s = qint64(o.seme);
    // Example: "--demo abc --demo-size 500" gives codice "ABC", 500 entries, year 0 and seed 1.
    // "--demo-size 12x" fails toLongLong, so nothing is returned and errore is set.
    if (!numero(anno, "--demo-anno", 2000, 2999, a, errore) || !numero(dimensione, "--demo-size", 1, 10000000, n, errore)
        || !numero(seme, "--demo-seed", 0, std::numeric_limits<qint64>::max(), s, errore))
        return std::nullopt;
    o.anno = int(a);
    o.registrazioni = int(n);
    o.seme = uint64_t(s);
    return o;
}

}  // namespace demo
