#pragma once

#include "store/Money.h"

#include <QDate>
#include <QString>
#include <cstdint>

namespace accounting {

class PrimaNota;

// Builds journal entries for automatic postings (invoice registration,
// closing and opening, bills, demo data) through the journal's own datasets
// with ProceduraInCorso set, so an automatic entry obeys every rule an
// operator's entry does. Each entry ends with the program's Save.
class CostruttoreMovimento {
public:
    explicit CostruttoreMovimento(PrimaNota& primaNota);
    ~CostruttoreMovimento();
    CostruttoreMovimento(const CostruttoreMovimento&) = delete;
    CostruttoreMovimento& operator=(const CostruttoreMovimento&) = delete;

    // A new entry with its causale and registration date; returns its id.
    int64_t nuovo(const QString& causale, QDate dataRegistrazione);
    // Number and date of the document recorded.
    void documento(const QString& numero, QDate data);
    // Account of the party row (customer, supplier or cash).
    void partita(const QString& conto);
    // A B row: account, amount, VAT code (empty on simple entries) and side
    // (empty: the causale's default).
    void riga(const QString& conto, store::Money importo, const QString& codiceIva = {}, const QString& lato = {});
    // A receipts row: the gross amount split by its VAT code.
    void rigaCorrispettivo(const QString& conto, store::Money totale, const QString& codiceIva);
    // Save; a refusal reaches the caller (the entry stays pending).
    void salva();

private:
    PrimaNota& primaNota_;
    bool procedura_;
};

}  // namespace accounting
