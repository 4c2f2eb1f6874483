// The moving parts of a dragged tool.
#include "app/DragTool.h"

#include <algorithm>
#include <utility>

#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/director/Director.h"

// Moves a dragged tool through its cycle: shown, picked up, following the finger, then let go to
// stay or travel home. Picking up marks the tool held and arms the working loop, which the first
// working step starts. Each way of letting go clears the held mark before it runs a move, so the
// tool no longer counts as held while it travels. The tool, its button and the held and loop state
// are shared by all the steps.
kite::Vec2 clampInto(kite::Vec2 point, const Bounds& b) {
    return {std::clamp(point.x, b.min.x, b.max.x), std::clamp(point.y, b.min.y, b.max.y)};
}

namespace {

// How far an interval [lo, hi] has to move to lie inside [areaLo, areaHi].
float shiftInto(float lo, float hi, float areaLo, float areaHi) {
    if (lo < areaLo) return areaLo - lo;
    // Too far right, it moves back, but never past the lower edge: [2, 14] in [0, 10] gives
    // max(-4, -2) = -2 and lands on [0, 12].
    if (hi > areaHi) return std::max(areaHi - hi, areaLo - lo);
    return 0;
}

}  // namespace

kite::Vec2 keptInside(const kite::Node& node, const kite::Rect& area) {
    kite::Rect box = node.boundingBox();
    kite::Vec2 at = node.position();
    // The shift is added to the position, not the box corner, so it holds wherever the anchor lies
    // in the box.
    return {at.x + shiftInto(box.minX(), box.maxX(), area.minX(), area.maxX()),
            at.y + shiftInto(box.minY(), box.maxY(), area.minY(), area.maxY())};
}

void DragTool::takeOut() const {
    if (button) button->setVisible(false);
    tool->setVisible(true);
}

bool DragTool::under(kite::Vec2 point) const { return hits(tool, point); }

bool DragTool::onButton(kite::Vec2 point) const { return button && hits(button, point); }

void DragTool::pickUp() {
    if (pickUpSound) kite::director().audio().playEffect(pickUpSound, false);
    if (stopsActions) tool->stopAllActions();
    if (marksTag) tool->setTag(1);
    held = true;
    if (heldZ) tool->setZOrder(*heldZ);
    if (heldRotation) tool->setRotation(*heldRotation);
    if (heldScale) tool->setScale(*heldScale);
    // Armed anew on each pick-up; without a working sound, worked() does nothing.
    loopPending = workLoop != nullptr;
}

void DragTool::pickUpFromButton(kite::Vec2 finger) {
    tool->setVisible(true);
    if (toFinger) tool->setPosition(finger);
    pickUp();
}

void DragTool::follow(kite::Vec2 point) const { tool->setPosition(clamp ? clampInto(point, *clamp) : point); }

bool DragTool::followWhileOn(kite::Vec2 point) const {
    if (!under(point)) return false;
    follow(point);
    return true;
}

void DragTool::worked() {
    if (!loopPending) return;
    loopId = kite::director().audio().playEffect(workLoop, true);
    // Cleared so that further working steps don't start a second loop, whose id would replace the
    // one stopLoop needs.
    loopPending = false;
}

void DragTool::stopLoop() const { kite::director().audio().stopEffect(loopId); }

bool DragTool::reached(const kite::Node* target) const { return overlaps(tool, target); }

void DragTool::letGo() {
    if (marksTag) tool->setTag(0);
    held = false;
}

void DragTool::stay() {
    letGo();
    switch (offScreen) {
    case OffScreen::Ignore: return;
    case OffScreen::SlideInside: {
        const kite::Vec2 onScreen = keptInside(*tool, screen);
        // A tool already inside gets a shift of 0 on both axes, so its position compares equal and
        // no action runs.
        if (onScreen != tool->position()) tool->runAction(kite::moveTo(tripSeconds(), onScreen));
        return;
    }
    case OffScreen::GoHome:
        if (!screen.containsPoint(tool->position())) tool->runAction(kite::moveTo(tripSeconds(), home));
        return;
    }
}

double DragTool::tripSeconds() const { return homeSecondsFrom ? homeSecondsFrom(tool->position()) : homeSeconds; }

void DragTool::sendHome(std::function<void()> arrived) { sendHomeIn(tripSeconds(), std::move(arrived)); }

void DragTool::sendHomeIn(double seconds, std::function<void()> arrived) {
    letGo();
    kite::ActionPtr trip = kite::moveTo(seconds, home);
    // An empty function is never wrapped in the sequence, since calling an empty std::function
    // throws.
    if (arrived)
        tool->runAction(kite::sequence(std::move(trip), kite::callFunc(std::move(arrived))));
    else
        tool->runAction(std::move(trip));
}

void DragTool::putAway() const {
    if (heldZ) tool->setZOrder(restZ);
    tool->setVisible(false);
    if (button) button->setVisible(true);
}
