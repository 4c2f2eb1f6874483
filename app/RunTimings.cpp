// Start-up phases and the tick timer behind `--timings`.
#include "app/RunTimings.h"

#include <cstdio>
#include <cstring>
#include <ostream>

#include "engine/scene/Layer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Set while the program's static data is set up: as close to process start as the
// program itself can see.
const Clock::time_point processStart = Clock::now();

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

double msSinceProcessStart() { return msBetween(processStart, Clock::now()); }

void StartupTimings::mark(const std::string& phase) {
    if (!enabled_) return;
    for (const Phase& p : phases_)
        if (p.name == phase) return;
    phases_.push_back({phase, msSinceProcessStart()});
}

void StartupTimings::print(std::ostream& out) const {
    char line[128];
    std::snprintf(line, sizeof line, "timings: process start %.1f ms\n", 0.0);
    out << line;
    for (const Phase& p : phases_) {
        std::snprintf(line, sizeof line, "timings: %s %.1f ms\n", p.name.c_str(), p.ms);
        out << line;
    }
}

StartupTimings& startupTimings() {
    static StartupTimings timings;
    return timings;
}

void TickTimer::tickBegan() { began_ = Clock::now(); }

void TickTimer::tickEnded(const kite::Scene* running) {
    const double ms = msBetween(began_, Clock::now());
    if (++ticks_ == 1 && !firstFramePhase_.empty()) startupTimings().mark(firstFramePhase_);
    if (ms <= longestMs_) return;
    longestMs_ = ms;
    longestTick_ = ticks_;
    const char* name = running && !running->className().empty() ? running->className().c_str() : "-";
    std::snprintf(longestScene_, sizeof longestScene_, "%s", name);
}

void TickTimer::print(std::ostream& out) const {
    char line[160];
    std::snprintf(line, sizeof line, "timings: %llu ticks, longest %.3f ms in %s (tick %llu)\n",
                  static_cast<unsigned long long>(ticks_), longestMs_, longestScene_,
                  static_cast<unsigned long long>(longestTick_));
    out << line;
}
