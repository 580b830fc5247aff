#pragma once

#include "store/ScriptedDialog.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TdmGenerale.h"
#include "store/WorkingContext.h"

#include <QTemporaryDir>
#include <memory>

namespace store {
class Attachment;
}

namespace testsupport {

// A fresh installation with company "ACME" and its year 2026, the three
// modules open on them and a scripted dialog installed.
class OpenCompany {
public:
    OpenCompany();
    ~OpenCompany();

    QString folder() const { return dir_.path() + QLatin1Char('/'); }
    // Another workstation's connection to one of the databases.
    std::unique_ptr<store::Attachment> otherConnection(store::DataModule& module) const;

    store::ScopedScriptedDialog dialog;
    store::TdmGenerale generale;
    store::TdmAzienda azienda;
    store::TdmAnno anno;

private:
    QTemporaryDir dir_;
    store::WorkingContext saved_;
};

}  // namespace testsupport
