/*
 * Checks that testoErrore turns engine errors into Italian sentences for the operator: duplicate
 * keys, missing parent rows, rows still referenced, empty required fields, text that is too long,
 * rows locked by another connection, and anything else. testoDi runs one statement and always
 * rolls back, so every case starts from the same seeded rows.
 */
#include "store/Dataset.h"
#include "store/FbError.h"
#include "store/Statement.h"
#include "store/TestoErrore.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

using namespace store;

namespace {

// The Italian sentence for what `sql` makes the real engine answer.
QString testoDi(Transaction& tr, const char* sql)
{
    // Rolled back on both paths, so the next case sees PADRE A and FIGLIO 1 again.
    try {
        Statement::exec(tr, QString::fromUtf8(sql));
    } catch (const FbError& e) {
        tr.rollback();
        return testoErrore(e);
    }
    tr.rollback();
    return QStringLiteral("(nessun errore)");
}

}  // namespace

TEST(TestoErrore, ConstraintErrorsOfTheEngineReadInItalian)
{
    testsupport::TempDatabase db;
    db.ddl({"CREATE TABLE PADRE (CODICE VARCHAR(5) NOT NULL, NOME VARCHAR(5) NOT NULL, CONSTRAINT PK_PADRE PRIMARY KEY (CODICE))",
            "CREATE TABLE FIGLIO (ID INTEGER NOT NULL, PADRE VARCHAR(5), CONSTRAINT PK_FIGLIO PRIMARY KEY (ID), "
            "CONSTRAINT FK_FIGLIO_PADRE FOREIGN KEY (PADRE) REFERENCES PADRE (CODICE))",
            "INSERT INTO PADRE VALUES ('A', 'x')", "INSERT INTO FIGLIO VALUES (1, 'A')"});
    // Gives PADRE the readable name "un padre"; FIGLIO has none, so its messages fall back to "un
    // record della tabella FIGLIO".
    nomeTabella("PADRE", "un padre");
    const std::pair<const char*, const char*> cases[] = {
        {"INSERT INTO PADRE VALUES ('A', 'y')", "ATTENZIONE! Esiste già un padre con CODICE = 'A': il codice deve essere diverso."},
        {"INSERT INTO FIGLIO VALUES (1, 'A')",
         "ATTENZIONE! Esiste già un record della tabella FIGLIO con ID = 1: il codice deve essere diverso."},
        {"INSERT INTO FIGLIO VALUES (2, 'Z')",
         "ATTENZIONE! Il valore PADRE = 'Z' di un record della tabella FIGLIO non esiste nella tabella collegata."},
        {"DELETE FROM PADRE", "ATTENZIONE! Impossibile cancellare o modificare il record con CODICE = 'A': è ancora usato "
                              "da un record della tabella FIGLIO."},
        {"INSERT INTO PADRE (CODICE) VALUES ('B')", "Il campo 'NOME' deve avere un valore."},
        {"INSERT INTO PADRE VALUES ('CCCCCC', 'x')",
         "ATTENZIONE! Il testo scritto è più lungo di quanto il campo possa contenere (al massimo 5 caratteri)."},
    };
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(testoDi(db.transaction(), sql), QString::fromUtf8(expected)) << sql;

    // a row another workstation holds
    auto other = db.connectAgain();
    // A second connection updates PADRE without committing, so the same update from the first
    // connection meets a lock.
    Transaction held(*other);
    Statement::exec(held, "UPDATE PADRE SET NOME = 'z'");
    EXPECT_EQ(testoDi(db.transaction(), "UPDATE PADRE SET NOME = 'w'"),
              "ATTENZIONE! Il record è in uso da un altro utente: riprovare più tardi.");
    held.rollback();

    // anything else: an Italian sentence, then the engine's own text
    const QString altro = testoDi(db.transaction(), "SELECT * FROM NESSUNA");
    // The fallback text is followed by the engine's own message, which names the unknown table.
    EXPECT_TRUE(altro.startsWith("ATTENZIONE! Errore dell'archivio, l'operazione non è stata eseguita:\n")) << altro.toStdString();
    EXPECT_TRUE(altro.contains("NESSUNA"));
    // errors of the program itself already speak Italian
    EXPECT_EQ(testoErrore(DatasetError("Il campo 'ID' deve avere un valore.")), "Il campo 'ID' deve avere un valore.");
}
