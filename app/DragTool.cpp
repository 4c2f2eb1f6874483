// The moving parts of a dragged tool.
#include "app/DragTool.h"

#include <algorithm>
#include <utility>

#include "app/Touch.h"
#include "engine/actions/Action.h"

kite::Vec2 clampInto(kite::Vec2 point, const Bounds& b) {
    return {std::clamp(point.x, b.min.x, b.max.x), std::clamp(point.y, b.min.y, b.max.y)};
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
