/*
 * Builds a test installation in a temporary folder. It resets the transaction policy, points the
 * shared working context at the folder with company ACME and work date 2026-06-15, creates the
 * general, company and 2026 year databases, and opens the three modules. The destructor resets the
 * policy again, closes the modules in the reverse order and restores the context saved at
 * construction, leaving the global state as it found it.
 */
#include "support/OpenCompany.h"

#include "store/Attachment.h"
#include "store/DatabaseCreator.h"
#include "store/TransactionPolicy.h"

#include <QDir>

namespace testsupport {

// saved_ copies the context before the body changes it.
OpenCompany::OpenCompany() : saved_(store::contesto())
{
    store::politica() = store::TransactionPolicy();
    store::WorkingContext& c = store::contesto();
    c.CartellaProgramma = folder();
    c.DBPath = folder() + "db/";
    c.AziendaCorrente = "ACME";
    c.setDataLavoro(QDate(2026, 6, 15));
    QDir().mkpath(c.DBPath + "ACME");
    store::creaDatabase(c.DBPath + "generale.fdb", store::DatabaseKind::Generale);
    store::creaDatabase(c.DBPath + "ACME/azienda.fdb", store::DatabaseKind::Azienda);
    store::creaDatabase(c.DBPath + "ACME/2026.fdb", store::DatabaseKind::Anno);
    generale.OpenDatabase();
    azienda.OpenDatabase();
    anno.OpenDatabase();
}

OpenCompany::~OpenCompany()
{
    store::politica() = store::TransactionPolicy();
    anno.CloseDatabase();
    azienda.CloseDatabase();
    generale.CloseDatabase();
    store::contesto() = saved_;
}

// Opens a new attachment by the module's database name, apart from the module's own connection.
std::unique_ptr<store::Attachment> OpenCompany::otherConnection(store::DataModule& module) const
{
    return store::Attachment::connect(module.db().name());
}

}  // namespace testsupport
