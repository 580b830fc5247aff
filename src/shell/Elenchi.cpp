/*
 * Reads code/description lists for windows from the general, company or year database through a
 * single helper, leggi. leggi returns an empty list when its module is missing or not connected,
 * so every list is simply empty until its database is open. descrizioneConto reads a single value
 * in the same way.
 */
#include "shell/Elenchi.h"

#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TdmGenerale.h"

namespace shell {

namespace {

// Parameters are bound in order to the "?" placeholders of sql.
std::vector<Voce> leggi(store::DataModule* module, const QString& sql, const std::vector<store::SqlValue>& params = {})
{
    std::vector<Voce> out;
    // Checked before preparing any statement, so a closed database never raises an error here.
    if (!module || !module->isConnected())
        return out;
    store::Statement q(module->principale(), sql);
    q.bindAll(params);
    while (q.fetch())
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

}  // namespace

std::vector<Voce> vociDominio(const QString& dominio)
{
    return leggi(store::dmGenerale(),
                 QStringLiteral("SELECT VALORE, DESC_IT FROM DOMINI WHERE DOMINIO = ? ORDER BY VALORE"), {dominio});
}

std::vector<Voce> vociStati(const QString& genere)
{
    return leggi(store::dmGenerale(),
                 QStringLiteral("SELECT STATO, DESCRIZIONE FROM STATI WHERE GENERE = ? ORDER BY STATO"), {genere});
}

std::vector<Voce> registriIva()
{
    return leggi(store::dmAnno(),
                 QStringLiteral("SELECT codice, \"DESC\", conto FROM regiva WHERE chiusura = '+' ORDER BY codice"));
}

std::vector<Voce> causali()
{
    return leggi(store::dmAzienda(), QStringLiteral("SELECT CODICE, \"DESC\" FROM CAUSALI ORDER BY CODICE"));
}

std::vector<Voce> codiciIva()
{
    return leggi(store::dmAzienda(), QStringLiteral("SELECT COD_IVA, \"DESC\" FROM TABIVA ORDER BY COD_IVA"));
}

QString descrizioneConto(const QString& codice)
{
    store::TdmAnno* anno = store::dmAnno();
    // An empty code or a closed year database returns an empty string without running any query.
    if (codice.isEmpty() || !anno || !anno->isConnected())
        return {};
    return store::Statement::scalar(anno->principale(), QStringLiteral("SELECT \"DESC\" FROM PCONTI WHERE CODICE = ?"),
                                    {codice})
        .toString();
}

}  // namespace shell
