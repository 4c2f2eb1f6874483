// Start-up phases and the tick timer behind `--timings`.
#include "app/RunTimings.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <ostream>

#include "engine/assets/Texture.h"
#include "engine/scene/Layer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Set while the program's static data is set up: as close to process start as the
// program itself can see.
const Clock::time_point processStart = Clock::now();

// A floating-point duration keeps the fraction of a millisecond, which an integer one would cut
// off.
double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

// Meaningful only once this file's static data is set up, so call it from main onwards.
double msSinceProcessStart() { return msBetween(processStart, Clock::now()); }

// Phases reached while timings are off are lost, not stamped later. A repeated name keeps its
// first time, so callers may mark on every pass.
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

// Pictures never asked for are part of the third number as well as being the fourth: with
// notStarted 3 and notAsked 2 the line says 5 decoded on the game thread, 2 of them never asked
// for.
void printPictureLoads(std::ostream& out) {
    const kite::TextureCache::LoadCounts& c = kite::textureCache().loadCounts();
    char line[192];
    std::snprintf(line, sizeof line,
                  "timings: pictures loaded: %llu decoded ahead, %llu waited for, %llu decoded on the game thread (%llu "
                  "of them never asked for ahead)\n",
                  static_cast<unsigned long long>(c.ready), static_cast<unsigned long long>(c.waited),
                  static_cast<unsigned long long>(c.notStarted + c.notAsked),
                  static_cast<unsigned long long>(c.notAsked));
    out << line;
}

StartupTimings& startupTimings() {
    // Made on the first call, so it is ready whichever file asks first.
    static StartupTimings timings;
    return timings;
}

void TickTimer::tickBegan() { began_ = Clock::now(); }

void TickTimer::tickEnded(const kite::Scene* running) {
    // Read before any bookkeeping, so the timer's own work is not counted in the tick.
    const double ms = msBetween(began_, Clock::now());
    // Comes before the early return below, since every tick must be counted and the first one
    // stamped even when it sets no record.
    if (++ticks_ == 1 && !firstFramePhase_.empty()) startupTimings().mark(firstFramePhase_);
    // A tie keeps the earlier tick.
    if (ms <= longestMs_) return;
    longestMs_ = ms;
    longestTick_ = ticks_;
    const char* name = running && !running->className().empty() ? running->className().c_str() : "-";
    // The name is copied into a fixed buffer because the scene may be gone by the time it is
    // printed, and so that nothing is allocated here.
    std::snprintf(longestScene_, sizeof longestScene_, "%s", name);
}

void TickTimer::print(std::ostream& out) const {
    char line[160];
    std::snprintf(line, sizeof line, "timings: %llu ticks, longest %.3f ms in %s (tick %llu)\n",
                  static_cast<unsigned long long>(ticks_), longestMs_, longestScene_,
                  static_cast<unsigned long long>(longestTick_));
    out << line;
}

// Room for 16 scene classes up front, so the list does not have to grow in the middle of a timed
// run until a seventeenth appears.
FrameTimer::FrameTimer() { perScene_.reserve(16); }

