// Starting somewhere other than the title, for testers: `--route KEY=VALUE` sets routing
// values and `--scene CLASS` swaps straight to that scene, in the window and headless.
// Both come after the launch, since the title resets the routing values as it is built.
//
// And autoplay: the game plays itself from the gesture script of the whole playthrough,
// the same script the tests play, so it follows the scenes exactly as a child would.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using RouteSettings = std::vector<std::pair<std::string, int>>;

// One `--route KEY=VALUE` (a known key, a whole number); nothing, with the reason in
// `why` ("expected KEY=VALUE with a whole number", "unknown key ..."), otherwise.
std::optional<std::pair<std::string, int>> parseRoute(std::string_view text, std::string* why);

// Sets the routes (keys as routing::byKey reads them; unknown keys are left out), then,
// when `className` is not empty, replaces the running scene with it directly. False,
// with the registry's error line, when that scene cannot be built.
bool startAt(const std::string& className, const RouteSettings& routes);

// The playthrough script autoplay plays (two whole rounds from the title).
std::string autoplayScriptPath();

namespace kite { struct Script; }

// Plays `script` as autoplay in a host's own frame loop: `step` gives one tick of game
// time at play speed, the game's own background and foreground steps serve the script's,
// and the run ends early once `handedBack` or `quit` is true. Logs where the demo ended
// ("autoplay: the player takes over" or "autoplay: played to the end"), so a tester
// reading the log sees where the player began.
void playAutoplay(const kite::Script& script, std::function<void()> step,
                  std::function<bool()> handedBack, std::function<bool()> quit);
