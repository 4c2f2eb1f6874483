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
//   timings: longest frame after the first 5.871 ms in NimboSurgery (frame 2211)
//   timings: longest frame in MainScene 2.113 ms (frame 2, of 310), 21.0 GL calls a frame, mean 1.204 ms, 0 over 8 ms
//   timings: most game-thread CPU in a frame after the first 3.020 ms in NimboSurgery (frame 2211)
//   timings: most game-thread CPU in a frame in MainScene 1.544 ms (frame 2)
//   timings: transition frames 244, longest 7.120 ms (frame 75), mean 5.310 ms, 0 over 8 ms
//
// A window's frame is everything the host does for one picture: its ticks, the draw and
// the present (not the sleep that paces the loop). A frame over 8 ms is a slow one: half
// of what phones count as a dropped frame. The first frame compiles the shader and
// uploads the first scene's textures, and is told apart as a start-up phase. The CPU time
// the game thread itself spent in a frame is printed beside the clock's: on a busy machine
// a frame's clock time is mostly how long other programs held the core.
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

// "timings: pictures loaded: R decoded ahead, W waited for, N decoded on the game thread
// (M of them never asked for ahead)", from the texture cache's load counts.
void printPictureLoads(std::ostream& out);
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

// Times every frame of a window run: the longest of all but the first, and the longest
// in each scene (the scene running when the frame ended). Allocates only when a scene
// class is seen for the first time.
class FrameTimer {
public:
    static constexpr double kSlowFrameMs = 8.0;
    FrameTimer();
    void frameBegan();
    // `glCalls`: what the renderer counted for the frame's picture (Renderer::lastGlCalls);
    // `inTransition`: the frame drew a scene change (a fade or a page turn).
    void frameEnded(const kite::Scene* running, int glCalls = 0, bool inTransition = false);
    uint64_t frames() const { return frames_; }
    // The longest frame after the first, in ms (0 with fewer than two frames).
    double longestMs() const { return longest_.ms; }
    const char* longestScene() const { return longest_.scene; }
    // "longest frame after the first X ms in SCENE (frame K)", then one line a scene.
    void print(std::ostream& out) const;

private:
    struct Longest {
        char scene[64] = "-";
        double ms = 0;
        uint64_t frame = 0;
        uint64_t frames = 0;  // frames counted for this scene
        uint64_t glCalls = 0;  // over those frames
        double totalMs = 0;    // over those frames
        uint64_t slow = 0;     // frames over kSlowFrameMs
        double cpuMs = 0;      // the most game-thread CPU time of one frame
        uint64_t cpuFrame = 0;
        // One more frame of `frameMs`: the count, the total, the slow ones, the longest.
        void count(double frameMs, uint64_t frameNumber);
    };
    std::chrono::steady_clock::time_point began_;
    double cpuBegan_ = 0;
    uint64_t frames_ = 0;
    Longest longest_;
    char cpuScene_[64] = "-";
    std::vector<Longest> perScene_;  // in the order the scenes first ran
    Longest transitions_;            // the frames that drew a scene change, all scenes
};
