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
#pragma once

#include <span>

#include "engine/base/Geometry.h"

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
