// The touch point of a phase and the hit and overlap tests every scene uses.
#include "app/Touch.h"

#include "engine/director/Director.h"

kite::Vec2 touchPoint(const std::vector<kite::Touch>& touches) {
    if (touches.empty()) return {};
    // Scenes look at one finger only; the first of the set is as good as any.
    return kite::director().convertToGL(touches.front().location);
}

bool hits(const kite::Node* node, kite::Vec2 point) {
    const bool hit = node && node->boundingBox().containsPoint(point);
    // A touch on something the scene tests for holds its gesture: a second finger can
    // no longer take over from it (a touch on nothing, like a resting palm, can be).
    if (hit)
        if (kite::Layer* layer = kite::director().layerHearingTouch()) layer->holdGesture();
    return hit;
}

bool overlaps(const kite::Node* a, const kite::Node* b) {
    return a && b && a->boundingBox().intersectsRect(b->boundingBox());
}
