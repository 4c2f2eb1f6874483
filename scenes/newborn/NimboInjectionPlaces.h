// Sounds and places of the injection scene that its creation, touches and call-backs
// share. Window fractions are of the scene's window size; points are design points.
#pragma once

#include "app/Layout.h"
#include "engine/base/Geometry.h"

namespace injection {

inline constexpr const char* kClickSound = "sounds/click.mp3";
inline constexpr const char* kPushSound = "sounds/inj_push.wav";
inline constexpr const char* kCrySound = "sounds/Baby Cry-1.wav";
inline constexpr const char* kSparkleSound = "sounds/sparkle.wav";

// The tray rests at the bottom of the screen; it waits, and dips, far below it.
inline constexpr WindowFraction kTrayUp{.5, .060493};
inline constexpr WindowFraction kTrayBelow{.5, -1.060493};

// The vial's resting place beside the waiting syringe.
inline constexpr kite::Vec2 kVialRest{571.72186f, 724.5042f};

}  // namespace injection
