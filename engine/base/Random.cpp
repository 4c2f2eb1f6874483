// The engine RNG: xoshiro256** seeded through splitmix64, so every seed (0 included)
// gives a well-mixed, replayable sequence.
#include "engine/base/Random.h"

#include "engine/director/Director.h"

namespace kite {

namespace {

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::seed_(uint64_t s) {
    for (uint64_t& word : state_) word = splitmix64(s);
}

uint64_t Random::nextU64() {
    uint64_t result = rotl(state_[1] * 5, 7) * 9;
    uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

double Random::nextDouble() {
    // The top 53 bits fill a double's mantissa exactly, so 1.0 is never reached.
    return double(nextU64() >> 11) * 0x1.0p-53;
}

Random& random() { return Director::instance().random(); }

}  // namespace kite
