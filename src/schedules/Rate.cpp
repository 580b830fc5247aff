/*
 * Splits an amount into instalments. importoRata and ripartisciRate share whatever has not yet
 * been written among the instalments still to come, while CalcolaRate fills the dialog's four
 * amounts from the fourth down to the first.
 */
#include "schedules/Rate.h"

#include "store/Decimal.h"

namespace schedules {

using store::Money;

Money importoRata(Money totale, Money giaScritto, int numRate, int rata)
{
    const Money resto = totale - giaScritto;
    // For 100.00 in 3 instalments: rata 1 is 100/3 = 33.33, rata 2 is 66.67/2 = 33.335, rounded to
    // 33.34, and rata 3 takes the 33.33 left.
    const int ancora = numRate - rata + 1;
    if (ancora <= 1)
        return resto;
    const store::Decimal quota =
        store::Decimal::quotient(store::Decimal::fromMoney(resto), store::Decimal{ancora, 0});
    return store::ArrotondaImporto(quota, 2);
}

std::vector<Money> ripartisciRate(Money totale, int numRate)
{
    std::vector<Money> rate;
    Money scritto;
    for (int n = 1; n <= numRate; ++n) {
        rate.push_back(importoRata(totale, scritto, numRate, n));
        scritto += rate.back();
    }
    return rate;
}

namespace {

// value / parti rounded to cents, half to even on the exact quotient.
Money quotaPari(Money valore, int parti)
{
    // The result is cents and is multiplied by 100 to become units again, so parti·100 turns units
    // into cents in the division.
    const __int128 centesimi = store::divideHalfEven(valore.units(), __int128(parti) * 100);
    return Money::fromUnits(store::checkedUnits(centesimi * 100));
}

}  // namespace

std::array<Money, 4> CalcolaRate(Money totale, const std::array<bool, 4>& compilate)
{
    std::array<Money, 4> a{};
    a[3] = compilate[3] ? quotaPari(totale, 4) : Money();
    a[2] = compilate[2] ? quotaPari(totale - a[3], 3) : Money();
    a[1] = compilate[1] ? quotaPari(totale - a[3] - a[2], 2) : Money();
    // Amount 1 takes the remainder, so the four always add up to totale. For 0.10 with every date
    // filled: a4 = 0.025 → 0.02, a3 = 0.08/3 → 0.03, a2 = 0.05/2 → 0.02, a1 = 0.03.
    a[0] = totale - a[3] - a[2] - a[1];
    return a;
}

}  // namespace schedules
