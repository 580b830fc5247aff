/*
 * Loads the three code lists the schedule windows show, and looks up a code's description in one
 * of them.
 */
#include "ui/AttscadeDescrizioni.h"

namespace ui {

void AttscadeDescrizioni::leggi()
{
    stati = shell::vociStati(QStringLiteral("A"));
    statiEffetto = shell::vociStati(QStringLiteral("E"));
    tipiEffetto = shell::vociDominio(QStringLiteral("TIPO_EFF"));
}

QString AttscadeDescrizioni::di(const std::vector<shell::Voce>& voci, int64_t codice)
{
    // Codes are matched as decimal text, so 3 finds "3"; when nothing matches, the result is
    // empty.
    const QString c = QString::number(codice);
    for (const shell::Voce& v : voci)
        if (v.codice == c)
            return v.descrizione;
    return {};
}

}  // namespace ui
