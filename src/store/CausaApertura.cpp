/*
 * Turns a failed database open into one Italian sentence, checking in a fixed order. The settings
 * come first: control characters, path length, server user and password, an absolute local folder.
 * For local paths the folders and the write permission come next, then substrings of the engine's
 * text. It also checks a company code again before it is used as a folder, and appends the
 * engine's text, with the time, to the log in the program folder.
 */
#include "store/CausaApertura.h"
#include "store/DataModule.h"
#include "store/Dialog.h"
#include "store/NuovaAzienda.h"
#include "store/WorkingContext.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <unistd.h>

namespace store {

namespace {

// Limits of the file systems the engine opens files on.
constexpr qsizetype kMaxPercorso = 4095;
constexpr qsizetype kMaxNome = 255;

bool haCaratteriDiControllo(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

bool troppoLungo(const QString& file)
{
    // encodeName gives the bytes the file system sees, so the limits count bytes, not characters.
    // A component of 300 bytes makes the name too long even when the whole path is short.
    const QByteArray bytes = QFile::encodeName(file);
    if (bytes.size() > kMaxPercorso)
        return true;
    const QList<QByteArray> parti = bytes.split('/');
    return std::any_of(parti.begin(), parti.end(), [](const QByteArray& p) { return p.size() > kMaxNome; });
}

// Nobody may write there: no write bit at all, or this user is refused.
bool solaLettura(const QString& path)
{
    const QFileInfo info(path);
    const auto scrittura = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // A path that does not exist is never read-only. Otherwise, missing write bits or a refusal
    // from access() for this user both count as read-only.
    return info.exists() && (!(info.permissions() & scrittura) || ::access(QFile::encodeName(path).constData(), W_OK) != 0);
}

// The folder keeps its trailing slash: "/dati/a.fdb" gives "/dati/". A name with no slash gives an
// empty string.
QString cartellaDi(const QString& file) { return file.left(file.lastIndexOf(QLatin1Char('/')) + 1); }

}  // namespace

QString causaImpostazioni(const QString& dbPath, const QString& file)
{
    const WorkingContext& c = contesto();
    // The checks return at the first problem, so a path with a control character is reported for
    // that alone, even if it is also too long.
    if (haCaratteriDiControllo(dbPath))
        return QStringLiteral("Il percorso dei database (DBPath di firebird.ini) contiene caratteri non ammessi.");
    if (troppoLungo(file))
        return QStringLiteral("Il percorso dei database (DBPath di firebird.ini) è troppo lungo.");
    // A server name needs both user and password, and nothing more is checked here, because its
    // folder lives on the server.
    if (!percorsoSenzaServer(dbPath)) {
        if (c.DBUser.isEmpty() || c.DBPassword.isEmpty())
            return QStringLiteral("Per collegarsi al server dei database indicare User e Password in firebird.ini.");
        return {};
    }
    // A local DBPath must be absolute: "dati/db" is refused with the path appended to the message.
    if (!dbPath.startsWith(QLatin1Char('/')))
        return QStringLiteral("Il percorso dei database (DBPath di firebird.ini) deve essere una cartella completa, "
                              "che inizia con \"/\": ") +
               dbPath;
    return {};
}

QString causaErroreApertura(const QString& dbPath, const QString& file, const QString& database, const QString& engine)
{
    // A settings problem is reported before any file or engine text is looked at.
    if (QString impostazioni = causaImpostazioni(dbPath, file); !impostazioni.isEmpty())
        return impostazioni;
    const auto has = [&](const char* text) { return engine.contains(QLatin1String(text), Qt::CaseInsensitive); };
    // Only local paths can be inspected on this machine: first DBPath, then the database's own
    // folder, then the folder's write permission, then the file's.
    if (percorsoSenzaServer(dbPath)) {
        const QString cartella = cartellaDi(file);
        if (!QFileInfo(dbPath).isDir())
            return QStringLiteral("La cartella dei database ") + dbPath + QStringLiteral(" non esiste.");
        if (!QFileInfo(cartella).isDir())
            return QStringLiteral("La cartella ") + cartella + QStringLiteral(" del database ") + database +
                   QStringLiteral(" non esiste.");
        if (solaLettura(cartella))
            return QStringLiteral("La cartella ") + cartella +
                   QStringLiteral(" è di sola lettura: i database devono stare in una cartella in cui si può scrivere.");
        if (solaLettura(file))
            return QStringLiteral("Il file ") + file + QStringLiteral(" del database ") + database +
                   QStringLiteral(" è di sola lettura.");
    }
    // The engine's text is matched case-insensitively, group by group, and the first group that
    // matches decides. A text that is both "lock time-out" and "read-only" is reported as already
    // open.
    if (has("incompatible with current") || has("lock time-out") || has("Resource temporarily unavailable"))
        return QStringLiteral("Il database è già aperto da un altro programma.");
    if (has("Permission denied") || has("read-only"))
        return QStringLiteral("Non è permesso scrivere o leggere nella cartella dei database ") + dbPath +
               QLatin1Char('.');
    // The host is what comes before ':' and then before '/': "srv/3050:/dati" gives "srv".
    if (has("network request") || has("Connection refused") || has("timed out") || has("connection rejected"))
        return QStringLiteral("Il server dei database non risponde (") +
               dbPath.section(QLatin1Char(':'), 0, 0).section(QLatin1Char('/'), 0, 0) + QStringLiteral(").");
    if (has("user name and password") || has("login"))
        return QStringLiteral("Utente o password dei database non accettati dal server.");
    if (has("No such file") || has("does not exist"))
        return QStringLiteral("Il file del database ") + database + QStringLiteral(" non esiste.");
    if (has("not a valid database") || has("corrupt") || has("wrong page type") || has("unsupported on-disk structure") ||
        has("bad checksum") || has("I/O error"))
        return QStringLiteral("Il file del database ") + database + QStringLiteral(" è danneggiato o non è un database.");
    // Text that matches no group, including an empty one, ends in the generic sentence that points
    // to the log.
    return QStringLiteral("Il motore dei database ha rifiutato l'apertura; i dettagli sono nel file Brivanta.log.");
}

void controllaCodiceAzienda(const QString& codice)
{
    if (!codiceAziendaValido(codice))
        refuse(QStringLiteral("ATTENZIONE! Il codice dell'azienda \"%1\" non è valido (da 1 a 20 tra lettere maiuscole, "
                              "cifre, \"_\" e \"-\"): l'azienda non può essere aperta.")
                   .arg(codice.left(40)),
               DialogIcon::Error);
}

void scriviLogApertura(const QString& testo)
{
    QFile log(contesto().CartellaProgramma + QStringLiteral("Brivanta.log"));
    // A log that cannot be opened is skipped silently, so a logging failure never hides the open's
    // own message.
    if (!log.open(QIODevice::Append | QIODevice::Text))
        return;
    // Each entry is one line: ISO time, a fixed prefix, the trimmed text and a newline, written as
    // UTF-8.
    log.write((QDateTime::currentDateTime().toString(Qt::ISODate) + QStringLiteral(" apertura di un database: ") +
               testo.trimmed() + QLatin1Char('\n'))
                  .toUtf8());
}

}  // namespace store
