#pragma once

#include <QString>

namespace store {

class Transaction;

// The schema version check run when a database is opened: equal goes on,
// an older minor of the same major is brought up to date by the scripts
// "<folder>Sql/<label>_v_<major>.<minor>.sql", anything else stops the open
// (message, then silent abort). An upgrade is refused while other
// connections use the database.
void ControllaVersione(Transaction& query, const QString& cartellaProgramma, const QString& label,
                       const QString& required);
// Runs one upgrade script in one transaction: all of it or, on failure,
// none of it. Returns false after showing why.
bool EseguiScript(Transaction& query, const QString& cartellaProgramma, const QString& label,
                  const QString& target);
// True when `current` is an older minor of the major of `required`: the
// scripts can bring it up to date.
bool versioneDaAggiornare(const QString& current, const QString& required);
// DUMMY.VERSION, or "0" when it cannot be read.
QString LeggiVersione(Transaction& query);

QString upgradeScriptPath(const QString& cartellaProgramma, const QString& label, const QString& target);

}  // namespace store
