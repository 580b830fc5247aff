#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace accounting {
class PrimaNota;
}

namespace demo {

class Casuale;

// A year of journal entries on working days, each built and saved through
// the entry builder: purchases and sales with their payments and
// collections (some sales stay unpaid past their due date), receipts,
// reverse-charge purchases, transfers of the cash to the bank, and at each
// quarter's end the VAT settlement and its payment.
class GiornaleDemo {
public:
    // `avanzamento` hears every 5,000th entry saved.
    GiornaleDemo(accounting::PrimaNota& primaNota, Casuale& caso, QStringList clienti, QStringList fornitori,
                 std::function<void(int)> avanzamento = {});
    ~GiornaleDemo();

    // Posts `quante` entries spread over the working days from `dal` to
    // `al`; returns how many were saved.
    int registra(int quante, QDate dal, QDate al);

private:
    struct Stato;
    std::unique_ptr<Stato> s_;
};

}  // namespace demo
