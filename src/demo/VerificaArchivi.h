#pragma once

#include <QString>
#include <QStringList>

namespace store {
class Attachment;
}

namespace demo {

// The databases of one company as the check reads them.
struct ArchiviDaVerificare {
    store::Attachment& generale;
    store::Attachment& azienda;
    store::Attachment& anno;
    QString codiceAzienda;
    QString cartellaModelli;  // ends with "/"
};

// Every broken reference among the company's settings and tables, one
// Italian line each; empty when everything the program looks up is there:
// the codes the settings name, the registers, accounts and linked causali
// of the causali, the numerators of the document types and a type for every
// menu command, what the posting of bank bills needs, the ledger and type
// accounts of every party type, the template files of the default
// templates.
QStringList verificaArchivi(const ArchiviDaVerificare& archivi);

}  // namespace demo
