// Going from one scene to the next: a fresh instance of the next scene's class, made
// through the scene registry, replaces the running scene directly or through a 1 s fade
// or page turn. Scenes name the next class only; none includes another scene's header.
#pragma once

#include "engine/director/Director.h"

inline constexpr kite::Transition kDirect{};
inline constexpr kite::Transition kFadeOneSecond{kite::TransitionType::Fade, 1};
inline constexpr kite::Transition kPageTurnOneSecond{kite::TransitionType::PageTurn, 1};

// Asks the director for the swap (it happens at the end of the tick). A class that is
// not registered, or whose creation fails, leaves the running scene as it is and writes
// one error line; the result says whether the swap was asked for. While a swap asked for
// earlier in the same tick is still pending (two taps on next in one frame), nothing new
// is built: a scene's creation starts sounds, and a second, discarded one would leave its
// crying loop behind.
bool goToScene(const char* className, kite::Transition transition = kDirect);
