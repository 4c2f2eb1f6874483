// Every action the scenes use: interval actions (move, rotate, scale, fade, delay,
// frame animation, bounce-out easing), instant ones (show, hide, call-backs) and the
// composites (sequence, spawn, repeat, repeat-forever) that carry leftover time.
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace kite {

namespace {

// An interval counts as finished this close to its end, so 60 steps of 1/60 s end a
// 1 s action despite rounding; bodies shorter than this count as lasting no time.
constexpr double kTimeEpsilon = 1e-6;

// A call-back inside a composite stopped the very action being stepped.
bool stoppedMidStep() { return Director::instance().actionManager().currentActionStopped(); }

uint8_t toOpacity(float value) {
    // Truncated, so a fade reaches 255 (or 0) only when it has finished.
    return uint8_t(std::clamp(value, 0.0f, 255.0f));
}

std::vector<ActionPtr> withoutNulls(std::vector<ActionPtr> actions) {
    std::erase_if(actions, [](const ActionPtr& a) { return !a; });
    return actions;
}

// --- instant actions ---------------------------------------------------------------

class InstantAction : public Action {
public:
    void start(Node* target) override {
        Action::start(target);
        done_ = false;
    }
    double step(double dt) override {
        if (!done_) {
            done_ = true;
            if (target_) apply();
        }
        return std::max(0.0, dt);
    }
    bool isDone() const override { return done_; }
    double duration() const override { return 0; }

protected:
    virtual void apply() = 0;

private:
    bool done_ = false;
};

class Show : public InstantAction {
public:

protected:
    void apply() override { target_->setVisible(true); }
};

class Hide : public InstantAction {
public:

protected:
    void apply() override { target_->setVisible(false); }
};

class CallFunc : public InstantAction {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}

protected:
    void apply() override {
        if (fn_) fn_();
    }

private:
    std::function<void()> fn_;
};

class CallFuncN : public InstantAction {
public:
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}

protected:
    void apply() override {
        if (fn_) fn_(target_);
    }

private:
    std::function<void(Node*)> fn_;
};

// --- interval actions --------------------------------------------------------------

// Move, rotate and scale differ only in the property they change and in where they head
// from the value the node has when they start, so one tween serves them all. A property
// is read and written as a pair of floats (rotation uses x only).
struct Property {
    Vec2 (*read)(const Node&);
    void (*write)(Node&, Vec2);
};

const Property kPosition{[](const Node& n) { return n.position(); },
                         [](Node& n, Vec2 v) { n.setPosition(v); }};
const Property kRotation{[](const Node& n) { return Vec2{n.rotation(), 0}; },
                         [](Node& n, Vec2 v) { n.setRotation(v.x); }};
const Property kScale{[](const Node& n) { return Vec2{n.scaleX(), n.scaleY()}; },
                      [](Node& n, Vec2 v) { n.setScale(v.x, v.y); }};

// The way a tween goes from its start value: the change spread over its time, and the
// value it lands on exactly at the end.
struct Course {
    Vec2 change;
    Vec2 landing;
};
using Plan = Course (*)(Vec2 from, Vec2 argument);

Course toValue(Vec2 from, Vec2 to) { return {to - from, to}; }
Course byAmount(Vec2 from, Vec2 delta) { return {delta, from + delta}; }
Course byFactor(Vec2 from, Vec2 factor) {
    Vec2 to{from.x * factor.x, from.y * factor.y};
    return {to - from, to};
}
// Turns the short way round and lands on exactly the angle asked for.
Course toAngle(Vec2 from, Vec2 to) { return {{std::remainder(to.x - from.x, 360.0f), 0}, to}; }

class Tween : public IntervalAction {
public:
    Tween(double seconds, Property property, Plan plan, Vec2 argument)
        : IntervalAction(seconds), property_(property), plan_(plan), argument_(argument) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        if (!target) return;
        from_ = property_.read(*target);
        course_ = plan_(from_, argument_);
    }
    void update(float t) override {
        property_.write(*target_, t >= 1 ? course_.landing : from_ + course_.change * t);
    }

private:
    Property property_;
    Plan plan_;
    Vec2 argument_;
    Vec2 from_;
    Course course_;
};

class FadeIn : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    void update(float t) override { target_->setOpacity(t >= 1 ? 255 : toOpacity(255.0f * t)); }
};

class FadeOut : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    void update(float t) override { target_->setOpacity(t >= 1 ? 0 : toOpacity(255.0f * (1 - t))); }
};

class FadeTo : public IntervalAction {
public:
    FadeTo(double seconds, uint8_t to) : IntervalAction(seconds), to_(to) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        if (target) from_ = target->opacity();
    }
    void update(float t) override {
        target_->setOpacity(t >= 1 ? to_ : toOpacity(float(from_) + (float(to_) - float(from_)) * t));
    }

