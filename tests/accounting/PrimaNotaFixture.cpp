/*
 * Builds the journal test fixture. preparaDati writes accounts, VAT registers, a customer, VAT
 * codes, causali and company settings into the year, company and general modules, then commits
 * them. It runs inside the member initializer of contabilita, so the data exists before
 * Contabilita, Iva and PrimaNota are constructed. The helpers type an entry the way an operator
 * would: nuovaTesta for the head, partita for A rows and rigaB for B rows. salvaRifiutato then
 * saves and reports the message the save stopped on.
 */
#include <iostream>
#include "accounting/PrimaNotaFixture.h"

#include "store/Dialog.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/TdmGenerale.h"

namespace {

// Company and year data of the fixture, written before the journal opens.
void preparaDati(testsupport::OpenCompany& w)
{
    // Runs a statement on the main connection of the given module.
    auto exec = [](store::DataModule& m, const char* text, const std::vector<store::SqlValue>& p = {}) {
        store::Statement::exec(m.principale(), QString::fromUtf8(text), p);
    };
    struct Conto {
        const char *codice, *desc, *tipo, *gruppo;
    };
    const Conto conti[] = {
        {"CL.00.000000", "Clienti", "AT", "C"},        {"CL.01.000000", "Clienti Italia", "AT", "C"},
        {"CL.01.000001", "Rossi Spa", "AT", "C"},      {"FO.01.000001", "Bianchi Srl", "PA", "F"},
        {"RI.01.000001", "Ricavi vendite", "RI", "P"}, {"CO.01.000001", "Acquisti merci", "CO", "P"},
        {"CA.01.000001", "Cassa", "AT", "P"},          {"BA.01.000001", "Banca", "AT", "P"},
        {"IV.01.000001", "IVA vendite", "PA", "P"},    {"IV.01.000002", "IVA acquisti", "AT", "P"},
        {"IV.01.000003", "IVA reverse charge", "PA", "P"},
    };
    for (const Conto& c : conti)
        exec(w.anno, "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES (?, ?, ?, ?)",
             {c.codice, c.desc, c.tipo, c.gruppo});
    // Each register row holds a code, its VAT account and a closing sign. PROG starts at 0, and
    // the description repeats the code.
    for (auto [codice, conto, chiusura] : {std::tuple{"V", "IV.01.000001", "+"}, std::tuple{"A", "IV.01.000002", "-"},
                                           std::tuple{"C", "IV.01.000001", "+"}, std::tuple{"R", "IV.01.000003", "+"}})
        exec(w.anno, "INSERT INTO REGIVA (CODICE, \"DESC\", CONTO, PROG, CHIUSURA) VALUES (?, ?, ?, 0, ?)",
             {codice, codice, conto, chiusura});
    // The customer record links customer account CL.01.000001 to revenue account RI.01.000001.
    exec(w.anno, "INSERT INTO ANAGRAFICA (CLIENTE, RAGIONE, COD_CLI, C_PAR_VEN) "
                 "VALUES ('S', 'Rossi Spa', 'CL.01.000001', 'RI.01.000001')");
    struct Iva {
        const char* codice;
        int aliquota, indetraib, rc;
    };
    // Each row holds the code, rate, non-deductible percentage and reverse-charge flag. For
    // example, "I40" is 22% with 40% non-deductible, and "RC" has the flag set.
    for (const Iva& i : {Iva{"22", 22, 0, 0}, Iva{"10", 10, 0, 0}, Iva{"I40", 22, 40, 0}, Iva{"RC", 22, 0, 1}})
        exec(w.azienda, "INSERT INTO TABIVA (COD_IVA, \"DESC\", ALIQUOTA, INDETRAIB, REV_CHARGE) VALUES (?, ?, ?, ?, ?)",
             {i.codice, i.codice, i.aliquota, i.indetraib, i.rc});
    struct Cau {
        const char *codice, *reg, *dare, *avere, *next;
        int tipo, extra;
    };
    // Each row holds the code, register, default debit and credit accounts, next causale, type and
    // extra flag. Empty strings are stored as NULL by NULLIF, so only CO gets default accounts and
    // only RC a next causale.
    const Cau causali[] = {
        {"VE", "V", "", "", "", 1, 0},  {"NC", "V", "", "", "", 2, 0},
        {"AC", "A", "", "", "", 3, 0},  {"CO", "C", "CA.01.000001", "RI.01.000001", "", 5, 0},
        {"GC", "", "", "", "", 6, 0},   {"RC", "A", "", "", "RV", 3, 1},
        {"RV", "R", "", "", "", 1, 0},  {"RN", "A", "", "", "", 3, 1},
    };
    for (const Cau& c : causali)
        exec(w.azienda, "INSERT INTO CAUSALI (CODICE, \"DESC\", TIPO, REG, C_DARE, C_AVERE, NEXTCAU, EXTRA) "
                        "VALUES (?, ?, ?, NULLIF(?, ''), NULLIF(?, ''), NULLIF(?, ''), NULLIF(?, ''), ?)",
             {c.codice, c.codice, c.tipo, c.reg, c.dare, c.avere, c.next, c.extra});
    // UPDATE OR INSERT ... MATCHING updates the row when it exists and inserts it otherwise, so
    // the fixture works either way.
    exec(w.generale, "UPDATE OR INSERT INTO AZIENDE (IDENTIFICATIVO) VALUES ('ACME') MATCHING (IDENTIFICATIVO)");
    exec(w.generale, "UPDATE OR INSERT INTO AZIENDE_DATI (ID_AZIENDA, IVA_FATT, IVA_CORR) VALUES ('ACME', '22', '22') "
                     "MATCHING (ID_AZIENDA)");
    // commitRetaining makes the inserts visible to datasets opened afterwards while keeping each
    // module's transaction open.
    for (store::DataModule* m : std::initializer_list<store::DataModule*>{&w.anno, &w.azienda, &w.generale})
        m->principale().commitRetaining();
    // The register dataset is reopened so it reads the registers inserted above.
    store::TransactionPolicy::RiapriDataset(w.anno.tabRegiva());
}

}  // namespace

