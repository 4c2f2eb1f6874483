// Real time to fixed game steps. The host feeds its monotonic clock's reading once a
// frame; the answer is how many steps of 1/stepsPerSecond s to run before drawing. The
// clock reads no clock of its own, so it can be driven by hand in tests.
//
// - The first reading (and the first after reset) only starts the clock: 0 steps.
// - From then on the steps handed out up to a reading t number round((t - t0) × rate):
//   none is lost and none doubled, whatever the frame times, as long as no frame
//   asks for more than the cap. Rounding (the steps fall half-way between ideal ticks)
//   means a display at the step rate with jittery frames still gets exactly one step
//   a frame rather than none and then two.
// - A frame that would need more than `mostStepsPerFrame` steps (a stall, a debugger)
//   gets the cap and the rest of that time is dropped: the game slows for a moment
//   instead of leaping ahead.
// - Readings that go backwards count as no time.
// All arithmetic is in whole nanoseconds, so long runs do not drift.
#pragma once

#include <chrono>
#include <cstdint>

namespace kite {

class FixedStepClock {
public:
    explicit FixedStepClock(int stepsPerSecond = 60, int mostStepsPerFrame = 5);

    // The clock's reading now (any fixed origin); the number of steps to run.
    int advance(std::chrono::nanoseconds now);
    // Forgets the last reading: the next advance starts the clock again.
    void reset() { started_ = false; }

    double stepSeconds() const { return 1.0 / double(stepsPerSecond_); }
    int mostStepsPerFrame() const { return mostSteps_; }

private:
    int stepsPerSecond_;
    int mostSteps_;
    bool started_ = false;
    std::chrono::nanoseconds last_{0};
    // Time not yet stepped, in nanoseconds × steps per second (a step is 1e9 of these).
    int64_t pending_ = 0;
};

}  // namespace kite
