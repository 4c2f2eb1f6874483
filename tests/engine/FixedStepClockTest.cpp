// The fixed-step clock driven by a hand-made clock: displays of any rate get 60 steps a
// second, jitter loses and doubles nothing, a stall gives at most the cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/base/FixedStepClock.h"
#include "engine/base/Random.h"

namespace {

using std::chrono::nanoseconds;
using kite::FixedStepClock;

constexpr int64_t kSecond = 1'000'000'000;
// An arbitrary origin, as a monotonic clock has.
constexpr int64_t kOrigin = 123'456'789'012;

// Steps handed out over frames at the given times (ns after the origin), the first
// reading at the origin itself.
std::vector<int> stepsAt(FixedStepClock& clock, const std::vector<int64_t>& times) {
    std::vector<int> steps;
    EXPECT_EQ(clock.advance(nanoseconds(kOrigin)), 0) << "the first reading only starts the clock";
    for (int64_t t : times) steps.push_back(clock.advance(nanoseconds(kOrigin + t)));
    return steps;
}

int total(const std::vector<int>& steps) {
    int n = 0;
    for (int s : steps) n += s;
    return n;
}

TEST(FixedStepClock, EveryDisplayRateGetsSixtyStepsASecond) {
    struct Case {
        int hz;
        int fewest, most;  // steps in any one frame
    } cases[] = {
        {60, 1, 1}, {90, 0, 1}, {120, 0, 1}, {144, 0, 1}, {30, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hz) + " Hz");
        FixedStepClock clock;
        std::vector<int64_t> times;
        // Ten minutes of frames at the display's own (rounded) nanosecond times.
        const int frames = 600 * c.hz;
        for (int i = 1; i <= frames; ++i) times.push_back(int64_t(std::llround(double(i) * kSecond / c.hz)));
        std::vector<int> steps = stepsAt(clock, times);
        EXPECT_EQ(total(steps), 600 * 60);
        EXPECT_EQ(*std::min_element(steps.begin(), steps.end()), c.fewest);
        EXPECT_EQ(*std::max_element(steps.begin(), steps.end()), c.most);
        // Each second of the run has its own sixty.
        int upTo = 0;
        for (int i = 0; i < frames; ++i) {
            upTo += steps[size_t(i)];
            if ((i + 1) % c.hz == 0) {
                ASSERT_EQ(upTo, (i + 1) / c.hz * 60) << "after " << (i + 1) / c.hz << " s";
            }
        }
    }
}

TEST(FixedStepClock, JitteryFramesLoseAndDoubleNothing) {
    kite::Random random(7);
    struct Case {
        const char* label;
        int64_t meanNs, spreadNs;
        bool oneStepEachFrame;
    } cases[] = {
        // A 60 Hz display whose frames come up to 6 ms early or late: always one step.
        {"60 Hz, +-6 ms", kSecond / 60, 6'000'000, true},
        {"wild frames of 3 to 59 ms", 31'000'000, 14'000'000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FixedStepClock clock;
        std::vector<int64_t> times;
        int64_t ideal = 0;
        for (int i = 0; i < 20000; ++i) {
            ideal += c.meanNs;
            // Jitter around the ideal time, so it never builds up.
            times.push_back(ideal + int64_t((random.nextDouble() * 2 - 1) * double(c.spreadNs)));
        }
        std::vector<int> steps = stepsAt(clock, times);
        int handedOut = 0;
        for (size_t i = 0; i < steps.size(); ++i) {
            handedOut += steps[i];
            // Up to each frame: exactly the steps its time holds, rounded.
            int64_t due = (times[i] * 60 + kSecond / 2) / kSecond;
            ASSERT_EQ(handedOut, due) << "frame " << i;
            if (c.oneStepEachFrame) {
                ASSERT_EQ(steps[i], 1) << "frame " << i;
            }
        }
    }
}

TEST(FixedStepClock, AStallGivesAtMostTheCapAndTheRestIsDropped) {
    FixedStepClock clock;
    const int64_t frame = kSecond / 60;
    std::vector<int> steps = stepsAt(clock, {frame, frame + 10 * kSecond, 2 * frame + 10 * kSecond,
                                             2 * frame + 10 * kSecond + kSecond / 10});
    // The tenth of a second after the stall is six steps, more than the cap too.
    EXPECT_EQ(steps, (std::vector<int>{1, clock.mostStepsPerFrame(), 1, clock.mostStepsPerFrame()}));
    EXPECT_EQ(clock.mostStepsPerFrame(), 5);

    // A reading that goes back counts as no time; the clock goes on from there.
    EXPECT_EQ(clock.advance(nanoseconds(kOrigin)), 0);
    EXPECT_EQ(clock.advance(nanoseconds(kOrigin + frame)), 1);
    // After a reset the next reading only starts the clock again.
    clock.reset();
    EXPECT_EQ(clock.advance(nanoseconds(kOrigin + 100 * kSecond)), 0);
    EXPECT_EQ(clock.advance(nanoseconds(kOrigin + 100 * kSecond + frame)), 1);
}

TEST(FixedStepClock, StepsAreAFixedSixtiethOfASecond) {
    EXPECT_DOUBLE_EQ(FixedStepClock().stepSeconds(), 1.0 / 60);
    // Years between readings neither overflow nor give more than the cap.
    FixedStepClock clock;
    clock.advance(nanoseconds(0));
    EXPECT_EQ(clock.advance(nanoseconds(INT64_MAX)), 5);
}

}  // namespace
