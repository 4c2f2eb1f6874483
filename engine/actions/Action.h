// Actions change a node over time. Every action is stepped by the ActionManager once a
// tick with that tick's dt; an action's first step comes in the tick after it was
// started and already counts that tick's dt.
//
// Timing rules:
// - An interval action of duration D finishes in the tick where its elapsed time reaches
//   D (within 1 microsecond, so 60 steps of 1/60 s finish a 1 s action) and lands exactly
//   on its end value; the time past D is handed back as leftover.
// - Instant actions apply at their first step and hand back the whole step as leftover.
// - Sequences pass leftover time on, so several elements (call-backs too, in order) can
//   finish in one tick. A repeat-forever of a body lasting 0 s (under 1 microsecond)
//   runs it once per tick; a longer body loops, carrying the leftover into the next lap.
//
// Further choices:
// - Start values (position, rotation, scale, opacity) are taken when the action is run;
//   an element of a sequence takes them when the sequence reaches it.
// - rotate-to turns the short way round (at most 180 degrees) and ends on the exact angle.
// - Fades truncate 255 * t, so opacity reaches 255 (or 0) only when the fade has ended.
// - A call-back that stops its own action (stopAllActions, removing the node) ends that
//   action at once: nothing after the call-back runs, not even in the same tick.
// - Bounce-out easing needs a single timed action; given a composite it logs an error
//   and returns the composite uneased. Null actions in a sequence or spawn are skipped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace kite {

class Node;
struct SpriteFrame;

class Action {
public:
    virtual ~Action() = default;

    // Binds the action to its node and records the start values.
    virtual void start(Node* target);
    // Advances by dt seconds; returns the time not used (only meaningful once done).
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;
    // Total length in seconds (infinite for repeat-forever).
    virtual double duration() const = 0;

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};

// An action with a duration that maps progress t in [0, 1] to the node's state.
class IntervalAction : public Action {
public:
    explicit IntervalAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    double duration() const override { return duration_; }
    // t = 1 at the end exactly.
    virtual void update(float t) = 0;

protected:
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

using ActionPtr = std::unique_ptr<Action>;

// --- factories (each returns a fresh, unstarted action) ---------------------------
ActionPtr moveTo(double seconds, Vec2 target);
ActionPtr moveBy(double seconds, Vec2 delta);
ActionPtr rotateTo(double seconds, float degrees);
ActionPtr rotateBy(double seconds, float degrees);
ActionPtr scaleTo(double seconds, float scale);
ActionPtr scaleTo(double seconds, float sx, float sy);
ActionPtr scaleBy(double seconds, float scale);
// Opacity = 255 * t, whatever the opacity was.
ActionPtr fadeIn(double seconds);
// Opacity = 255 * (1 - t).
ActionPtr fadeOut(double seconds);
ActionPtr fadeTo(double seconds, uint8_t opacity);
ActionPtr delay(double seconds);
ActionPtr show();
ActionPtr hide();
ActionPtr callFunc(std::function<void()> fn);
ActionPtr callFuncN(std::function<void(Node*)> fn);
ActionPtr sequence(std::vector<ActionPtr> actions);
// Runs its actions side by side; lasts as long as the longest.
ActionPtr spawn(std::vector<ActionPtr> actions);
ActionPtr repeat(ActionPtr body, int times);
ActionPtr repeatForever(ActionPtr body);
// Bounce-out easing of an interval action.
ActionPtr easeBounceOut(ActionPtr inner);
// Shows each frame for `delayPerFrame` seconds; the last frame stays. The sprite's
// content size follows the frame. Null frames are skipped.
ActionPtr animate(std::vector<const SpriteFrame*> frames, double delayPerFrame);

// Variadic conveniences: sequence(moveTo(...), callFunc(...)).
template <class... A>
ActionPtr sequence(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return sequence(std::move(v));
}
template <class... A>
ActionPtr spawn(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return spawn(std::move(v));
}

}  // namespace kite
