// Places of the check-up that its layout, touches and call-backs share.
// Places are window fractions of the scene's window size unless they are points.
#pragma once

#include "app/Layout.h"

namespace checkup {

// The two tray places the buttons take in turn, and the drip button's place between them.
// The thermometer and the stethoscope come out of their buttons there and go back there.
inline constexpr WindowFraction kUpperTrayPlace{.168001, .635312};
inline constexpr WindowFraction kLowerTrayPlace{.170605, .466366};
inline constexpr WindowFraction kDripButtonPlace{.180605, .54};
inline constexpr WindowFraction kTrayPlace{.1375, .54694};

// A tray button slides onto the tray, and a tool slides back onto it, in this time.
inline constexpr double kArrivalSeconds = 0.3;

// Thermometer readings slide in from the right, change twice and leave to the right.
inline constexpr WindowFraction kReadingOffRight{1.849258, .519919};
inline constexpr WindowFraction kReadingShown{.849258, .519919};

// The pulsing marker starts where the injection will go (and is moved to the heart
// for the stethoscope).
inline constexpr WindowFraction kInjectionSite{.740137, .593383};

// The drip stand waits off-screen to the right and leaves there again.
inline constexpr WindowFraction kDripStandAway{1.699312, .376639};

// The guide hand's places: it mimes from beside the upper or the lower tray place, to the
// face or the heart, or taps there.
inline constexpr WindowFraction kHandAtUpperButton{.217847, .643701};
inline constexpr WindowFraction kHandToFace{.620191, .718896};
inline constexpr WindowFraction kHandAtLowerButton{.216545, .482568};
inline constexpr WindowFraction kHandTapLower{.316545, .482568};
inline constexpr WindowFraction kHandToHeart{.689201, .581201};
inline constexpr WindowFraction kHandTapUpper{.316545, .643701};
inline constexpr WindowFraction kHandAtUpperTap{.216545, .643701};

}  // namespace checkup
