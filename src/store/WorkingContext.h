#pragma once

#include <QDate>
#include <QString>

namespace store {

// The working context every part of the program reads: who works, on which
// company and year, where the files are, and the program's switches.
struct WorkingContext {
    QString UtenteCorrente;
    QString AziendaCorrente;
    QDate DataLavoro;
    QString AnnoLavoro;
    QString DBPath;             // connection prefix, ends with "/"
    QString CartellaProgramma;  // installation folder, ends with "/"
    QString CartellaOutput;
    QString CartellaModelli;
    QString AssistTel;
    quint16 RigheModelli = 66;
    bool ControlloAgg = true;
    bool SottoArticoli = false;
    bool ModoTest = false;
    bool FinestraEsclusiva = false;
    // Genre and type of the document being worked on.
    QString GenereDoc;
    QString TipoDoc;
    // Connection user and password (firebird.ini); never shown or logged.
    // The embedded engine needs neither (it then connects as the database
    // owner); a server connection needs both.
    QString DBUser;
    QString DBPassword;

    // Sets DataLavoro and AnnoLavoro together.
    void setDataLavoro(QDate date);
};

WorkingContext& contesto();

}  // namespace store
