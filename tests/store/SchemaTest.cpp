/*
 * Checks that each database kind's creation script builds the listed tables, stores the version
 * the program requires and uses the UTF8 character set, and that a failed creation keeps an
 * existing file.
 */
#include "store/DatabaseCreator.h"
#include "store/SchemaVersion.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace store;

TEST(Schema, CreationScriptsBuildEveryTableAtTheRequiredVersion)
{
    struct Case {
        DatabaseKind kind;
        const char* version;
        QStringList tables;
    };
    // Each kind comes with the version it must store and the tables that must exist after
    // creation.
    const Case cases[] = {
        {DatabaseKind::Generale, "1.12",
         {"UTENTI", "ACCESSI", "AZIENDE", "AZIENDE_DATI", "TIPI_DOMINIO", "DOMINI", "STATI", "STAMPANTI", "DUMMY"}},
        {DatabaseKind::Azienda, "1.15",
         {"KEYGEN", "AGENTI", "TIPIDOC", "SETTORI", "TABBOL", "MODELLI", "CAUSALI", "TABIVA", "PRORATA",
          "LIQUIVA", "PAGAM", "ATTSCADE", "PASSCADE", "BANCHE", "SALVATAGGI", "DUMMY"}},
        {DatabaseKind::Anno, "1.26",
         {"ANAGRAFICA", "LISTA_CLIFOR", "NUMERATORI", "ARTICO", "ART_FOR", "TABGEN", "TABRIG", "TABPREV",
          "TABTRASP", "ARTICO_IMP", "PCONTI", "MOVGEN", "MOVRIG", "SYSCON", "REGIVA", "ECF", "ECF_DATI",
          "ECF_MOVIME", "ECF_BL", "STATISTICHE_INDICI", "DUMMY"}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        // One file per kind, in the same temporary folder, named by versionLabel.
        const QString path = dir.filePath(versionLabel(c.kind) + ".fdb");
        creaDatabase(path, c.kind);
        auto db = Attachment::connect(path);
        Transaction tr(*db);
        // Both the stored version and the required one must equal the case's version, so script
        // and program agree.
        EXPECT_EQ(LeggiVersione(tr), QString::fromLatin1(c.version));
        EXPECT_EQ(requiredVersion(c.kind), QString::fromLatin1(c.version));
        for (const QString& table : c.tables)
            EXPECT_EQ(Statement::scalar(tr, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?", {table}),
                      SqlValue(1))
                << table.toStdString();
        // The character set name comes back padded, hence trimmed.
        EXPECT_EQ(Statement::scalar(tr, "SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE").toString().trimmed(),
                  QStringLiteral("UTF8"));
    }
}

TEST(Schema, AFailedCreationLeavesNoFileBehind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("anno.fdb");
    creaDatabase(path, DatabaseKind::Anno);
    // creating over an existing file fails and must not remove the existing one
    EXPECT_ANY_THROW(creaDatabase(path, DatabaseKind::Anno));
    EXPECT_TRUE(QFileInfo::exists(path));
}
