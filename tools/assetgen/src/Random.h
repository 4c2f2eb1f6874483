// A small fixed-seed generator (xorshift64*), so every run draws the same dots and
// makes the same noise.
#pragma once

#include <cstdint>
#include <string>

namespace assetgen {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed ? seed : 0x9e3779b97f4a7c15ull) {}
    // [0, 1)
    double uniform() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return double((state_ * 2685821657736338717ull) >> 11) / double(1ull << 53);
    }
    // [-1, 1)
    double bipolar() { return uniform() * 2 - 1; }

private:
    uint64_t state_;
};

// FNV-1a of a text, for a per-asset seed.
inline uint64_t seedFrom(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : text) h = (h ^ ch) * 1099511628211ull;
    return h;
}

}  // namespace assetgen
