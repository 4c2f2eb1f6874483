// The hand guide: a hand sprite that mimes the next thing to do, over and over.
//
// The drag mime shows carrying something from a start point to a target: tilt, pause,
// glide, pause, then the hand stands up again and jumps back to the start. The tap mime
// shows tapping: the hand tilts and bobs between two points. The pointer mime is a
// pointer turned towards a target, bobbing between two points beside it. All run forever
// until the guide is dismissed, or paused while the child does the thing shown and
// resumed where they were; each scene gives its own timings where they differ.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

struct DragMime {
    float tilt = -10;
    double tiltSeconds = 0.4;
    double pauseBefore = 0.15;
    double glideSeconds = 0.8;
    double pauseAfter = 0.15;
};

struct TapMime {
    float tilt = -30;
    double legSeconds = 0.3;
};

// A pointer standing at `start`, turned by `rotation` (mirrored when `flipX`), bobbing
// from `start` to `p`, then to `q`, `legSeconds` each way.
struct PointerMime {
    float rotation = 0;
    bool flipX = false;
    kite::Vec2 start{}, p{}, q{};
    double legSeconds = 0.7;
};

// The endless motions alone, for a scene that starts them on the hand as it is.
kite::ActionPtr dragMime(kite::Vec2 start, kite::Vec2 target, const DragMime& timing = {});
kite::ActionPtr tapMime(kite::Vec2 p, kite::Vec2 q, const TapMime& timing = {});

// Stops what the hand does, puts it at `start`, shows it and starts the mime.
void showDragMime(kite::Sprite* hand, kite::Vec2 start, kite::Vec2 target, const DragMime& timing = {});
void showTapMime(kite::Sprite* hand, kite::Vec2 start, kite::Vec2 p, kite::Vec2 q, const TapMime& timing = {});

// Stops what the pointer does, turns it, puts it at the mime's start and starts the bob;
// `shown` false leaves it hidden until the scene shows it.
void showPointerMime(kite::Sprite* pointer, const PointerMime& mime, bool shown = true);

// The hand hides and holds still where it is while the child does what it showed, and
// shows and goes on from there.
void pauseHand(kite::Sprite* hand);
void resumeHand(kite::Sprite* hand);

// Stops the hand and hides it; `upright` also stands it up (rotation 0) for next time.
void dismissHand(kite::Sprite* hand, bool upright = false);
