// The moving parts of a dragged tool.
#include "app/DragTool.h"

#include <algorithm>
#include <utility>

#include "app/Touch.h"
#include "engine/actions/Action.h"

kite::Vec2 clampInto(kite::Vec2 point, const Bounds& b) {
    return {std::clamp(point.x, b.min.x, b.max.x), std::clamp(point.y, b.min.y, b.max.y)};
}

namespace {

// How far an interval [lo, hi] has to move to lie inside [areaLo, areaHi].
float shiftInto(float lo, float hi, float areaLo, float areaHi) {
    if (lo < areaLo) return areaLo - lo;
    if (hi > areaHi) return std::max(areaHi - hi, areaLo - lo);
    return 0;
}

}  // namespace

kite::Vec2 keptInside(const kite::Node& node, const kite::Rect& area) {
    kite::Rect box = node.boundingBox();
    kite::Vec2 at = node.position();
    return {at.x + shiftInto(box.minX(), box.maxX(), area.minX(), area.maxX()),
            at.y + shiftInto(box.minY(), box.maxY(), area.minY(), area.maxY())};
}

void DragTool::takeOut() const {
    if (button) button->setVisible(false);
    tool->setVisible(true);
}

bool DragTool::under(kite::Vec2 point) const { return hits(tool, point); }

void DragTool::pickUp() const {
    tool->stopAllActions();
    tool->setTag(1);
}

void DragTool::follow(kite::Vec2 point) const { tool->setPosition(clamp ? clampInto(point, *clamp) : point); }

bool DragTool::reached(const kite::Node* target) const { return overlaps(tool, target); }

void DragTool::letGo() const { tool->setTag(0); }

double DragTool::tripSeconds() const { return homeSecondsFrom ? homeSecondsFrom(tool->position()) : homeSeconds; }

void DragTool::sendHome(std::function<void()> arrived) const {
    letGo();
    kite::ActionPtr trip = kite::moveTo(tripSeconds(), home);
    if (arrived)
        tool->runAction(kite::sequence(std::move(trip), kite::callFunc(std::move(arrived))));
    else
        tool->runAction(std::move(trip));
}

void DragTool::putAway() const {
    tool->setVisible(false);
    if (button) button->setVisible(true);
}
