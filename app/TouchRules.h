// The order of a scene's touch tests, as a table: each rule is a gate (stage flags and a
// hit, no side effects) and what it does. Every rule of a phase is tried on every touch,
// in table order, none consuming the touch; a rule sees what earlier rules of the same
// touch changed, so one touch where two boxes overlap can fire both.
//
//   static const TouchRule<CheckUpScene> began[] = {
//       {"home", &S::onHome, &S::goHome},
//       {"fan button", &S::onFanButton, &S::startFan},
//   };
//   runTouchRules(*this, began, touchPoint(touches));
//
// A scene that answers touches only through its tables derives from TouchRuleLayer<S>
// and gives them once, in `touchPhases()`; the three handlers then run them.
#pragma once

#include <span>
#include <vector>

#include "app/Touch.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

template <class S>
struct TouchRule {
    const char* name;
    bool (S::*when)(kite::Vec2) const;
    void (S::*then)(kite::Vec2);
};

template <class S>
void runTouchRules(S& scene, std::span<const TouchRule<S>> rules, kite::Vec2 point) {
    for (const TouchRule<S>& rule : rules)
        if ((scene.*rule.when)(point)) (scene.*rule.then)(point);
}

// The rules of the three phases of a touch.
template <class S>
struct TouchPhases {
    std::span<const TouchRule<S>> began, moved, ended;
};

// A layer whose touch handlers run the phases S::touchPhases() gives (a static function,
// which may be private when the scene befriends TouchRuleLayer<S>).
template <class S>
class TouchRuleLayer : public kite::Layer {
public:
    void onTouchesBegan(const std::vector<kite::Touch>& touches) override {
        runTouchRules<S>(self(), S::touchPhases().began, touchPoint(touches));
    }
    void onTouchesMoved(const std::vector<kite::Touch>& touches) override {
        runTouchRules<S>(self(), S::touchPhases().moved, touchPoint(touches));
    }
    void onTouchesEnded(const std::vector<kite::Touch>& touches) override {
        runTouchRules<S>(self(), S::touchPhases().ended, touchPoint(touches));
    }

private:
    S& self() { return static_cast<S&>(*this); }
};
