#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace accounting {

// "Cancellazione per causale": deletes the simple entries (causali of type
// 6 only) of one causale in a period of the working year. An entry that
// holds a VAT protocol or register, or is linked to another entry (a
// reverse-charge companion head or its main entry), is neither counted nor
// deleted, whatever the causale's type is now. The deletion stays pending in
// the year database until Save, and Cancel brings the entries back.
class CancCausale {
public:
    struct Voce {
        QString codice;
        QString descrizione;
    };

    // Reads the causali that can be chosen; "Dal" and "Al" are the first
    // and last day of the working year.
    CancCausale();

    const std::vector<Voce>& causali() const { return causali_; }
    QString causale;
    QDate dal;
    QDate al;

    // "Cancella": checks, counts, asks, deletes. True when entries were
    // deleted; every other outcome has shown its message.
    bool Cancella();

    // Called after the deletion, when the entries shown are re-read.
    std::function<void()> movimentiCancellati;

private:
    std::vector<Voce> causali_;
};

}  // namespace accounting
