// Reading touches the way every scene does: one touch of the delivered set, converted to
// drawing coordinates; hit and overlap tests on bounding boxes with edges inclusive.
#pragma once

#include <vector>

#include "engine/scene/Layer.h"

// The touch point of a phase: any one touch of the set, in drawing coordinates
// (origin bottom-left). An empty set gives (0, 0).
kite::Vec2 touchPoint(const std::vector<kite::Touch>& touches);

// The point lies inside the node's bounding box (in the parent's space), edges included.
// A hit while a layer handles a touch holds that layer's gesture (kite::Layer::holdGesture).
bool hits(const kite::Node* node, kite::Vec2 point);
// The two bounding boxes intersect; touching edges count.
bool overlaps(const kite::Node* a, const kite::Node* b);
