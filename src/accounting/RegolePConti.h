#pragma once

namespace store {
class Dataset;
}

namespace accounting {

// Binds the chart-of-accounts rules to a dataset over PCONTI (the year
// module's own and the chart window's): defaults of a new account, the
// code rule (completion, duplicates, parent, customer and supplier
// accounts), and the refusals of editing and deleting. After a post or a
// delete the year module's chart tables are re-read.
void collegaRegolePConti(store::Dataset& conti);

}  // namespace accounting
