// A tool the child drags: it comes out of its button, follows the finger once picked up
// (kept inside a rectangle if it has one), is tested against its target, and when the
// finger lets go too early travels back to its place and turns into its button again.
//
// The tool's tag is its state (1 held, 0 idle, the engine's -1 before the first touch).
// What gates each step (stages, busy flags) and what a success does stay with the scene;
// this only does the moving parts, so a scene's touch handler still reads in story order:
//
//   if (thermoStage && thermometer.isOut() && !thermoBusy && thermometer.under(p)) thermometer.pickUp();
//   ...
//   if (thermometer.isHeld()) { thermometer.follow(p); if (thermometer.reached(faceZone)) ... }
//   ...
//   thermometer.sendHome([this] { thermoVisible(); });
#pragma once

#include <functional>
#include <optional>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

// A rectangle by its two corners, kept exactly as given so clamping lands on them bit for bit.
struct Bounds {
    kite::Vec2 min{}, max{};
};

struct DragTool {
    // The button the tool comes out of; null for a tool that lies out from the start.
    kite::Sprite* button = nullptr;
    kite::Sprite* tool = nullptr;
    // Where an early release sends the tool, in its parent's space.
    kite::Vec2 home{};
    // The trip home takes a fixed time, or one that depends on where the tool was let go.
    double homeSeconds = 0.3;
    double (*homeSecondsFrom)(kite::Vec2 letGoAt) = nullptr;
    // While held the tool stays inside this rectangle (parent's space), if set.
    std::optional<Bounds> clamp{};

    // The button gives way to the tool, shown where it lies.
    void takeOut() const;
    bool isOut() const { return tool->isVisible(); }
    bool isHeld() const { return tool->tag() == 1; }
    bool under(kite::Vec2 point) const;
    // Picked up: its own actions (a pulse, a slide) stop and it follows the finger.
    void pickUp() const;
    // Moves with the finger, kept inside the clamp rectangle.
    void follow(kite::Vec2 point) const;
    // The tool's box meets the target's (touching edges count).
    bool reached(const kite::Node* target) const;
    // No longer follows the finger.
    void letGo() const;
    // Let go and sent back to `home` over the trip time; `arrived` runs when it is there.
    void sendHome(std::function<void()> arrived = {}) const;
    double tripSeconds() const;
    // Back at home: the tool hides and its button shows again.
    void putAway() const;
};

// `point` kept inside `bounds`, each coordinate on its own (edges included).
kite::Vec2 clampInto(kite::Vec2 point, const Bounds& bounds);

// Where `node` has to stand for its whole bounding box to lie inside `area` (both in the
// node's parent's space): its position moved by the least amount on each axis. A box
// larger than the area keeps its lower edge on the area's. Lets a tool that was let go
// half off the screen be brought back where a finger can find it.
kite::Vec2 keptInside(const kite::Node& node, const kite::Rect& area);
