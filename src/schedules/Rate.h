#pragma once

#include "store/Money.h"

#include <array>
#include <vector>

namespace schedules {

// The amount of instalment `rata` (1 ... numRate) of `totale` when
// `giaScritto` went to the instalments before it: what is left shared by
// the instalments still to come, rounded to cents half away from zero. The
// last instalment takes exactly what is left.
store::Money importoRata(store::Money totale, store::Money giaScritto, int numRate, int rata);
// Every instalment of `totale` in `numRate` parts (none when numRate <= 0);
// they always add up to `totale`.
std::vector<store::Money> ripartisciRate(store::Money totale, int numRate);

// The amounts the due-date dialog proposes for `totale` (CalcolaRate):
// amount 4 = T / 4 when date 4 is filled, amount 3 = (T - a4) / 3 when date
// 3 is, amount 2 = (T - a4 - a3) / 2 when date 2 is (each rounded to cents
// half to even, 0 for an empty date), amount 1 what is left. `compilate`
// says which of dates 1 ... 4 are filled (the first is not looked at).
std::array<store::Money, 4> CalcolaRate(store::Money totale, const std::array<bool, 4>& compilate);

}  // namespace schedules
