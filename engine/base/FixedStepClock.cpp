// Real time to fixed game steps: an accumulator in whole nanoseconds.
#include "engine/base/FixedStepClock.h"

#include <algorithm>

namespace kite {

namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;

}  // namespace

FixedStepClock::FixedStepClock(int stepsPerSecond, int mostStepsPerFrame)
    : stepsPerSecond_(std::max(1, stepsPerSecond)), mostSteps_(std::max(1, mostStepsPerFrame)) {}

int FixedStepClock::advance(std::chrono::nanoseconds now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        // Half a step already counted: steps fall half-way between ideal ticks.
        pending_ = kNanosPerSecond / 2;
        return 0;
    }
    int64_t elapsed = std::max<int64_t>(0, (now - last_).count());
    last_ = now;
    // Anything beyond the cap is dropped anyway; bounding it first keeps the product small.
    const int64_t most = int64_t(mostSteps_ + 1) * kNanosPerSecond;
    pending_ += std::min(elapsed, most / stepsPerSecond_ + 1) * stepsPerSecond_;
    int64_t steps = pending_ / kNanosPerSecond;
    pending_ %= kNanosPerSecond;
    return int(std::min<int64_t>(steps, mostSteps_));
}

}  // namespace kite
