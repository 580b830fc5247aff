#pragma once

namespace accounting {

// Suspends the field rules while the program writes a field itself: the
// rules of a value typed by the operator must not run again for the values
// they derive. Nested guards count.
class ScritturaProgramma {
public:
    explicit ScritturaProgramma(int& livello) : livello_(livello) { ++livello_; }
    ~ScritturaProgramma() { --livello_; }
    ScritturaProgramma(const ScritturaProgramma&) = delete;
    ScritturaProgramma& operator=(const ScritturaProgramma&) = delete;

private:
    int& livello_;
};

}  // namespace accounting
