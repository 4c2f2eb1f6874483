// Places of the injection scene that its creation, touches and call-backs
// share. Window fractions are of the scene's window size; points are design points.
#pragma once

#include "app/Layout.h"
#include "engine/base/Geometry.h"

namespace injection {

// The tray rests at the bottom of the screen; it waits, and dips, far below it.
inline constexpr WindowFraction kTrayUp{.5, .060493};
inline constexpr WindowFraction kTrayBelow{.5, -1.060493};

}  // namespace injection
