#pragma once

#include "store/DataModule.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>

namespace accounting {
class PrimaNota;
}
namespace store {
class TdmAnno;
class TdmAzienda;
}  // namespace store

namespace schedules {

class Scadenziario;
struct TipoScadenze;

// The due dates generated at Save, a part of the year module: the
// receivables of a sales invoice from its payment term, the receivables or
// payables of a journal entry from the due-date dialog, and their
// realignment when the entry changes. Rows go through the schedules'
// datasets (key draw, rules, the company module marked changed), so the
// Save that runs these commits them.
class GeneraScadenze : public store::DataModule::Parte {
public:
    GeneraScadenze(store::TdmAzienda& azienda, store::TdmAnno& anno);
    ~GeneraScadenze() override;
    // The part of `anno`, attached on the first call; the payment terms
    // and the schedules join the company module with it.
    static GeneraScadenze& attacca(store::TdmAzienda& azienda, store::TdmAnno& anno);

    // The journal's Save steps call the four entry functions.
    void collega(accounting::PrimaNota& primaNota);

    // Rebuilds the receivables of sales document `id` (invoices only). An
    // unknown payment term stops the Save after its message; issued bills,
    // closed rows and advances are respected as the messages say.
    void InsScadenzaFatt(int64_t id);
    // The due-date dialog of a new entry and its rows.
    void InsScadAttiva(int64_t entryId);
    void InsScadPassiva(int64_t entryId);
    // A changed entry: its one open row follows the entry.
    void ModScadAttiva(int64_t entryId);
    void ModScadPassiva(int64_t entryId);

    // The printed number of a document (the document types fill it); by
    // default the bare number.
    std::function<QString(int64_t numero, const QString& tipo, const QString& genere, QDate data)> DaiNumDoc;

private:
    struct Movimento;
    bool leggiMovimento(int64_t entryId, Movimento& m);
    void insScad(const TipoScadenze& tipo, int64_t entryId);
    void modScad(const TipoScadenze& tipo, int64_t entryId);
    Scadenziario& scadenziario(const TipoScadenze& tipo);
    // The company module holds changes a Save must commit.
    void aziendaCambiata();

    store::TdmAzienda& azienda_;
    store::TdmAnno& anno_;
};

// The attached generation, when the program has one.
GeneraScadenze* generaScadenze();

}  // namespace schedules