private:
    uint8_t to_, from_ = 255;
};

class Delay : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    void update(float) override {}
};

// Frame i shows from i * delay on; the last one stays once the animation ends.
class Animate : public IntervalAction {
public:
    Animate(std::vector<const SpriteFrame*> frames, double delayPerFrame)
        : IntervalAction(double(frames.size()) * std::max(0.0, delayPerFrame)),
          frames_(std::move(frames)) {}
    void update(float t) override {
        auto* sprite = dynamic_cast<Sprite*>(target_);
        if (!sprite || frames_.empty()) return;
        size_t last = frames_.size() - 1;
        // A hair of slack so a frame boundary reached by summed ticks switches on time.
        size_t i = t >= 1 ? last : std::min(last, size_t(double(t) * double(frames_.size()) + 1e-4));
        if (sprite->spriteFrame() != frames_[i]) sprite->setSpriteFrame(frames_[i]);
    }

private:
    std::vector<const SpriteFrame*> frames_;
};

// The usual bounce-out curve: three shrinking bounces before settling at 1.
float bounceOut(float t) {
    if (t >= 1) return 1;
    constexpr float k = 7.5625f, d = 2.75f;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return std::min(1.0f, k * t * t + 0.984375f);
}

class EaseBounceOut : public IntervalAction {
public:
    explicit EaseBounceOut(std::unique_ptr<IntervalAction> inner)
        : IntervalAction(inner->duration()), inner_(std::move(inner)) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        inner_->start(target);
    }
    void update(float t) override { inner_->update(bounceOut(t)); }

private:
    std::unique_ptr<IntervalAction> inner_;
};

// --- composites ----------------------------------------------------------------------

class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {}
    void start(Node* target) override {
        Action::start(target);
        index_ = 0;
        childStarted_ = false;
    }
    double step(double dt) override {
        double remaining = std::max(0.0, dt);
        while (index_ < actions_.size()) {
            Action& child = *actions_[index_];
            if (!childStarted_) {
                child.start(target_);
                childStarted_ = true;
            }
            double left = child.step(remaining);
            if (stoppedMidStep() || !child.isDone()) return 0;
            // The next element starts at once and gets what this one left over.
            remaining = left;
            ++index_;
            childStarted_ = false;
        }
        return remaining;
    }
    bool isDone() const override { return index_ >= actions_.size(); }
    double duration() const override {
        double total = 0;
        for (const ActionPtr& a : actions_) total += a->duration();
        return total;
    }

private:
    std::vector<ActionPtr> actions_;
    size_t index_ = 0;
    bool childStarted_ = false;
};

class Spawn : public Action {
public:
    explicit Spawn(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {}
    void start(Node* target) override {
        Action::start(target);
        done_ = false;
        for (ActionPtr& a : actions_) a->start(target);
    }
    double step(double dt) override {
        dt = std::max(0.0, dt);
        if (done_) return dt;
        // The longest child, finishing last, leaves the least time over.
        double leftover = dt;
        bool allDone = true;
        for (ActionPtr& a : actions_) {
            if (a->isDone()) continue;
            double left = a->step(dt);
            if (stoppedMidStep()) return 0;
            if (a->isDone())
                leftover = std::min(leftover, left);
            else
                allDone = false;
        }
        if (!allDone) return 0;
        done_ = true;
        return leftover;
    }
    bool isDone() const override { return done_; }
    double duration() const override {
        double longest = 0;
        for (const ActionPtr& a : actions_) longest = std::max(longest, a->duration());
        return longest;
    }

private:
    std::vector<ActionPtr> actions_;
    bool done_ = false;
};

class Repeat : public Action {
public:
    Repeat(ActionPtr body, int times) : body_(std::move(body)), times_(std::max(0, times)) {}
    void start(Node* target) override {
        Action::start(target);
        count_ = 0;
        bodyStarted_ = false;
    }
    double step(double dt) override {
        double remaining = std::max(0.0, dt);
        for (int laps = 0; count_ < times_; ++laps) {
            // A very short body cannot turn one tick into millions of laps.
            if (laps == Director::kMostLapsPerTick) return 0;
            if (!bodyStarted_) {
                body_->start(target_);
                bodyStarted_ = true;
            }
            double left = body_->step(remaining);
            if (stoppedMidStep() || !body_->isDone()) return 0;
            bodyStarted_ = false;
            ++count_;
            remaining = left;
        }
        return remaining;
    }
    bool isDone() const override { return count_ >= times_; }
    double duration() const override { return body_->duration() * times_; }

private:
    ActionPtr body_;
    int times_;
    int count_ = 0;
    bool bodyStarted_ = false;
};

class RepeatForever : public Action {
public:
    explicit RepeatForever(ActionPtr body) : body_(std::move(body)) {}
    void start(Node* target) override {
        Action::start(target);
        bodyStarted_ = false;
    }
    double step(double dt) override {
        double remaining = std::max(0.0, dt);
        for (int laps = 0; laps < Director::kMostLapsPerTick; ++laps) {
            if (!bodyStarted_) {
                body_->start(target_);
                bodyStarted_ = true;
            }
            double left = body_->step(remaining);
            if (stoppedMidStep() || !body_->isDone()) return 0;
            bodyStarted_ = false;
            // A body lasting no time runs once a tick, not over and over within one.
            if (body_->duration() <= kTimeEpsilon || left >= remaining) return 0;
            remaining = left;
        }
        // A very short body cannot turn one tick into millions of laps.
        return 0;
    }
    bool isDone() const override { return false; }
    double duration() const override { return std::numeric_limits<double>::infinity(); }

private:
    ActionPtr body_;
    bool bodyStarted_ = false;
};

}  // namespace

