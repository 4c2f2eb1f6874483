// A tool the child drags, everything it does in one place: it comes out of its button (or
// is picked up straight from it), is raised above the others while held (turned and sized
// for the hand if it has a held pose), clicks, follows the finger (kept inside a rectangle
// if it has one, or only while the finger stays on it), loops its working sound while it
// works, is tested against its target, and when let go travels back to its place, stays
// where it is, or is brought back where a finger can find it.
//
// Its held state is its tag (1 held, 0 let go, the engine's -1 before the first touch),
// unless `marksTag` is off: then the tag stays the scene's and the tool keeps the state.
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

// What a tool let go without a trip home does about the screen's edge.
enum class OffScreen {
    Ignore,       // it stays wherever it was let go
    SlideInside,  // any part outside `screen`: it slides just far enough back inside
    GoHome,       // its position outside `screen`: it goes home
};

struct DragTool {
    // The button the tool comes out of; null for a tool that lies out from the start.
    kite::Sprite* button = nullptr;
    kite::Sprite* tool = nullptr;
    // Where an early release sends the tool, in its parent's space.
    kite::Vec2 home{};
    // The trip home (or back onto the screen) takes a fixed time, or one that depends on
    // where the tool was let go.
    double homeSeconds = 0.3;
    double (*homeSecondsFrom)(kite::Vec2 letGoAt) = nullptr;
    // While held the tool stays inside this rectangle (parent's space), if set.
    std::optional<Bounds> clamp{};
    // While held the tool is drawn at `heldZ`, put away at `restZ` (unset: its own z).
    std::optional<int> heldZ{};
    int restZ = 0;
    // Picked up, it turns to this rotation and takes this scale (unset: as it is).
    std::optional<float> heldRotation{};
    std::optional<float> heldScale{};
    // Heard when it is picked up (null: nothing).
    const char* pickUpSound = nullptr;
    // Heard, looping, from the first working step after each pick-up (a rub, a cut) until
    // stopLoop (null: nothing).
    const char* workLoop = nullptr;
    // Picked up from its button, it jumps under the finger (else it shows where it lies).
    bool toFinger = false;
    // Picking up stops what the tool does (a pulse, a slide); off: a slide goes on.
    bool stopsActions = true;
    // The held state is the tool's tag (see above).
    bool marksTag = true;
    // Let go with `stay`: what happens at the screen's edge; `screen` in the parent's space.
    OffScreen offScreen = OffScreen::Ignore;
    kite::Rect screen{};

    // The button gives way to the tool, shown where it lies.
    void takeOut() const;
    bool isOut() const { return tool->isVisible(); }
    bool isHeld() const { return marksTag ? tool->tag() == 1 : held; }
    bool under(kite::Vec2 point) const;
    bool onButton(kite::Vec2 point) const;
    // Picked up: raised, its sound, its own actions stop (see stopsActions), it follows.
    void pickUp();
    // Picked up straight from its button, which stays: the tool shows (under the finger
    // when `toFinger`) and is picked up.
    void pickUpFromButton(kite::Vec2 finger);
    // Moves with the finger, kept inside the clamp rectangle.
    void follow(kite::Vec2 point) const;
    // Moves with the finger only while the finger is on the tool, so a drag that outruns
    // it leaves it where it is; true when it moved.
    bool followWhileOn(kite::Vec2 point) const;
    // One working step: the working loop starts, unless it already has since the pick-up.
    void worked();
    // The working loop stops (the last one started; nothing if none was).
    void stopLoop() const;
    // The tool's box meets the target's (touching edges count).
    bool reached(const kite::Node* target) const;
    // No longer follows the finger.
    void letGo();
    // Let go where it is, minding the screen's edge as `offScreen` says.
    void stay();
    // Let go and sent back to `home` over the trip time; `arrived` runs when it is there.
    void sendHome(std::function<void()> arrived = {});
    // The same trip in a given time.
    void sendHomeIn(double seconds, std::function<void()> arrived = {});
    double tripSeconds() const;
    // Back at home: the tool hides (at its resting z) and its button shows again.
    void putAway() const;

    bool held = false;
    bool loopPending = false;
    unsigned loopId = 0;
};

// `point` kept inside `bounds`, each coordinate on its own (edges included).
kite::Vec2 clampInto(kite::Vec2 point, const Bounds& bounds);

// Where `node` has to stand for its whole bounding box to lie inside `area` (both in the
// node's parent's space): its position moved by the least amount on each axis. A box
// larger than the area keeps its lower edge on the area's. Lets a tool that was let go
// half off the screen be brought back where a finger can find it.
kite::Vec2 keptInside(const kite::Node& node, const kite::Rect& area);
