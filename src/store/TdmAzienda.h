#pragma once

#include "store/DataModule.h"

#include <functional>

namespace store {

class Dataset;

// The company module: "azienda.fdb" in the company folder. Its second
// transaction holds the key generator and the VAT settlements.
class TdmAzienda : public DataModule {
public:
    TdmAzienda();
    ~TdmAzienda() override;

    Transaction& contatori() { return secondaria(); }
    QString connectionName() const;
    void OpenDatabase();

    // Draws the next id of `keygenColumn` (TABGEN, TABRIG, MOVGEN, MOVRIG,
    // ATTSCADE, PASSCADE) in its own committed transaction and writes it
    // into `keyColumn` of the row being inserted.
    void GetNewKey(Dataset& dataset, const QString& keyColumn, const QString& keygenColumn);
    int64_t drawKey(const QString& keygenColumn);

    // The numerator of the current document type; empty: none. Filled by
    // the document types; until then a document number cannot be drawn
    // (AssegnaNumero fails loudly rather than leave a document unnumbered).
    std::function<QString()> DaiNumeratore;

    // Templates of the sales documents, ordered by genre and name.
    Dataset& tabModelli;

private:
    void preparaModelli();
};

// The template name stored for a chosen template file: the file's name
// without its last four characters (".rtf").
QString nomeFileModello(const QString& chosenPath);

TdmAzienda* dmAzienda();

}  // namespace store
