// The touch point of a phase and the hit and overlap tests every scene uses.
#include "app/Touch.h"

#include "engine/director/Director.h"

kite::Vec2 touchPoint(const std::vector<kite::Touch>& touches) {
    if (touches.empty()) return {};
    // Scenes look at one finger only; the first of the set is as good as any.
    return kite::director().convertToGL(touches.front().location);
}

bool hits(const kite::Node* node, kite::Vec2 point) {
    return node && node->boundingBox().containsPoint(point);
}

bool overlaps(const kite::Node* a, const kite::Node* b) {
    return a && b && a->boundingBox().intersectsRect(b->boundingBox());
}
