#pragma once

#include <cstdint>

namespace demo {

// A small generator whose sequence depends only on its seed, on every
// platform and library (the standard distributions do not promise that):
// the same seed gives the same demo.
class Casuale {
public:
    explicit Casuale(uint64_t seme) : stato_(seme * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

    uint64_t prossimo()
    {
        // splitmix64
        uint64_t z = (stato_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int sotto(int n) { return n <= 0 ? 0 : int(prossimo() % uint64_t(n)); }
    // da .. a, both included
    int tra(int da, int a) { return da + sotto(a - da + 1); }
    // true `percento` times in a hundred
    bool probabile(int percento) { return sotto(100) < percento; }

private:
    uint64_t stato_;
};

}  // namespace demo
