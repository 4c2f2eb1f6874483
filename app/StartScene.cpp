// Starting in a chosen scene, and where autoplay finds its script.
#include "app/StartScene.h"

#include <charconv>

#include "app/GameApplication.h"
#include "app/Routing.h"
#include "app/SceneRegistry.h"
#include "engine/automation/ScriptPlayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

#ifndef PLUMORA_DEFAULT_SCRIPT_DIR
// Used when the build defines no directory; being relative, it is resolved against the working
// directory.
#define PLUMORA_DEFAULT_SCRIPT_DIR "scripts"
#endif

// Checks the number first, then the key, and writes `why` only on failure; `why` must not be null.
// "screen=2" gives {"screen", 2}.
std::optional<std::pair<std::string, int>> parseRoute(std::string_view text, std::string* why) {
    const size_t eq = text.find('=');
    int value = 0;
    const std::string_view number = eq == std::string_view::npos ? std::string_view() : text.substr(eq + 1);
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars skips no blanks and takes no plus sign, so "screen= 2" and "screen=+2" fail,
    // while "screen=-1" passes. The test on `end` refuses trailing text such as "2x".
    if (eq == std::string_view::npos || number.empty() || ec != std::errc() || end != number.data() + number.size()) {
        *why = "expected KEY=VALUE with a whole number, got \"" + std::string(text) + "\"";
        return std::nullopt;
    }
    const std::string key(text.substr(0, eq));
    if (!routing::byKey(key)) {
        *why = "unknown key \"" + key + "\" (game, operation, screen)";
        return std::nullopt;
    }
    return std::pair{key, value};
}

// Routes are written before the scene is made, so its creation already sees them. They stay set
// when the creation fails, and an empty class name sets them alone and counts as success.
bool startAt(const std::string& className, const RouteSettings& routes) {
    for (const auto& [key, value] : routes)
        if (int32_t* slot = routing::byKey(key)) *slot = value;
    if (className.empty()) return true;
    std::unique_ptr<kite::Scene> first = SceneRegistry::instance().make(className);
    if (!first) return false;
    kite::director().replaceScene(std::move(first));
    return true;
}

std::string autoplayScriptPath() { return std::string(PLUMORA_DEFAULT_SCRIPT_DIR) + "/playthrough.play"; }

void playAutoplay(const kite::Script& script, std::function<void()> step,
                  std::function<bool()> handedBack, std::function<bool()> quit) {
    kite::ScriptHooks hooks;
    hooks.background = ::enterBackground;
    hooks.foreground = ::enterForeground;
    hooks.tick = std::move(step);
    // Captures the parameters by reference, which holds because run finishes before this function
    // returns.
    hooks.interrupted = [&] { return quit() || handedBack(); };
    const int rc = kite::ScriptPlayer(std::move(hooks)).run(script);
    // Asked again after the run, since an interruption may also come from quit, which writes no
    // line here.
    if (handedBack())
        kite::log("autoplay: the player takes over");
    else if (rc != kite::kScriptInterrupted)
        kite::log("autoplay: played to the end");
}
