/*
 * Builds the party types offered for a ledger. They come from the chart's type accounts when the
 * chart has rows for the ledger, otherwise from a built-in list. Captions pass through
 * maiuscoleIniziali.
 */
#include "parties/TipiParte.h"

#include "store/Statement.h"

namespace parties {

std::vector<TipoParte> tipiPredefiniti(Ruolo ruolo)
{
    std::vector<TipoParte> tipi{
        {QStringLiteral("IT"), QStringLiteral("IT Italia")},
        {QStringLiteral("PR"), QStringLiteral("PR Privato")},
        {QStringLiteral("PU"), QStringLiteral("PU Ente Pubblico")},
        {QStringLiteral("CE"), QStringLiteral("CE Comunità Europea")},
        {QStringLiteral("XC"), QStringLiteral("XC Extra Comunità Europea")},
    };
    // Suppliers get two more types than customers.
    if (ruolo == Ruolo::Fornitore) {
        tipi.push_back({QStringLiteral("DI"), QStringLiteral("DI Diversi")});
        tipi.push_back({QStringLiteral("CC"), QStringLiteral("CC Carta Carburante")});
    }
    return tipi;
}

QString maiuscoleIniziali(const QString& testo)
{
    QString out = testo.toLower();
    // Starting true capitalises the first character. A letter after an apostrophe or a digit is
    // capitalised too, so "l'aquila" becomes "L'Aquila".
    bool dopoNonLettera = true;
    for (QChar& c : out) {
        if (dopoNonLettera)
            c = c.toUpper();
        dopoNonLettera = !c.isLetter();
    }
    return out;
}

std::vector<TipoParte> ImpostaMastri(store::Transaction& tr, Ruolo ruolo, const QString& mastro)
{
    store::Statement q(tr, QStringLiteral("SELECT CODICE, \"DESC\" FROM PCONTI WHERE CODICE LIKE ? ORDER BY CODICE"));
    // For mastro "CL" this matches CL.IT.000000 and also the ledger's own CL.00.000000.
    q.bindAll({mastro + QStringLiteral(".%.000000")});
    QString descMastro;
    std::vector<std::pair<QString, QString>> righe;
    bool trovato = false;
    while (q.fetch()) {
        trovato = true;
        const QString codice = q.value(0).toString();
        const QString desc = q.value(1).toString().trimmed();
        // Characters 4 and 5 are the type. "00" is the ledger account, and its description is kept
        // to strip it from the types' descriptions.
        if (codice.mid(3, 2) == QLatin1String("00"))
            descMastro = desc;
        else
            righe.emplace_back(codice.mid(3, 2), desc);
    }
    // A chart holding only the ledger account gives an empty list, not the built-in one.
    if (!trovato)
        return tipiPredefiniti(ruolo);
    std::vector<TipoParte> tipi;
    for (auto [tipo, desc] : righe) {
        // For ledger "CLIENTI", the type "CLIENTI ITALIA" gives the caption "IT Italia". A
        // one-word description that matches becomes empty, so the caption is just "IT ".
        if (!descMastro.isEmpty() && desc.toUpper().startsWith(descMastro.toUpper())) {
            const qsizetype spazio = desc.indexOf(QLatin1Char(' '));
            desc = spazio < 0 ? QString() : desc.mid(spazio + 1).trimmed();
        }
        tipi.push_back({tipo, tipo + QLatin1Char(' ') + maiuscoleIniziali(desc)});
    }
    return tipi;
}

}  // namespace parties