namespace {

// CPU time of the calling thread, ms.
double threadCpuMs() {
    // Starts at zero, so a clock that can't be read gives 0 and not a random value. The reading
    // belongs to the calling thread: frameBegan() and frameEnded() must run on the same one for
    // their difference to mean anything.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

}  // namespace

void FrameTimer::frameBegan() {
    began_ = Clock::now();
    cpuBegan_ = threadCpuMs();
}

// Keeps the clock-time figures only; CPU time and GL calls are added by frameEnded(). Both
// comparisons are strict: a frame of exactly 8.0 ms is not slow, and a tie keeps the earlier
// frame.
void FrameTimer::Longest::count(double frameMs, uint64_t frameNumber) {
    ++frames;
    totalMs += frameMs;
    if (frameMs > kSlowFrameMs) ++slow;
    if (frameMs > ms) {
        ms = frameMs;
        frame = frameNumber;
    }
}

void FrameTimer::frameEnded(const kite::Scene* running, int glCalls, bool inTransition) {
    const double ms = msBetween(began_, Clock::now());
    const double cpuMs = threadCpuMs() - cpuBegan_;
    // The first frame compiles the shader: it is a start-up phase, not a play frame.
    if (++frames_ == 1) return;
    const char* name = running && !running->className().empty() ? running->className().c_str() : "-";
    Longest* scene = nullptr;
    for (Longest& s : perScene_)
        if (std::strcmp(s.scene, name) == 0) scene = &s;
    if (!scene) {
        perScene_.emplace_back();
        // Taken after the new entry is in, because growing the vector can move its elements and
        // leave older pointers dangling.
        scene = &perScene_.back();
        std::snprintf(scene->scene, sizeof scene->scene, "%s", name);
    }
    scene->count(ms, frames_);
    // Such a frame counts twice on purpose of the totals: once for the running scene and once for
    // the transitions of all scenes.
    if (inTransition) transitions_.count(ms, frames_);
    // The CPU record is kept apart from the clock's, as the two may fall on different frames.
    if (cpuMs > scene->cpuMs) {
        scene->cpuMs = cpuMs;
        scene->cpuFrame = frames_;
    }
    if (cpuMs > longest_.cpuMs) {
        longest_.cpuMs = cpuMs;
        longest_.cpuFrame = frames_;
        // The CPU record needs a scene name of its own, since longest_.scene belongs to the
        // longest frame by the clock.
        std::snprintf(cpuScene_, sizeof cpuScene_, "%s", name);
    }
    // Must stay above the early return, or only record frames would add their calls. A negative
    // count adds nothing.
    scene->glCalls += uint64_t(glCalls > 0 ? glCalls : 0);
    if (ms <= longest_.ms) return;
    longest_.ms = ms;
    longest_.frame = frames_;
    std::snprintf(longest_.scene, sizeof longest_.scene, "%s", name);
}

void FrameTimer::print(std::ostream& out) const {
    char line[256];
    std::snprintf(line, sizeof line, "timings: longest frame after the first %.3f ms in %s (frame %llu)\n", longest_.ms,
                  longest_.scene, static_cast<unsigned long long>(longest_.frame));
    out << line;
    for (const Longest& s : perScene_) {
        // Keeps the means from dividing by zero. Two frames with 20 and 22 calls print as 21.0 a
        // frame.
        const double frames = s.frames ? double(s.frames) : 1.0;
        std::snprintf(line, sizeof line,
                      "timings: longest frame in %s %.3f ms (frame %llu, of %llu), %.1f GL calls a frame, mean %.3f ms, "
                      "%llu over %.0f ms\n",
                      s.scene, s.ms, static_cast<unsigned long long>(s.frame), static_cast<unsigned long long>(s.frames),
                      double(s.glCalls) / frames, s.totalMs / frames, static_cast<unsigned long long>(s.slow),
                      kSlowFrameMs);
        out << line;
    }
    // Printed even when no scene change was drawn; the mean is then 0.0 instead of a division by
    // zero.
    std::snprintf(line, sizeof line, "timings: transition frames %llu, longest %.3f ms (frame %llu), mean %.3f ms, %llu over %.0f ms\n",
                  static_cast<unsigned long long>(transitions_.frames), transitions_.ms,
                  static_cast<unsigned long long>(transitions_.frame),
                  transitions_.frames ? transitions_.totalMs / double(transitions_.frames) : 0.0,
                  static_cast<unsigned long long>(transitions_.slow), kSlowFrameMs);
    out << line;
    std::snprintf(line, sizeof line, "timings: most game-thread CPU in a frame after the first %.3f ms in %s (frame %llu)\n",
                  longest_.cpuMs, cpuScene_, static_cast<unsigned long long>(longest_.cpuFrame));
    out << line;
    for (const Longest& s : perScene_) {
        std::snprintf(line, sizeof line, "timings: most game-thread CPU in a frame in %s %.3f ms (frame %llu)\n", s.scene,
                      s.cpuMs, static_cast<unsigned long long>(s.cpuFrame));
        out << line;
    }
}
