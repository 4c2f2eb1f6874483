// Sounds and places of the check-up that its creation, touches and call-backs share.
// Places are window fractions of the scene's window size.
#pragma once

namespace checkup {

struct WindowFraction {
    double fx = 0, fy = 0;
};

inline constexpr const char* kClickSound = "sounds/click.mp3";
inline constexpr const char* kToolSound = "sounds/ToolsComingGoing.mp3";
inline constexpr const char* kSparkleSound = "sounds/sparkle.wav";

// The two tray places the buttons take in turn, and the drip button's place between them.
inline constexpr WindowFraction kUpperTrayPlace{.168001, .635312};
inline constexpr WindowFraction kLowerTrayPlace{.170605, .466366};
inline constexpr WindowFraction kDripButtonPlace{.180605, .54};

// A tray button slides onto the tray in this time after its delay.
inline constexpr double kArrivalSeconds = 0.3;

}  // namespace checkup