// The comma operator runs preparaDati(w) first and then passes w.azienda. Members are built in
// declaration order (w, contabilita, iva, primaNota), so the data is written before any accounting
// object exists.
PrimaNotaTest::PrimaNotaTest()
    : contabilita((preparaDati(w), w.azienda), w.anno), iva(w.azienda, w.anno), primaNota(w.azienda, w.anno, contabilita)
{
    iva.collega(primaNota);
    store::TransactionPolicy& p = store::politica();
    // Pending changes left by construction are dropped and the procedure flag is reset. The dialog
    // is cleared so each test starts with no messages.
    p.Annulla();
    p.ProceduraInCorso = false;
    w.dialog.clear();
}

PrimaNotaTest::~PrimaNotaTest()
{
    // what the program said, to read a failure
    if (HasFailure())
        for (const QString& t : w.dialog.texts())
            std::cerr << "  messaggio: " << t.toStdString() << '\n';
    // Cancels whatever the test left pending, so nothing carries over to the next test.
    store::politica().Annulla();
}

void PrimaNotaTest::nuovaTesta(const QString& causale, const QString& numDoc)
{
    testa().append();
    // Setting the causale may leave the head out of edit mode, so edit is reentered before the
    // document fields are set.
    primaNota.ImpostaCausale(causale);
    if (!testa().isEditing())
        testa().edit();
    if (!numDoc.isEmpty())
        campo(testa(), "NUM_DOC").setValue(numDoc);
    campo(testa(), "DATA_DOC").setValue(QDate(2026, 6, 10));
}

void PrimaNotaTest::partita(const char* conto)
{
    primaNota.ApriRigaA();
    campo(primaNota.tabMovrigA(), "NUM_CONTO").setValue(QString::fromUtf8(conto));
    primaNota.tabMovrigA().post();
}

void PrimaNotaTest::rigaB(const char* conto, const char* imp, const char* codiceIva, const char* lato)
{
    righe().append();
    // A null argument leaves that field as the row defaulted it. The amount is set last, as typed
    // text.
    if (conto)
        campo(righe(), "NUM_CONTO").setValue(QString::fromUtf8(conto));
    if (lato)
        campo(righe(), "D_A").setValue(QString::fromUtf8(lato));
    if (codiceIva)
        campo(righe(), "COD_IVA").setValue(QString::fromUtf8(codiceIva));
    campo(righe(), "IMPORTO").setText(QString::fromUtf8(imp));
    righe().post();
}

QString PrimaNotaTest::salvaRifiutato()
{
    // The number of dialogs before the save shows whether an Abort came with a message. The method
    // returns "(abort)" when no message was shown and an empty string when the save went through.
    const size_t prima = w.dialog.shown().size();
    try {
        salva();
    } catch (const store::Abort&) {
        return w.dialog.shown().size() > prima ? lastMessage() : QStringLiteral("(abort)");
    }
    return {};
}
