#include "store/NuovaAzienda.h"
#include "store/Attachment.h"
#include "store/DataModule.h"
#include "store/DatabaseCreator.h"
#include "store/Dialog.h"
#include "store/WorkingContext.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace store {

namespace {

// The starting set of a new company: chart, registers and numerators of
// its first year, and the company's codes, causali, terms and types.
const QString kDatiAnno = QStringLiteral(":/sql/dati/anno.sql");
const QString kDatiAzienda = QStringLiteral(":/sql/dati/azienda.sql");

}  // namespace

bool codiceAziendaValido(const QString& code)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Z0-9_-]{1,20}$"));
    return pattern.match(code).hasMatch();
}

QString cartellaAzienda(const QString& code)
{
    const auto local = cartellaLocale(contesto().DBPath);
    return local ? *local + code + QLatin1Char('/') : QString();
}

bool AbilitaCreaDB(const QString& code)
{
    if (!codiceAziendaValido(code))
        return false;
    const QString folder = cartellaAzienda(code);
    return !folder.isEmpty() && !QFileInfo::exists(folder + QStringLiteral("azienda.fdb"));
}

void creaFileAnno(const QString& yearFile)
{
    const WorkingContext& c = contesto();
    creaDatabase(yearFile, DatabaseKind::Anno, {c.DBUser, c.DBPassword}, kDatiAnno);
}

void creaFileAzienda(const QString& code, const QString& year)
{
    const WorkingContext& c = contesto();
    const QString folder = cartellaAzienda(code);
    const QString prefix = c.DBPath + code + QLatin1Char('/');
    const QString companyFile = prefix + QStringLiteral("azienda.fdb"), yearFile = prefix + year + QStringLiteral(".fdb");
    const ConnectParams params{c.DBUser, c.DBPassword};
    if (!folder.isEmpty()) {
        // Each file appears only when complete, and the company file,
        // whose presence tells a company that has its files, comes
        // last: a run cut short leaves at most a complete year file,
        // which the next run keeps.
        if (!QFileInfo::exists(folder + year + QStringLiteral(".fdb")))
            creaFileAnno(yearFile);
        creaDatabase(companyFile, DatabaseKind::Azienda, params, kDatiAzienda);
        return;
    }
    creaDatabase(companyFile, DatabaseKind::Azienda, params, kDatiAzienda);
    try {
        creaFileAnno(yearFile);
    } catch (...) {
        // both files or none: a retry must not find half an installation
        try {
            Attachment::connect(companyFile, params)->drop();
        } catch (...) {
        }
        throw;
    }
}

bool CreaArchiviAzienda(const QString& code)
{
    if (!codiceAziendaValido(code))
        return false;
    const QString year = QString::number(QDate::currentDate().year());
    if (!askYesNo(QStringLiteral("Creo gli archivi per l'azienda %1 e per l'anno %2?").arg(code, year)))
        return false;
    const WorkingContext& c = contesto();
    const QString folder = cartellaAzienda(code);
    const QString shown = folder.isEmpty() ? c.DBPath + code : folder;
    if (!folder.isEmpty()) {
        if (!QDir().mkpath(folder)) {
            showMessage(QStringLiteral("Impossibile creare la directory per l'azienda ") + folder, DialogIcon::Error);
            return false;
        }
        if (QFileInfo::exists(folder + QStringLiteral("azienda.fdb")))
            return false;
    }
    try {
        creaFileAzienda(code, year);
    } catch (const std::exception&) {
        showMessage(QStringLiteral("Impossibile creare l'archivio dell'azienda nella directory ") + shown, DialogIcon::Error);
        return false;
    }
    showMessage(QStringLiteral("Archivio dell'azienda creato nella directory ") + shown);
    return true;
}

}  // namespace store
