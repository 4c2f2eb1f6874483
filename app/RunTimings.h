// `--timings`: where start-up time goes and how long ticks take, printed on stderr so
// the event log on stdout stays the same. The start-up phases are stamped by the host
// as it reaches them (process start is the moment the program's static data was set
// up, before main); the tick timer is a director probe that keeps the number of ticks
// and the longest one with the scene it ran in.
//
//   timings: process start 0.0 ms
//   timings: video 9.8 ms
//   timings: GL context 31.2 ms
//   timings: first scene built 38.0 ms
//   timings: first frame presented 40.1 ms
//   timings: 4021 ticks, longest 6.914 ms in CheckUpScene (tick 1330)
//
// Only the hosts read a clock here, and nothing in the game depends on what it reads.
#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/director/TickProbe.h"

class StartupTimings {
public:
    // Stamps `phase` now (the first stamp of a phase counts), if timings are on.
    void mark(const std::string& phase);
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // One line a phase, in the order they were stamped, milliseconds since process start.
    void print(std::ostream& out) const;
    void clear() { phases_.clear(); }
    // Off, nothing stamped (resetWorld).
    void reset() {
        enabled_ = false;
        phases_.clear();
    }

private:
    struct Phase {
        std::string name;
        double ms;
    };
    bool enabled_ = false;
    std::vector<Phase> phases_;
};

StartupTimings& startupTimings();
// Milliseconds from process start until now.
double msSinceProcessStart();

// Times every tick the director runs. Allocates nothing per tick.
class TickTimer : public kite::TickProbe {
public:
    // With a name, the end of the first tick is stamped as that start-up phase (hosts
    // whose frame is done when the tick has rendered).
    explicit TickTimer(std::string firstFramePhase = "") : firstFramePhase_(std::move(firstFramePhase)) {}
    void tickBegan() override;
    void tickEnded(const kite::Scene* running) override;
    uint64_t ticks() const { return ticks_; }
    double longestMs() const { return longestMs_; }
    const char* longestScene() const { return longestScene_; }
    uint64_t longestTick() const { return longestTick_; }
    // "N ticks, longest X ms in SCENE (tick K)".
    void print(std::ostream& out) const;

private:
    std::string firstFramePhase_;
    std::chrono::steady_clock::time_point began_;
    uint64_t ticks_ = 0;
    double longestMs_ = 0;
    uint64_t longestTick_ = 0;
    char longestScene_[64] = "-";
};
