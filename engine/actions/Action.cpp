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

std::vector<ActionPtr> cloneAll(const std::vector<ActionPtr>& actions) {
    std::vector<ActionPtr> copies;
    copies.reserve(actions.size());
    for (const ActionPtr& a : actions) copies.push_back(a->clone());
    return copies;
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
    ActionPtr clone() const override { return std::make_unique<Show>(); }

protected:
    void apply() override { target_->setVisible(true); }
};

class Hide : public InstantAction {
public:
    ActionPtr clone() const override { return std::make_unique<Hide>(); }

protected:
    void apply() override { target_->setVisible(false); }
};

class CallFunc : public InstantAction {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    ActionPtr clone() const override { return std::make_unique<CallFunc>(fn_); }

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
    ActionPtr clone() const override { return std::make_unique<CallFuncN>(fn_); }

protected:
    void apply() override {
        if (fn_) fn_(target_);
    }

private:
    std::function<void(Node*)> fn_;
};

// --- interval actions --------------------------------------------------------------

class MoveTo : public IntervalAction {
public:
    MoveTo(double seconds, Vec2 to) : IntervalAction(seconds), to_(to) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        if (target) from_ = target->position();
    }
    void update(float t) override { target_->setPosition(t >= 1 ? to_ : from_ + (to_ - from_) * t); }
    ActionPtr clone() const override { return std::make_unique<MoveTo>(duration_, to_); }

private:
    Vec2 to_, from_;
};

class MoveBy : public IntervalAction {
public:
    MoveBy(double seconds, Vec2 delta) : IntervalAction(seconds), delta_(delta) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        if (target) from_ = target->position();
    }
    void update(float t) override { target_->setPosition(from_ + delta_ * std::min(t, 1.0f)); }
    ActionPtr clone() const override { return std::make_unique<MoveBy>(duration_, delta_); }

private:
    Vec2 delta_, from_;
};

// Turns the short way round and lands on exactly the angle asked for.
class RotateTo : public IntervalAction {
public:
    RotateTo(double seconds, float degrees) : IntervalAction(seconds), to_(degrees) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        if (target) from_ = target->rotation();
        turn_ = std::remainder(to_ - from_, 360.0f);
    }
    void update(float t) override { target_->setRotation(t >= 1 ? to_ : from_ + turn_ * t); }
    ActionPtr clone() const override { return std::make_unique<RotateTo>(duration_, to_); }

private:
    float to_, from_ = 0, turn_ = 0;
};

class RotateBy : public IntervalAction {
public:
    RotateBy(double seconds, float degrees) : IntervalAction(seconds), by_(degrees) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        if (target) from_ = target->rotation();
    }
    void update(float t) override { target_->setRotation(from_ + by_ * std::min(t, 1.0f)); }
    ActionPtr clone() const override { return std::make_unique<RotateBy>(duration_, by_); }

private:
    float by_, from_ = 0;
};

class ScaleTo : public IntervalAction {
public:
    ScaleTo(double seconds, float sx, float sy) : IntervalAction(seconds), toX_(sx), toY_(sy) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        if (!target) return;
        fromX_ = target->scaleX();
        fromY_ = target->scaleY();
    }
    void update(float t) override {
        if (t >= 1)
            target_->setScale(toX_, toY_);
        else
            target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
    }
    ActionPtr clone() const override { return std::make_unique<ScaleTo>(duration_, toX_, toY_); }

private:
    float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

class ScaleBy : public IntervalAction {
public:
    ScaleBy(double seconds, float by) : IntervalAction(seconds), by_(by) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        if (!target) return;
        fromX_ = target->scaleX();
        fromY_ = target->scaleY();
    }
    void update(float t) override {
        if (t >= 1)
            target_->setScale(fromX_ * by_, fromY_ * by_);
        else
            target_->setScale(fromX_ + (fromX_ * by_ - fromX_) * t, fromY_ + (fromY_ * by_ - fromY_) * t);
    }
    ActionPtr clone() const override { return std::make_unique<ScaleBy>(duration_, by_); }

private:
    float by_, fromX_ = 1, fromY_ = 1;
};

class FadeIn : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    void update(float t) override { target_->setOpacity(t >= 1 ? 255 : toOpacity(255.0f * t)); }
    ActionPtr clone() const override { return std::make_unique<FadeIn>(duration_); }
};

class FadeOut : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    void update(float t) override { target_->setOpacity(t >= 1 ? 0 : toOpacity(255.0f * (1 - t))); }
    ActionPtr clone() const override { return std::make_unique<FadeOut>(duration_); }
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
    ActionPtr clone() const override { return std::make_unique<FadeTo>(duration_, to_); }

private:
    uint8_t to_, from_ = 255;
};

class Delay : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    void update(float) override {}
    ActionPtr clone() const override { return std::make_unique<Delay>(duration_); }
};

// Frame i shows from i * delay on; the last one stays once the animation ends.
class Animate : public IntervalAction {
public:
    Animate(std::vector<const SpriteFrame*> frames, double delayPerFrame)
        : IntervalAction(double(frames.size()) * std::max(0.0, delayPerFrame)),
          frames_(std::move(frames)),
          delay_(delayPerFrame) {}
    void update(float t) override {
        auto* sprite = dynamic_cast<Sprite*>(target_);
        if (!sprite || frames_.empty()) return;
        size_t last = frames_.size() - 1;
        // A hair of slack so a frame boundary reached by summed ticks switches on time.
        size_t i = t >= 1 ? last : std::min(last, size_t(double(t) * double(frames_.size()) + 1e-4));
        if (sprite->spriteFrame() != frames_[i]) sprite->setSpriteFrame(frames_[i]);
    }
    ActionPtr clone() const override { return std::make_unique<Animate>(frames_, delay_); }

private:
    std::vector<const SpriteFrame*> frames_;
    double delay_;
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
    ActionPtr clone() const override {
        ActionPtr copy = inner_->clone();
        return std::make_unique<EaseBounceOut>(
            std::unique_ptr<IntervalAction>(static_cast<IntervalAction*>(copy.release())));
    }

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
    ActionPtr clone() const override { return std::make_unique<Sequence>(cloneAll(actions_)); }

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
    ActionPtr clone() const override { return std::make_unique<Spawn>(cloneAll(actions_)); }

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
        while (count_ < times_) {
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
    ActionPtr clone() const override { return std::make_unique<Repeat>(body_->clone(), times_); }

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
        for (;;) {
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
    }
    bool isDone() const override { return false; }
    double duration() const override { return std::numeric_limits<double>::infinity(); }
    ActionPtr clone() const override { return std::make_unique<RepeatForever>(body_->clone()); }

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

ActionPtr moveTo(double seconds, Vec2 target) { return std::make_unique<MoveTo>(seconds, target); }
ActionPtr moveBy(double seconds, Vec2 delta) { return std::make_unique<MoveBy>(seconds, delta); }
ActionPtr rotateTo(double seconds, float degrees) { return std::make_unique<RotateTo>(seconds, degrees); }
ActionPtr rotateBy(double seconds, float degrees) { return std::make_unique<RotateBy>(seconds, degrees); }
ActionPtr scaleTo(double seconds, float scale) { return std::make_unique<ScaleTo>(seconds, scale, scale); }
ActionPtr scaleTo(double seconds, float sx, float sy) { return std::make_unique<ScaleTo>(seconds, sx, sy); }
ActionPtr scaleBy(double seconds, float scale) { return std::make_unique<ScaleBy>(seconds, scale); }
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
