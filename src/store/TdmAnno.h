#pragma once

#include "store/DataModule.h"
#include "store/SqlValue.h"

#include <functional>

namespace store {

class Dataset;
class Field;

// The year module: "<year>.fdb" in the company folder. Its second
// transaction holds the counters: REGIVA, SYSCON, NUMERATORI and the
// schema-version query.
class TdmAnno : public DataModule {
public:
    TdmAnno();
    ~TdmAnno() override;

    Transaction& contatori() { return secondaria(); }
    QString connectionName() const;
    // Opens the year of the working date; when its file is missing and the
    // previous year's file is in the local folder, offers the new year.
    void OpenDatabase();

    // Rows of the counters transaction changed since the last save or cancel.
    bool ModificheContatori = false;

    // Display and edit format of the unit price of document lines, from the
    // company's decimals of prices (3 or otherwise 2), set at every open.
    QString formatoPrezzo = QStringLiteral("#,##0.00");
    QString formatoPrezzoEdit = QStringLiteral("0.00");

    Dataset& tabNumeratori() { return *tabNumeratori_; }
    Dataset& tabRegiva() { return *tabRegiva_; }
    Dataset& tabSyscon() { return *tabSyscon_; }

    // The counter step: next value of `valueColumn` in the row of `counters`
    // whose `keyColumn` is `keyValue` (the current row when NULL). With
    // `consume` the value is written and committed at once.
    int64_t IncrementaContatore(Dataset& counters, const QString& valueColumn, const SqlValue& keyValue,
                                const QString& keyColumn, bool consume);
    // Document or registration number into `numberField`. A taken number
    // (`consume`) is drawn in the transaction of the field's row and commits
    // with it: the caller (Save) commits.
    void AssegnaNumero(Field& numberField, bool consume);
    // VAT protocol of register `registro` into `protocolField`: the preview,
    // or (`consume`) drawn the same way, moving past numbers the register
    // already holds (a forced protocol) so that none is given twice. It asks
    // nothing: the caller settles a typed protocol before the draw.
    void AssegnaProtocollo(const QString& registro, Field& protocolField, bool consume);
    // The protocol the register would give next (committed state).
    int64_t ProssimoProtocollo(const QString& registro);

    // The new-year procedure, run for the previous year when the working
    // year's file is missing; true when it created the file.
    std::function<bool(const QString& previousYear)> CreaNuovoAnno;

protected:
    // The year kept in the file must be the year of its name; a file that
    // has none yet takes it from its name.
    void verificaContenuto(Transaction& tr) override;

private:
    // On a server, a year file without its version row (a creation cut
    // short) is offered for removal and creation again.
    void ricreaSeIncompleto();
    void impostaFormatoPrezzo();
    void numeraRimaste();
    // Numbers, under the counter's row, the entries still without a drawn
    // number; returns how many changed (a preview equal to the number it
    // gets keeps it; the counter still catches up).
    int numeraSenzaNumero(Transaction& tr);
    // Saves a crash cut between their two phases: completed or undone.
    void risolviSalvataggiSospesi();
    // Next value of a counter row through `tr`, with the retry protocol; on
    // the counters transaction it is committed at once, on any other it
    // stays pending for that transaction's commit.
    int64_t preleva(Transaction& tr, const QString& table, const QString& valueColumn, const SqlValue& key,
                    const QString& keyColumn, bool consume);
    Dataset* tabNumeratori_;
    Dataset* tabRegiva_;
    Dataset* tabSyscon_;
};

TdmAnno* dmAnno();

// Writes `value` into `field`, putting its row into edit and posting it
// when the row was not being edited.
void scriviNumero(Field& field, int64_t value);

}  // namespace store
