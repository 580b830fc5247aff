/*
 * Caches the register's code → name and telephone for one kind of party, for the schedule lists.
 * The first lookup reads the whole register with one query, and the cache is dropped when the year
 * module opens again or a register dataset posts or deletes. The handlers hold a weak_ptr to
 * vivo_, so once the object is destroyed they do nothing instead of touching it.
 */
#include "schedules/NomiParti.h"
#include "schedules/TipoScadenze.h"

#include "store/Dataset.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"

namespace schedules {

NomiParti::NomiParti(store::TdmAnno& anno, const TipoScadenze& tipo) : anno_(anno), tipo_(tipo)
{
    auto dimentica = [this, vivo = std::weak_ptr<int>(vivo_)] {
        if (!vivo.expired())
            rileggi();
    };
    anno_.afterOpen.connect([dimentica](store::DataModule&) { dimentica(); });
    // the register's own datasets, attached before the schedules
    for (store::Dataset* d : anno_.datasets())
        if (d->tableName().compare(QLatin1String("ANAGRAFICA"), Qt::CaseInsensitive) == 0) {
            d->afterPost.connect([dimentica](store::Dataset&) { dimentica(); });
            d->afterDelete.connect([dimentica](store::Dataset&) { dimentica(); });
        }
}

NomiParti::~NomiParti() = default;

void NomiParti::rileggi()
{
    letto_ = false;
    parti_.clear();
}

// The code column is the program's own choice (COD_CLI or COD_FOR).
void NomiParti::leggi() const
{
    letto_ = true;
    parti_.clear();
    // When the year module is not connected, the cache is marked read but empty, so every lookup
    // gives nullptr until rileggi is called.
    if (!anno_.isConnected())
        return;
    const QString& c = tipo_.colonnaParte;
    // The column name is placed into the SQL text rather than bound. Rows with a null or empty
    // code are skipped, and for a repeated code the last fetched row wins.
    store::Statement q(anno_.principale(), QStringLiteral("SELECT %1, RAGIONE, TELEFONO FROM ANAGRAFICA "
                                                          "WHERE %1 IS NOT NULL AND %1 <> ''")
                                               .arg(c));
    while (q.fetch())
        parti_[q.value(0).toString()] = Parte{q.value(1).toString(), q.value(2).toString()};
}

const NomiParti::Parte* NomiParti::trova(const QString& codice) const
{
    if (!letto_)
        leggi();
    const auto it = parti_.constFind(codice);
    return it == parti_.constEnd() ? nullptr : &it.value();
}

QString NomiParti::ragione(const QString& codice) const
{
    const Parte* p = trova(codice);
    return p ? p->ragione : QString();
}

QString NomiParti::telefono(const QString& codice) const
{
    const Parte* p = trova(codice);
    return p ? p->telefono : QString();
}

}  // namespace schedules
