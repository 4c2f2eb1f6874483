// The monkey: random input as a child mashing the screen would give it, to look for
// crashes, leaks and scenes that can be stranded. It knows no scene: its targets are the
// boxes of the running scene's visible nodes (any node drawn, with a size, that is not a
// whole-window layer), and about one touch in eight goes anywhere on the screen.
//
// What it plays, by weight: taps; drags from one target to another; rubs (zig-zags
// inside a target's box); sets of two to five fingers that come down together and leave
// together or one by one; fingers held down across later gestures; ends and moves of
// fingers that never began; the back key; going to the background and back (all fingers
// are cancelled first, as the hosts do); surface losses; and pauses of up to two seconds
// that let animations play out.
//
// One event is one touch phase delivered (a set of fingers counts once), the back key,
// background, foreground or a surface loss. Every touch phase and the back key are
// followed by exactly one tick of 1/60 s, as in gesture scripts. The same seed on the
// same game gives the same events, tick for tick.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Random.h"

namespace kite {

class Node;

struct MonkeyHooks {
    std::function<void()> background;
    std::function<void()> foreground;
    std::function<void()> surfaceLost;
    // After every gesture (the driver may change scenes here).
    std::function<void()> afterGesture;
};

class Monkey {
public:
    Monkey(uint64_t seed, MonkeyHooks hooks);

    // Plays up to `events` events on whatever scene runs (a gesture cut short by the
    // budget leaves its fingers down until a later gesture or settle() lifts them).
    void play(long events);
    // Lifts every finger still down and comes back from the background, so the game is
    // left as a real device leaves it when the child lets go.
    void settle();

    long eventsPlayed() const { return played_; }
    long ticksPlayed() const { return ticks_; }

    // A target box for each visible node of `root` (design points, clipped to the
    // window), in drawing order. Exposed for tests.
    static std::vector<Rect> targetsOf(const Node& root, Size window);

private:
    enum class Phase { Began, Moved, Ended };
    struct Finger {
        int id;
        Vec2 at;
    };

    void gesture();
    void tap();
    void drag();
    void rub();
    void fingerSet();
    void holdOne();
    void strayEnds();
    void backKey();
    void visitBackground();
    void loseSurface();
    void pause();

    bool spend();
    void touch(Phase phase, const std::vector<Finger>& fingers);
    void tick();
    Vec2 somewhere();
    Vec2 pointIn(const Rect& box);
    int freeId();
    void releaseHeld(size_t count);
    int below(int n);  // uniform in [0, n)

    Random random_;
    MonkeyHooks hooks_;
    long budget_ = 0;
    long played_ = 0;
    long ticks_ = 0;
    bool inBackground_ = false;
    // Fingers a gesture left down: held ones, and those of a gesture cut short.
    std::vector<Finger> held_;
};

}  // namespace kite
