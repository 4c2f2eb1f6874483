// Places and sounds of the cord care that its creation, touches and call-backs share.
// Places are window fractions of the scene's window size.
#pragma once

#include "app/Layout.h"

namespace babycare {

inline constexpr const char* kPluckSound = "sounds/pluck.wav";

// Where the pointer shows the second clamp's place on the cord.
inline constexpr WindowFraction kSecondClampHint{.711758, .355335};
// The navel: where the pointer shows the cut and the tape, and where the tape goes.
inline constexpr WindowFraction kNavel{.443008, .419918};

}  // namespace babycare
