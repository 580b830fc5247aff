#include "ui/AttscadeDescrizioni.h"

#include "store/Statement.h"
#include "store/TdmGenerale.h"

namespace ui {

namespace {

std::vector<shell::Voce> vociStati(const QString& genere)
{
    std::vector<shell::Voce> v;
    store::TdmGenerale* g = store::dmGenerale();
    if (!g || !g->isConnected())
        return v;
    store::Statement q(g->principale(), QStringLiteral("SELECT STATO, DESCRIZIONE FROM STATI WHERE GENERE = ? ORDER BY STATO"));
    q.bind(0, genere);
    while (q.fetch())
        v.push_back({q.value(0).toString(), q.value(1).toString()});
    return v;
}

}  // namespace

void AttscadeDescrizioni::leggi()
{
    stati = vociStati(QStringLiteral("A"));
    statiEffetto = vociStati(QStringLiteral("E"));
    tipiEffetto = shell::vociDominio(QStringLiteral("TIPO_EFF"));
}

QString AttscadeDescrizioni::di(const std::vector<shell::Voce>& voci, int64_t codice)
{
    const QString c = QString::number(codice);
    for (const shell::Voce& v : voci)
        if (v.codice == c)
            return v.descrizione;
    return {};
}

}  // namespace ui
