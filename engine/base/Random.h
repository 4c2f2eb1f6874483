// The engine's one random source, seedable so a run can be replayed exactly.
#pragma once

#include <cstdint>

namespace kite {

class Random {
public:
    explicit Random(uint64_t seed = 1) { seed_(seed); }

    void seed(uint64_t s) { seed_(s); }

    // Uniform in [0, 1).
    double nextDouble();
    // Uniform in [-1, 1), as particle variances need.
    float nextSigned() { return float(nextDouble() * 2.0 - 1.0); }
    uint64_t nextU64();

private:
    void seed_(uint64_t s);
    uint64_t state_[4] = {};
};

// The shared engine RNG (owned by the Director); seeded from the command line.
Random& random();

}  // namespace kite
