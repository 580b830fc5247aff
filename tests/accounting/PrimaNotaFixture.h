#pragma once

#include "accounting/Contabilita.h"
#include "accounting/PrimaNota.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "store/TransactionPolicy.h"
#include "support/OpenCompany.h"
#include "vat/Iva.h"

#include <gtest/gtest.h>

// A company with what the journal needs: accounts, VAT codes, registers
// V (sales), A (purchases), C (receipts), R (reverse charge) and causali
//   VE sales (1), NC customer credit note (2), AC purchases (3),
//   CO receipts (5), GC simple (6), RC purchases with reverse charge
//   through RV (type 1 on R), RN reverse charge without a companion causale.
class PrimaNotaTest : public ::testing::Test {
protected:
    PrimaNotaTest();
    ~PrimaNotaTest() override;

    static constexpr const char* kCliente = "CL.01.000001";
    static constexpr const char* kFornitore = "FO.01.000001";
    static constexpr const char* kRicavi = "RI.01.000001";
    static constexpr const char* kAcquisti = "CO.01.000001";
    static constexpr const char* kCassa = "CA.01.000001";
    static constexpr const char* kBanca = "BA.01.000001";

    store::Dataset& testa() const { return primaNota.tabMovgen(); }
    store::Dataset& righe() const { return primaNota.tabMovrig(); }
    store::Field& campo(store::Dataset& d, const char* nome) const { return d.field(QLatin1String(nome)); }
    store::Money importo(store::Dataset& d, const char* nome) const { return campo(d, nome).asMoney(); }

    // A new entry as an operator types its head: causale, document, party.
    void nuovaTesta(const QString& causale, const QString& numDoc = QStringLiteral("1"));
    void partita(const char* conto);
    // A B row typed in the grid and posted.
    void rigaB(const char* conto, const char* importo, const char* codiceIva = nullptr, const char* lato = nullptr);
    void salva() { store::politica().Salva(); }
    // Save, with the message it stopped on ("" when it went through).
    QString salvaRifiutato();

    void sql(const char* text, const std::vector<store::SqlValue>& params = {}, store::DataModule* m = nullptr)
    {
        store::Statement::exec((m ? *m : static_cast<store::DataModule&>(w.anno)).principale(),
                               QString::fromUtf8(text), params);
    }
    int64_t count(const char* text, const std::vector<store::SqlValue>& params = {})
    {
        return store::Statement::scalar(w.anno.principale(), QString::fromUtf8(text), params).toInt();
    }
    QString lastMessage() const
    {
        const QStringList t = w.dialog.texts();
        return t.isEmpty() ? QString() : t.back();
    }

    testsupport::OpenCompany w;
    accounting::Contabilita contabilita;
    vat::Iva iva;  // the journal's reverse-charge codes
    accounting::PrimaNota primaNota;
};
