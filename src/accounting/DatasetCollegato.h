#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace store {
class DataModule;
class Dataset;
class Transaction;
}  // namespace store

namespace accounting {

// A dataset a subsystem attaches to a data module: registered in the
// module (so Save, Cancel and Refresh reach it and it opens with the
// database), opened at once when the database is already open, and taken
// out of the module again when it goes.
class DatasetCollegato {
public:
    DatasetCollegato(store::DataModule& module, store::Transaction& tr, const QString& nome, const QString& sql,
                     const QString& tabella = {}, bool suRichiesta = false);
    ~DatasetCollegato();
    DatasetCollegato(const DatasetCollegato&) = delete;
    DatasetCollegato& operator=(const DatasetCollegato&) = delete;

    store::Dataset& operator*() const { return *dataset_; }
    store::Dataset* operator->() const { return dataset_.get(); }
    // Opens it now when the database is open (after handlers were bound).
    void apri();
    // The dataset, opened first when it waits to be opened on demand.
    store::Dataset& aperto() const;

private:
    store::DataModule& module_;
    std::unique_ptr<store::Dataset> dataset_;
};

}  // namespace accounting
