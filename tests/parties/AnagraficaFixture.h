/*
 * Fixture for the register tests: a company opened by testsupport::OpenCompany, with a Contabilita
 * and an Anagrafica built on its company and year databases. The constructor writes ten chart
 * accounts by SQL on the year's main transaction and commits them with commitRetaining, so the
 * transaction stays usable. Only after that commit does it call tabPcontiAfterPost. Tests drive
 * the register dataset through t() and f(), post parties with party(), confirm them through the
 * global policy with save(), and read dialog texts with lastMessage(). The member w must stay
 * declared first: members are built in declaration order, and the other two take its databases.
 */
#pragma once

#include "accounting/Contabilita.h"
#include "parties/Anagrafica.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "store/TransactionPolicy.h"
#include "support/OpenCompany.h"

#include <gtest/gtest.h>

// A company with the accounting and the register attached and a chart
// holding the ledgers CL (customers, group C) and FO (suppliers, group F)
// with the type IT, a revenue account and a cost account.
class AnagraficaTest : public ::testing::Test {
protected:
    AnagraficaTest() : contabilita(w.azienda, w.anno), registro(w.azienda, w.anno)
    {
        struct Conto {
            const char *codice, *desc, *tipo, *gruppo;
        };
        // Ledgers end in .000000, the 00 ones being top ledgers and the IT ones type ledgers.
        // Group C or F marks a ledger as the customers' or the suppliers'.
        const Conto conti[] = {
            {"CL.00.000000", "Clienti", "AT", "C"},     {"CL.IT.000000", "Clienti Italia", "AT", "C"},
            {"FO.00.000000", "Fornitori", "PA", "F"},   {"FO.IT.000000", "Fornitori Italia", "PA", "F"},
            {"RI.00.000000", "Ricavi", "RI", "P"},      {"RI.01.000000", "Vendite", "RI", "P"},
            {"RI.01.000001", "Vendite merci", "RI", "P"}, {"CO.00.000000", "Costi", "CO", "P"},
            {"CO.01.000000", "Acquisti", "CO", "P"},    {"CO.01.000001", "Acquisti merci", "CO", "P"},
        };
        for (const Conto& c : conti)
            sql("INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES (?, ?, ?, ?)",
                {c.codice, c.desc, c.tipo, c.gruppo});
        w.anno.principale().commitRetaining();
        contabilita.tabPcontiAfterPost();
    }

    store::Dataset& t() { return registro.tabAnagraf(); }
    store::Field& f(const char* name) { return t().field(QString::fromUtf8(name)); }

    void sql(const char* text, const std::vector<store::SqlValue>& params = {})
    {
        store::Statement::exec(w.anno.principale(), QString::fromUtf8(text), params);
    }
    store::SqlValue one(const char* text, const std::vector<store::SqlValue>& params = {})
    {
        return store::Statement::scalar(w.anno.principale(), QString::fromUtf8(text), params);
    }
    // A party posted through the register (pending until Save).
    void party(const QString& ragione, const QString& codCli, const QString& codFor = {}, const QString& pIva = {})
    {
        t().append();
        f("RAGIONE").setValue(ragione);
        // Empty arguments leave the field untouched, so a party can hold one role only.
        if (!codCli.isEmpty())
            f("COD_CLI").setValue(codCli);
        if (!codFor.isEmpty())
            f("COD_FOR").setValue(codFor);
        if (!pIva.isEmpty())
            f("P_IVA").setValue(pIva);
        t().post();
    }
    void save() { store::politica().Salva(); }
    QString lastMessage() const
    {
        const QStringList s = w.dialog.texts();
        // Empty when no dialog has shown any text yet.
        return s.isEmpty() ? QString() : s.back();
    }

    testsupport::OpenCompany w;
    accounting::Contabilita contabilita;
    parties::Anagrafica registro;
};
