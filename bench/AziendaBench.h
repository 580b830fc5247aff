#pragma once

#include "store/DatabaseCreator.h"
#include "store/WorkingContext.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

// Company "BENCH" in a folder of its own with new company and year
// databases (working date 15/06/2026), set in the working context for the
// modules to open; the context comes back when it goes.
struct AziendaBench {
    QTemporaryDir dir;
    store::WorkingContext saved = store::contesto();
    QString path;  // the year database

    AziendaBench()
    {
        store::WorkingContext& c = store::contesto();
        c.DBPath = dir.path() + QLatin1Char('/');
        c.AziendaCorrente = QStringLiteral("BENCH");
        c.setDataLavoro(QDate(2026, 6, 15));
        QDir().mkpath(c.DBPath + c.AziendaCorrente);
        store::creaDatabase(c.DBPath + c.AziendaCorrente + QStringLiteral("/azienda.fdb"), store::DatabaseKind::Azienda);
        path = c.DBPath + c.AziendaCorrente + QLatin1Char('/') + c.AnnoLavoro + QStringLiteral(".fdb");
        store::creaDatabase(path, store::DatabaseKind::Anno);
    }
    ~AziendaBench() { store::contesto() = saved; }
    AziendaBench(const AziendaBench&) = delete;
    AziendaBench& operator=(const AziendaBench&) = delete;
};
