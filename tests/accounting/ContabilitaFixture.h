#pragma once

#include "accounting/Contabilita.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "support/OpenCompany.h"

#include <gtest/gtest.h>

// A company with its accounting attached and a small chart:
//   AB mastro (P, AT) > AB.01 conto > AB.01.000001, AB.01.000002 (with two rows)
//   CL mastro (C, AT) > CL.01 conto > CL.01.000001 (a customer)
//   CO mastro (P, CO) > CO.01 conto > CO.01.000001 "Banca Intesa", CO.01.000002 "Spese bancarie"
class ContabilitaTest : public ::testing::Test {
protected:
    ContabilitaTest() : contabilita(w.azienda, w.anno)
    {
        struct Conto {
            const char *codice, *desc, *tipo, *gruppo;
        };
        const Conto conti[] = {
            {"AB.00.000000", "Attivo", "AT", "P"},       {"AB.01.000000", "Crediti", "AT", "P"},
            {"AB.01.000001", "Crediti vari", "AT", "P"}, {"AB.01.000002", "Cassa", "AT", "P"},
            {"CL.00.000000", "Clienti", "AT", "C"},      {"CL.01.000000", "Clienti Italia", "AT", "C"},
            {"CL.01.000001", "Rossi Spa", "AT", "C"},    {"CO.00.000000", "Costi", "CO", "P"},
            {"CO.01.000000", "Servizi", "CO", "P"},      {"CO.01.000001", "Banca Intesa", "CO", "P"},
            {"CO.01.000002", "Spese bancarie", "CO", "P"},
        };
        for (const Conto& c : conti)
            sql("INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES (?, ?, ?, ?)",
                {c.codice, c.desc, c.tipo, c.gruppo});
        sql("INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG, CAUSALE) VALUES (1, 1, '2026-03-01', 'GC')");
        for (int id : {1, 2})
            sql("INSERT INTO MOVRIG (ID, RIGA, NUM_CONTO, IMPORTO, IMPORTO_VAL, D_A, MGEN_ID) "
                "VALUES (?, 'B', 'AB.01.000002', 10, 10, 'D', 1)",
                {id});
        w.anno.principale().commitRetaining();
        contabilita.tabPcontiAfterPost();
    }

    void sql(const char* text, const std::vector<store::SqlValue>& params = {})
    {
        store::Statement::exec(w.anno.principale(), QString::fromUtf8(text), params);
    }
    int64_t count(const char* text, const std::vector<store::SqlValue>& params = {})
    {
        return store::Statement::scalar(w.anno.principale(), QString::fromUtf8(text), params).toInt();
    }
    // The last message shown, or "" when none.
    QString lastMessage() const
    {
        const QStringList t = w.dialog.texts();
        return t.isEmpty() ? QString() : t.back();
    }

    testsupport::OpenCompany w;
    accounting::Contabilita contabilita;
};
