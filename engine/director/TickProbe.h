// A probe the director calls around every tick it runs (not while the loop is stopped),
// so tools can time ticks or count what they allocate without the engine reading any
// clock itself. The probe only observes: nothing it does may change the game.
#pragma once

namespace kite {

class Scene;

class TickProbe {
public:
    virtual ~TickProbe() = default;
    // First thing of a tick, before queued input is delivered.
    virtual void tickBegan() = 0;
    // Last thing of a tick, after it rendered; `running` is the scene that runs then
    // (during a transition, the incoming one), or null.
    virtual void tickEnded(const Scene* running) = 0;
};

}  // namespace kite
