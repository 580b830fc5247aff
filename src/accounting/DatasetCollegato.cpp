/*
 * Ties a dataset's lifetime to its registration in a data module. The constructor creates and
 * registers it, apri and aperto open it only while the module is connected, and the destructor
 * unregisters it before closing it.
 */
#include "accounting/DatasetCollegato.h"

#include "store/DataModule.h"
#include "store/Dataset.h"

namespace accounting {

DatasetCollegato::DatasetCollegato(store::DataModule& module, store::Transaction& tr, const QString& nome,
                                   const QString& sql, const QString& tabella, bool suRichiesta)
    : module_(module), dataset_(std::make_unique<store::Dataset>(nome, tr, sql, tabella))
{
    module_.registra(*dataset_, suRichiesta);
}

DatasetCollegato::~DatasetCollegato()
{
    // It is taken out of the module before it closes, so module-wide actions no longer reach it. A
    // failing close is swallowed because an exception must not leave a destructor.
    module_.rimuovi(*dataset_);
    try {
        dataset_->close();
    } catch (...) {
    }
}

void DatasetCollegato::apri()
{
    if (module_.isConnected())
        dataset_->open();
}

store::Dataset& DatasetCollegato::aperto() const
{
    if (!dataset_->isOpen() && module_.isConnected())
        dataset_->open();
    return *dataset_;
}

}  // namespace accounting
