/*
 * Fills the working context from the installation folder, the program arguments and two optional
 * ini files. Brivanta.ini gives the program switches, with fixed defaults when the file is
 * missing, and firebird.ini gives the database path and credentials.
 */
#include "shell/ProgramSettings.h"
#include "shell/IniFile.h"

#include "store/WorkingContext.h"

namespace shell {

const char* const kAssistTelPredefinito = "+39 02 8088 1000";

namespace {

// Lines per page: an integer from 10 to 65535; anything else is 66.
quint16 righeModelli(const std::optional<QString>& text)
{
    // Example: "72" gives 72, while "5", "70000", "abc" or a missing key give 66.
    if (!text)
        return 66;
    bool ok = false;
    const uint v = text->toUInt(&ok);
    return ok && v >= 10 && v <= 65535 ? quint16(v) : quint16(66);
}

}  // namespace

void leggiImpostazioni(store::WorkingContext& c, const QString& folder, const QStringList& arguments)
{
    c.CartellaProgramma = folder;
    c.CartellaOutput = folder + QStringLiteral("Output/");
    c.CartellaModelli = folder + QStringLiteral("Modelli/");
    // Test mode is on only when the first argument is "test", in any case.
    c.ModoTest = !arguments.isEmpty() && arguments.first().toUpper() == QLatin1String("TEST");

    if (auto ini = IniFile::read(folder + QStringLiteral("Brivanta.ini"))) {
        // With the file present, a missing key leaves the support number empty; the built-in
        // number is used only when the file is missing.
        c.AssistTel = ini->value("AssistTel").value_or(QString());
        c.RigheModelli = righeModelli(ini->value("RigheModelli"));
        // ControlloAgg is on unless the key is exactly "0", so a missing key turns it on;
        // SottoArticoli is on only for exactly "1".
        c.ControlloAgg = ini->value("ControlloAgg") != QStringLiteral("0");
        c.SottoArticoli = ini->value("SottoArticoli") == QStringLiteral("1");
    } else {
        c.AssistTel = QString::fromUtf8(kAssistTelPredefinito);
        c.RigheModelli = 66;
        c.ControlloAgg = true;
        c.SottoArticoli = false;
    }

    // The values are cleared first, so a missing file or empty keys leave no earlier values
    // behind.
    c.DBPath.clear();
    c.DBUser.clear();
    c.DBPassword.clear();
    if (auto ini = IniFile::read(folder + QStringLiteral("firebird.ini"))) {
        c.DBPath = ini->value("DBPath").value_or(QString());
        if (auto user = ini->value("User"); user && !user->isEmpty())
            c.DBUser = *user;
        if (auto password = ini->value("Password"); password && !password->isEmpty())
            c.DBPassword = *password;
    }
    // An empty path becomes the installation folder. A path ending in neither '/' nor ':' then
    // gets a '/', so "C:/dati" becomes "C:/dati/".
    if (c.DBPath.isEmpty())
        c.DBPath = folder;
    // the prefix is joined to file names by plain concatenation
    if (!c.DBPath.endsWith(QLatin1Char('/')) && !c.DBPath.endsWith(QLatin1Char(':')))
        c.DBPath += QLatin1Char('/');
}

}  // namespace shell
