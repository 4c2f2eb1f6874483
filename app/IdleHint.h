// The idle hint: when a child has made no progress for a while and no finger is down,
// the scene's hand guide mimes the next step, at the node that step starts on: a tap on a
// control, a glide from a tool to its target, a rub over an area. It hides as soon as a
// touch begins and comes back after the same wait without progress.
//
// The scene says what its next step is as a table of story steps (the first one open
// now is the next); the hint watches that answer once a tick. Progress is the answer
// changing: another step, or another count within a step (a stitch made, a drop sucked
// up). A step that is not open yet (a tool still sliding in) waits like any other, so
// the hand never shows before the step can be done.
//
//   static const HintStep<S> steps[] = {
//       {"markerButton", HintKind::Tap, [](const S& s) { return s.stage == Stage::MarkerOnTray; },
//        [](const S& s) { return worldPoint(s.markerButton); }},
//       ...
//   };
//   idleHint.start(*this, handGuide, [this](bool places) { return nextHintStep<S>(*this, steps, places); });
//
// The hint only moves the hand while it shows it, so a scene whose own guide uses the
// same hand at other steps keeps it: the hint leaves a hand it did not show alone.
// It logs nothing and changes no timing: its clock is an action on a node of its own.
#pragma once

#include <functional>
#include <span>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

enum class HintKind { None, Tap, Drag, Rub };

// What the hand would mime now, in design points (world space).
struct HintMime {
    HintKind kind = HintKind::None;
    // The row of the step in its table, and a count within it; together they tell progress.
    int step = -1;
    int count = 0;
    // The node's name the step starts on (for reading and tests).
    const char* name = nullptr;
    // Tap: at `from`. Drag: the fingertip glides from `from` to `to`. Rub: the palm goes
    // to and fro between `from` and `to`.
    kite::Vec2 from{}, to{};

    bool sameStep(const HintMime& o) const { return kind == o.kind && step == o.step && count == o.count; }
};

// One story step of a scene's table: open now or not, where the hand starts, where a
// drag or rub goes, and an optional count of progress within the step.
template <class S>
struct HintStep {
    const char* name;
    HintKind kind;
    bool (*open)(const S&);
    kite::Vec2 (*from)(const S&);
    kite::Vec2 (*to)(const S&) = nullptr;
    int (*count)(const S&) = nullptr;
};

// The first step of the table that is open now; none when every step is closed. Its
// places are only worked out when `withPlaces` asks (the hint asks once a tick which
// step is next, and for the places only when the hand shows).
template <class S>
HintMime nextHintStep(const S& scene, std::span<const HintStep<S>> steps, bool withPlaces) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const HintStep<S>& s = steps[i];
        if (!s.open(scene)) continue;
        HintMime m{s.kind, int(i), s.count ? s.count(scene) : 0, s.name};
        if (withPlaces) {
            m.from = s.from(scene);
            m.to = s.to ? s.to(scene) : m.from;
        }
        return m;
    }
    return {};
}

// Where a node stands, in design points.
kite::Vec2 worldPoint(const kite::Node* node);

class IdleHint {
public:
    // How long nothing has to happen before the hand shows.
    static constexpr double kIdleSeconds = 4;
    // The hand's picture points up and to the left: its fingertip is this far from its
    // centre. A tap or a drag puts the fingertip on the point; a rub puts the palm there.
    static constexpr kite::Vec2 kFingertip{-40, 47};

    // Watches `layer`'s gestures and `next`'s answer from the next tick on; `hand` is the
    // scene's hand guide (a child of `layer`). `next(true)` also gives the step's places.
    void start(kite::Layer& layer, kite::Sprite* hand, std::function<HintMime(bool withPlaces)> next);
    // Called by the clock once a tick with that tick's time.
    void tick(double dt);
    bool showing() const { return shown_; }

private:
    void show(const HintMime& m);
    void hide();

    kite::Layer* layer_ = nullptr;
    kite::Sprite* hand_ = nullptr;
    std::function<HintMime(bool)> next_;
    HintMime current_{};
    double idle_ = 0;
    bool shown_ = false;
};

// Where a carried tool has to stand for its part at `partWorld` (a tip, a blade, a
// nozzle) to come onto `targetWorld`; all in design points.
kite::Vec2 carriedTo(const kite::Node* tool, kite::Vec2 partWorld, kite::Vec2 targetWorld);
// The centre of a node's box, in design points.
kite::Vec2 worldCentre(const kite::Node* node);
// The node's whole box lies inside the window: a step on it can be seen and reached.
bool fullyOnScreen(const kite::Node* node);
