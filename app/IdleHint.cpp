// The idle hint's clock, its wait and the hand's three mimes.
#include "app/IdleHint.h"

#include <limits>
#include <memory>
#include <utility>

#include "app/HandGuide.h"
#include "engine/actions/Action.h"
#include "engine/director/Director.h"

namespace {

// The sums of 1/60 s steps fall a hair short of whole seconds.
constexpr double kEpsilon = 1e-6;

constexpr TapMime kTap{.tilt = -20, .legSeconds = 0.3};
// A tap's bob: the fingertip lifts off the control and comes back.
constexpr kite::Vec2 kTapLift{10, -12};
constexpr DragMime kDrag{.tilt = -10, .tiltSeconds = 0.3, .pauseBefore = 0.2, .glideSeconds = 1, .pauseAfter = 0.3};
constexpr TapMime kRub{.tilt = 0, .legSeconds = 0.25};

// Steps the hint once a tick, for ever; it sets nothing on its node.
class HintClock : public kite::Action {
public:
    explicit HintClock(IdleHint* hint) : hint_(hint) {}
    double step(double dt) override {
        hint_->tick(dt);
        return 0;
    }
    bool isDone() const override { return false; }
    double duration() const override { return std::numeric_limits<double>::infinity(); }

private:
    IdleHint* hint_;
};

}  // namespace

kite::Vec2 worldPoint(const kite::Node* node) {
    return node->parent() ? node->parent()->convertToWorldSpace(node->position()) : node->position();
}

void IdleHint::start(kite::Layer& layer, kite::Sprite* hand, std::function<HintMime(bool)> next) {
    layer_ = &layer;
    hand_ = hand;
    next_ = std::move(next);
    // A node of its own, never drawn, so the scene's own actions keep their order and
    // stopping the hand's mime never stops the clock.
    auto clock = std::make_unique<kite::Node>();
    clock->setName("handGuideClock");
    clock->setVisible(false);
    layer.addChild(std::move(clock))->runAction(std::make_unique<HintClock>(this));
}

void IdleHint::tick(double dt) {
    const HintMime now = next_(false);
    if (!now.sameStep(current_)) {
        // Progress: what showed is out of date, and the wait starts again.
        if (shown_) hide();
        current_ = now;
        idle_ = 0;
    }
    if (layer_->gestureTouchId()) {
        // A finger is down: it is doing something, or about to.
        if (shown_) hide();
        idle_ = 0;
        return;
    }
    if (shown_ || now.kind == HintKind::None) return;
    idle_ += dt;
    if (idle_ + kEpsilon >= kIdleSeconds) show(next_(true));
}

void IdleHint::show(const HintMime& m) {
    kite::Node* space = hand_->parent();
    auto local = [space](kite::Vec2 world) { return space ? space->convertToNodeSpace(world) : world; };
    const kite::Vec2 palm{-kFingertip.x, -kFingertip.y};
    hand_->stopAllActions();
    hand_->setRotation(0);
    hand_->setVisible(true);
    shown_ = true;
    switch (m.kind) {
    case HintKind::Tap: {
        const kite::Vec2 at = local(m.from + palm);
        hand_->setPosition(at);
        hand_->runAction(tapMime(at + kTapLift, at, kTap));
        return;
    }
    case HintKind::Drag: {
        const kite::Vec2 at = local(m.from + palm);
        hand_->setPosition(at);
        hand_->runAction(dragMime(at, local(m.to + palm), kDrag));
        return;
    }
    case HintKind::Rub: {
        const kite::Vec2 at = local(m.from);
        hand_->setPosition(at);
        hand_->runAction(tapMime(local(m.to), at, kRub));
        return;
    }
    case HintKind::None: hide(); return;
    }
}

void IdleHint::hide() {
    shown_ = false;
    dismissHand(hand_, true);
}

kite::Vec2 carriedTo(const kite::Node* tool, kite::Vec2 partWorld, kite::Vec2 targetWorld) {
    return worldPoint(tool) + (targetWorld - partWorld);
}

kite::Vec2 worldCentre(const kite::Node* node) {
    const kite::Vec2 centre = node->boundingBox().center();
    return node->parent() ? node->parent()->convertToWorldSpace(centre) : centre;
}

bool fullyOnScreen(const kite::Node* node) {
    const kite::Rect box = node->boundingBox();
    const kite::Node* space = node->parent();
    auto world = [space](kite::Vec2 p) { return space ? space->convertToWorldSpace(p) : p; };
    const kite::Vec2 lo = world({box.minX(), box.minY()}), hi = world({box.maxX(), box.maxY()});
    const kite::Size win = kite::director().winSize();
    return lo.x >= 0 && lo.y >= 0 && hi.x <= win.width && hi.y <= win.height;
}
