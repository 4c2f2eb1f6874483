// The parents' gate's rounds: drawing six distinct numerals and the asked one's place,
// checking a choice, and numbers in words.
#include "app/ParentalGate.h"

#include <limits>

namespace {

constexpr const char* kUnits[] = {"zero",    "one",     "two",       "three",    "four",
                                  "five",    "six",     "seven",     "eight",    "nine",
                                  "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                  "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr const char* kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

// Uniform in 0 .. n-1 without the slight lean of a plain modulo.
int uniformBelow(kite::Random& random, int n) {
    const uint64_t span = uint64_t(n);
    const uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
    uint64_t x = random.nextU64();
    while (x >= limit) x = random.nextU64();
    return int(x % span);
}

}  // namespace

ParentalGate::ParentalGate(kite::Random& random) : random_(random) { drawRound(); }

void ParentalGate::drawRound() {
    // A partial shuffle of every allowed number: the first kChoices are a uniform draw of
    // distinct numbers in uniformly random order; then the asked place on its own.
    constexpr int kPool = kHighest - kLowest + 1;
    std::array<int, kPool> pool{};
    for (int i = 0; i < kPool; ++i) pool[size_t(i)] = kLowest + i;
    for (int i = 0; i < kChoices; ++i) {
        int j = i + uniformBelow(random_, kPool - i);
        std::swap(pool[size_t(i)], pool[size_t(j)]);
        choices_[size_t(i)] = pool[size_t(i)];
    }
    answerPlace_ = uniformBelow(random_, kChoices);
}

std::string ParentalGate::question() const { return numberInWords(asked()); }

ParentalGate::State ParentalGate::choose(int place) {
    if (state_ != State::Asking) return state_;
    if (place != answerPlace_) return refuse();
    ++round_;
    if (round_ == kRounds)
        state_ = State::Passed;
    else
        drawRound();
    return state_;
}

ParentalGate::State ParentalGate::refuse() {
    if (state_ == State::Asking) state_ = State::Refused;
    return state_;
}

std::string numberInWords(int n) {
    if (n < 0 || n > 99) return {};
    if (n < 20) return kUnits[n];
    std::string words = kTens[n / 10];
    if (n % 10) words += std::string("-") + kUnits[n % 10];
    return words;
}
