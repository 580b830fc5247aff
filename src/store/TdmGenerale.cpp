#include "store/TdmGenerale.h"
#include "store/DatabaseCreator.h"
#include "store/Dialog.h"
#include "store/WorkingContext.h"

#include <QFileInfo>

namespace store {

namespace {
TdmGenerale* g_instance = nullptr;
}

TdmGenerale* dmGenerale() { return g_instance; }

TdmGenerale::TdmGenerale() : DataModule(QStringLiteral("generale"), store::requiredVersion(DatabaseKind::Generale))
{
    g_instance = this;
}

TdmGenerale::~TdmGenerale()
{
    if (g_instance == this)
        g_instance = nullptr;
}

QString TdmGenerale::connectionName() const { return contesto().DBPath + QStringLiteral("generale.fdb"); }

void TdmGenerale::OpenDatabase()
{
    ModificheAperte = false;
    CloseDatabase();
    const QString name = connectionName();
    const WorkingContext& c = contesto();
    const QString failure = QStringLiteral("ATTENZIONE! Errore nell'apertura del database principale!");
    // a new installation: the general database does not exist yet
    if (auto local = cartellaLocale(c.DBPath); local && !QFileInfo::exists(*local + QStringLiteral("generale.fdb"))) {
        try {
            creaDatabase(name, DatabaseKind::Generale, {c.DBUser, c.DBPassword});
        } catch (const std::exception&) {
            refuse(failure, DialogIcon::Error);
        }
    }
    if (connetti(name))
        refuse(failure, DialogIcon::Error);
    completaApertura(principale());
}

}  // namespace store
