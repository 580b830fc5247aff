#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace accounting {
class PrimaNota;
}
namespace store {
class Transaction;
}

namespace demo {

class Casuale;

// A year of journal entries on working days, each built and saved through
// the entry builder: purchases and sales with their payments and
// collections (some sales stay unpaid past their due date), receipts,
// reverse-charge purchases, transfers of the cash to the bank, and at each
// quarter's end the VAT settlement and its payment. When the journal opens
// due dates, collections and payments settle the schedules' instalments
// that fell due, chosen in the schedules' own dialog (answered here while
// the object lives); the customers of one code in ten never pay.
class GiornaleDemo {
public:
    // `avanzamento` hears every 5,000th entry saved.
    // `azienda`: the company module's transaction, where the schedules are.
    GiornaleDemo(accounting::PrimaNota& primaNota, store::Transaction& azienda, Casuale& caso, QStringList clienti,
                 QStringList fornitori, std::function<void(int)> avanzamento = {});
    ~GiornaleDemo();

    // Posts `quante` entries spread over the working days from `dal` to
    // `al`; returns how many were saved.
    int registra(int quante, QDate dal, QDate al);

private:
    struct Stato;
    std::unique_ptr<Stato> s_;
};

}  // namespace demo
