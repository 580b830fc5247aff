/*
 * Turns exceptions into the text the operator reads. traduci chooses a sentence from the engine's
 * error codes and pulls the table, key or column out of the engine's message with regular
 * expressions. The table's wording comes from a process-wide map filled by nomeTabella.
 * testoErrore translates only FbError and passes any other exception's what() through.
 * mostraErrore also logs the engine's raw text before showing the message. Codes are tested in a
 * fixed order, so an error that carries several codes gets the first matching sentence.
 */
#include "store/TestoErrore.h"
#include "store/Dialog.h"
#include "store/FbError.h"

#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>

namespace store {

namespace {

Q_LOGGING_CATEGORY(logArchivio, "brivanta.archivio")

// Engine error codes of the constraint errors.
constexpr intptr_t kUniqueKey = 335544665;      // violation of PRIMARY or UNIQUE KEY constraint
constexpr intptr_t kDuplicateIndex = 335544349; // duplicate value in unique index
constexpr intptr_t kForeignKey = 335544466;     // violation of FOREIGN KEY constraint
constexpr intptr_t kReferencesPresent = 335544839;  // references are present for the record
constexpr intptr_t kNotNull = 335544347;        // validation error for column
constexpr intptr_t kStringTruncation = 335544914;

// A missing match gives an empty string, which every caller takes as "not found". For example,
// tabella on 'on table "AZIENDE"' gives AZIENDE.
QString cattura(const QString& testo, const char* pattern, int gruppo = 1)
{
    const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(pattern)).match(testo);
    return m.hasMatch() ? m.captured(gruppo) : QString();
}

// "on table "AZIENDE"" of the engine's text.
QString tabella(const QString& testo) { return cattura(testo, R"re(on table "([^"]+)")re"); }

// The key the engine names: ("IDENTIFICATIVO" = 'ACME') becomes
// IDENTIFICATIVO = 'ACME'.
QString chiave(const QString& testo)
{
    // The greedy .* makes the capture run to the last closing parenthesis in the whole text.
    QString k = cattura(testo, R"re(Problematic key value is \((.*)\))re");
    return k.remove(QLatin1Char('"'));
}

QHash<QString, QString>& nomi()
{
    // Created on first use, so nomeTabella works from any module constructor whatever the order of
    // static initialization.
    static QHash<QString, QString> n;
    return n;
}

QString nome(const QString& tabella)
{
    // Without a table name in the engine's text, the sentence names just "un record".
    if (tabella.isEmpty())
        return QStringLiteral("un record");
    return nomi().value(tabella, QStringLiteral("un record della tabella ") + tabella);
}

QString traduci(const FbError& e)
{
    const QString testo = e.message();
    const QString k = chiave(testo);
    // A primary or unique key violation and a duplicate in a unique index share one sentence.
    if (e.hasCode(kUniqueKey) || e.hasCode(kDuplicateIndex))
        return QStringLiteral("ATTENZIONE! Esiste già %1%2: il codice deve essere diverso.")
            .arg(nome(tabella(testo)), k.isEmpty() ? QString() : QStringLiteral(" con ") + k);
    if (e.hasCode(kForeignKey)) {
        // A delete or update blocked by rows that still refer to the record says "still used by".
        // Any other foreign-key error says the value is missing from the linked table.
        if (e.hasCode(kReferencesPresent))
            return QStringLiteral("ATTENZIONE! Impossibile cancellare o modificare il record%1: è ancora usato da %2.")
                .arg(k.isEmpty() ? QString() : QStringLiteral(" con ") + k, nome(tabella(testo)));
        return QStringLiteral("ATTENZIONE! Il valore%1 di %2 non esiste nella tabella collegata.")
            .arg(k.isEmpty() ? QString() : QLatin1Char(' ') + k, nome(tabella(testo)));
    }
    if (e.hasCode(kNotNull)) {
        // Group 2 is the column after the table. For example, column "UTENTI"."UTENTE" gives
        // UTENTE.
        const QString campo = cattura(testo, R"re(column "([^"]+)"\."([^"]+)")re", 2);
        if (!campo.isEmpty() && testo.contains(QLatin1String("*** null ***")))
            return QStringLiteral("Il campo '%1' deve avere un valore.").arg(campo);
        // Without a column name the error falls through to the later checks, and it ends in the
        // generic sentence unless it matches one of them.
        if (!campo.isEmpty())
            return QStringLiteral("ATTENZIONE! Il valore del campo '%1' non è valido.").arg(campo);
    }
    if (e.hasCode(kStringTruncation)) {
        // For example, "expected length 20" adds "al massimo 20 caratteri". Without a length, the
        // sentence has no limit.
        const QString massimo = cattura(testo, R"re(expected length (\d+))re");
        return massimo.isEmpty()
                   ? QStringLiteral("ATTENZIONE! Il testo scritto è più lungo di quanto il campo possa contenere.")
                   : QStringLiteral("ATTENZIONE! Il testo scritto è più lungo di quanto il campo possa contenere "
                                    "(al massimo %1 caratteri).")
                         .arg(massimo);
    }
    if (e.isLockConflict())
        return QStringLiteral("ATTENZIONE! Il record è in uso da un altro utente: riprovare più tardi.");
    // Any other engine error keeps its own text after the Italian lead line.
    return QStringLiteral("ATTENZIONE! Errore dell'archivio, l'operazione non è stata eseguita:\n") + testo;
}

}  // namespace

// A second call for the same table replaces the earlier name.
void nomeTabella(const QString& tabella, const QString& n) { nomi().insert(tabella, n); }

QString testoErrore(const std::exception& e)
{
    // Only FbError is translated; any other exception's text is shown unchanged.
    if (auto* fb = dynamic_cast<const FbError*>(&e))
        return traduci(*fb);
    return QString::fromUtf8(e.what());
}

void mostraErrore(const std::exception& e)
{
    if (auto* fb = dynamic_cast<const FbError*>(&e))
        qCWarning(logArchivio).noquote() << fb->message();
    showMessage(testoErrore(e), DialogIcon::Error);
}

}  // namespace store