void Action::start(Node* target) { target_ = target; }

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
}

double IntervalAction::step(double dt) {
    dt = std::max(0.0, dt);
    if (done_) return dt;
    if (!target_) {
        done_ = true;
        return dt;
    }
    elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon >= duration_) {
        done_ = true;
        update(1.0f);
        return std::max(0.0, elapsed_ - duration_);
    }
    update(float(elapsed_ / duration_));
    return 0;
}

ActionPtr moveTo(double seconds, Vec2 target) { return std::make_unique<Tween>(seconds, kPosition, toValue, target); }
ActionPtr moveBy(double seconds, Vec2 delta) { return std::make_unique<Tween>(seconds, kPosition, byAmount, delta); }
ActionPtr rotateTo(double seconds, float degrees) {
    return std::make_unique<Tween>(seconds, kRotation, toAngle, Vec2{degrees, 0});
}
ActionPtr rotateBy(double seconds, float degrees) {
    return std::make_unique<Tween>(seconds, kRotation, byAmount, Vec2{degrees, 0});
}
ActionPtr scaleTo(double seconds, float scale) { return scaleTo(seconds, scale, scale); }
ActionPtr scaleTo(double seconds, float sx, float sy) {
    return std::make_unique<Tween>(seconds, kScale, toValue, Vec2{sx, sy});
}
ActionPtr scaleBy(double seconds, float scale) {
    return std::make_unique<Tween>(seconds, kScale, byFactor, Vec2{scale, scale});
}
ActionPtr fadeIn(double seconds) { return std::make_unique<FadeIn>(seconds); }
ActionPtr fadeOut(double seconds) { return std::make_unique<FadeOut>(seconds); }
ActionPtr fadeTo(double seconds, uint8_t opacity) { return std::make_unique<FadeTo>(seconds, opacity); }
ActionPtr delay(double seconds) { return std::make_unique<Delay>(seconds); }
ActionPtr show() { return std::make_unique<Show>(); }
ActionPtr hide() { return std::make_unique<Hide>(); }
ActionPtr callFunc(std::function<void()> fn) { return std::make_unique<CallFunc>(std::move(fn)); }
ActionPtr callFuncN(std::function<void(Node*)> fn) { return std::make_unique<CallFuncN>(std::move(fn)); }

ActionPtr sequence(std::vector<ActionPtr> actions) {
    return std::make_unique<Sequence>(withoutNulls(std::move(actions)));
}

ActionPtr spawn(std::vector<ActionPtr> actions) {
    return std::make_unique<Spawn>(withoutNulls(std::move(actions)));
}

ActionPtr repeat(ActionPtr body, int times) {
    if (!body) body = delay(0);
    return std::make_unique<Repeat>(std::move(body), times);
}

ActionPtr repeatForever(ActionPtr body) {
    if (!body) body = delay(0);
    return std::make_unique<RepeatForever>(std::move(body));
}

ActionPtr easeBounceOut(ActionPtr inner) {
    if (!inner) return nullptr;
    if (!dynamic_cast<IntervalAction*>(inner.get())) {
        logError("action: bounce-out easing needs a single timed action; running it uneased");
        return inner;
    }
    return std::make_unique<EaseBounceOut>(
        std::unique_ptr<IntervalAction>(static_cast<IntervalAction*>(inner.release())));
}

ActionPtr animate(std::vector<const SpriteFrame*> frames, double delayPerFrame) {
    std::erase(frames, nullptr);
    return std::make_unique<Animate>(std::move(frames), delayPerFrame);
}

}  // namespace kite
