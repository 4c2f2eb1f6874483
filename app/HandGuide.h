// The hand guide: a hand sprite that mimes the next thing to do, over and over.
//
// The drag mime shows carrying something from a start point to a target: tilt, pause,
// glide, pause, then the hand stands up again and jumps back to the start. The tap mime
// shows tapping: the hand tilts and bobs between two points. Both run forever until the
// guide is dismissed; each scene gives its own timings where they differ.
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

// The endless motions alone, for a scene that starts them on the hand as it is.
kite::ActionPtr dragMime(kite::Vec2 start, kite::Vec2 target, const DragMime& timing = {});
kite::ActionPtr tapMime(kite::Vec2 p, kite::Vec2 q, const TapMime& timing = {});

// Stops what the hand does, puts it at `start`, shows it and starts the mime.
void showDragMime(kite::Sprite* hand, kite::Vec2 start, kite::Vec2 target, const DragMime& timing = {});
void showTapMime(kite::Sprite* hand, kite::Vec2 start, kite::Vec2 p, kite::Vec2 q, const TapMime& timing = {});

// Stops the hand and hides it; `upright` also stands it up (rotation 0) for next time.
void dismissHand(kite::Sprite* hand, bool upright = false);
