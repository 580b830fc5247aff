#pragma once

#include "print/Modelli.h"
#include "print/Output.h"
#include "store/ScriptedDialog.h"
#include "store/WorkingContext.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A test that needs an outside program (soffice, pdftotext) is skipped where
// it is missing, but fails under CI (the CI variable set): there a missing
// program is a broken set-up, not a reason to pass.
#define BRIVANTA_REQUIRE_PROGRAM(name)                                                                \
    do {                                                                                              \
        if (QStandardPaths::findExecutable(name).isEmpty()) {                                         \
            if (qEnvironmentVariableIsSet("CI"))                                                      \
                FAIL() << name << " is not installed (scripts/install-deps.sh tests) and CI is set"; \
            GTEST_SKIP() << name << " is not installed (scripts/install-deps.sh tests)";              \
        }                                                                                             \
    } while (false)

namespace printtest {

// An installation folder with Modelli/ and Output/, a scripted dialog, a
// recording output and the printer lookup restored afterwards.
class Installazione {
public:
    Installazione() : saved_(store::contesto()), hook_(print::ricercaStampante())
    {
        store::WorkingContext& c = store::contesto();
        c.CartellaProgramma = dir_.path() + QLatin1Char('/');
        c.CartellaModelli = c.CartellaProgramma + QStringLiteral("Modelli/");
        c.CartellaOutput = c.CartellaProgramma + QStringLiteral("Output/");
        c.ModoTest = false;
        QDir().mkpath(c.CartellaModelli);
        QDir().mkpath(c.CartellaOutput);
    }
    ~Installazione()
    {
        store::contesto() = saved_;
        print::ricercaStampante() = hook_;
    }

    QString folder() const { return store::contesto().CartellaProgramma; }
    QString modelli() const { return store::contesto().CartellaModelli; }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    store::ScopedScriptedDialog dialog;

private:
    QTemporaryDir dir_;
    store::WorkingContext saved_;
    print::RicercaStampante hook_;
};

}  // namespace printtest
