#pragma once

#include <QString>
#include <memory>
#include <QHash>

namespace store {
class TdmAnno;
}

namespace schedules {

struct TipoScadenze;

// Names and telephones of the customers or of the suppliers of the year
// module's register, by code. The schedules live in the company database
// and Firebird cannot join across databases, so the names are read here:
// the whole register in one query at the first question, kept until the
// register changes (a post or delete in it, another year opened, or
// `rileggi`).
class NomiParti {
public:
    struct Parte {
        QString ragione;
        QString telefono;
    };

    NomiParti(store::TdmAnno& anno, const TipoScadenze& tipo);
    ~NomiParti();
    NomiParti(const NomiParti&) = delete;
    NomiParti& operator=(const NomiParti&) = delete;

    // The party of `codice`; nullptr when the register has none.
    const Parte* trova(const QString& codice) const;
    QString ragione(const QString& codice) const;
    QString telefono(const QString& codice) const;
    store::TdmAnno& anno() const { return anno_; }
    // The next question reads the register again.
    void rileggi();

private:
    void leggi() const;

    store::TdmAnno& anno_;
    const TipoScadenze& tipo_;
    mutable bool letto_ = false;
    mutable QHash<QString, Parte> parti_;
    std::shared_ptr<int> vivo_ = std::make_shared<int>(0);  // the module's handler outlives no object
};

}  // namespace schedules
