#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace demo {

// What "--demo CODE" asks for.
struct OpzioniDemo {
    QString codice;
    int anno = 0;                // 0: the current year, filled up to today
    int registrazioni = 2000;    // journal entries
    uint64_t seme = 1;
};

// Takes "--demo CODE", "--demo-anno YEAR", "--demo-size N" and
// "--demo-seed N" out of `argomenti`. Nothing when "--demo" is not there;
// `errore` says what is wrong with a value (then nothing as well).
std::optional<OpzioniDemo> leggiOpzioniDemo(QStringList& argomenti, QString& errore);

}  // namespace demo
