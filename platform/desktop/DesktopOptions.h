// The `plumora` command line. Any headless flag (--headless, --script, --shots,
// --host-missing, --no-gate, --monkey, --monkey-stay) sends the whole command line to the
// headless runner; without one the game opens a window, where links always wait for the
// parents' gate:
//
//   plumora [--window WxH] [--assets DIR] [--config FILE] [--data DIR] [--seed N] [--log FILE]
//           [--scene CLASS] [--route KEY=N]... [--autoplay] [--timings] [--gl glx|egl]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct DesktopOptions {
    enum class Mode { Window, Headless, Help };
    Mode mode = Mode::Window;
    // Window mode.
    int windowWidth = 480;
    int windowHeight = 720;
    std::string assets;  // empty: the built placeholder pack
    std::string config;
    // Where the parents' settings are kept; empty: $XDG_CONFIG_HOME/plumora or
    // ~/.config/plumora.
    std::string data;
    uint64_t seed = 1;
    // --seed was on the command line: the parents' gate follows it too.
    bool seedGiven = false;
    std::string log;  // a file that gets the event log; empty = none
    // A tester's start: routing values, then this scene instead of the title.
    std::string scene;
    std::vector<std::pair<std::string, int>> routes;
    // The game plays itself from the playthrough script until the player takes over.
    bool autoplay = false;
    // --timings: start-up phases and tick figures on stderr.
    bool timings = false;
    // --gl egl: under X11, try EGL before GLX.
    bool preferEgl = false;
    // Headless mode: screenshots were asked for, so a real renderer is needed.
    bool wantsShots = false;
};

// Nothing, with the reason in `error`, for a command line that cannot be used.
std::optional<DesktopOptions> parseDesktopOptions(int argc, const char* const* argv, std::string* error);

// The --help text of window mode (the headless runner prints its own).
const char* desktopUsage();
