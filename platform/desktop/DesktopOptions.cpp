// Command-line parsing of the desktop executable.
#include "platform/desktop/DesktopOptions.h"

#include <charconv>
#include <string_view>

#include "app/StartScene.h"

namespace {

// Upper limit for each side in parseWindowSize; the --window error text repeats the number, so
// change both together.
constexpr int kLargestWindow = 16384;

// One of these anywhere on the command line hands all of it to the headless runner, so
// parseDesktopOptions never checks their values.
constexpr std::string_view kHeadlessFlags[] = {"--headless", "--script",  "--shots",  "--host-missing",
                                               "--no-gate",  "--monkey", "--monkey-stay"};

// Written by hand apart from the parser: a new option or a changed default has to be updated here
// as well.
constexpr const char* kUsage =
    "usage: plumora [options]            play in a window\n"
    "       plumora --headless [options] play a gesture script without a window (--headless --help)\n"
    "window options:\n"
    "  --window WxH    window size in pixels (default 480x720); the game stretches to fill it\n"
    "  --assets DIR    asset folder (default: the built placeholder pack)\n"
    "  --config FILE   key=value settings (app_store_url, maker_store_url, privacy_url)\n"
    "  --data DIR      where the parents' settings are kept (default $XDG_CONFIG_HOME/plumora,\n"
    "                  else ~/.config/plumora)\n"
    "  --seed N        seed of the engine's random source (default 1) and of the parents' gate\n"
    "                  (default: drawn afresh at each launch)\n"
    "  --log FILE      write the event log (what happened, line by line) to FILE\n"
    "  --scene CLASS   start in this scene instead of the title (MainScene, MommyCare, CheckUpScene,\n"
    "                  NimboSurgery, OperationScene1, NimboBabyScene, NimboInjectionScene, BabySpaScene,\n"
    "                  LastScene)\n"
    "  --route KEY=N   set a routing value first (game, operation, screen); --route screen=1 with\n"
    "                  --scene NimboSurgery is the surgery's second visit\n"
    "  --autoplay      the game plays itself, twice through; a touch, click or key takes over\n"
    "  --timings       print start-up phases, the tick count and the longest tick on stderr\n"
    "  --gl glx|egl    under X11, the GL route tried first (default glx; the other is the fallback)\n"
    "  --help          this text\n"
    "In the window: mouse or touch to play, Escape is the back key.\n";

// Succeeds only if the whole text is a number that fits T: "12x", " 12" and "+12" all fail, and so
// does "-1" for an unsigned T. `out` may still have been written on failure ("12x" leaves 12 in
// it), so callers must not use it then.
template <class T>
bool parseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseWindowSize(std::string_view s, int& width, int& height) {
    // Splits at the first small x: "800x600" gives 800 and 600, while "800x600x2" fails because
    // "600x2" is not a number. "x600" fails on its empty width.
    size_t x = s.find('x');
    if (x == std::string_view::npos) return false;
    return parseNumber(s.substr(0, x), width) && parseNumber(s.substr(x + 1), height) && width > 0 &&
           height > 0 && width <= kLargestWindow && height <= kLargestWindow;
}

bool isHeadlessFlag(std::string_view flag) {
    for (std::string_view f : kHeadlessFlags)
        if (flag == f) return true;
    return false;
}

}  // namespace

const char* desktopUsage() { return kUsage; }

// Works in two passes. The first looks at every word for a headless flag, so one placed after
// window options still decides the mode. The second reads the window options from left to right
// and stops at the first problem, returning nothing.
std::optional<DesktopOptions> parseDesktopOptions(int argc, const char* const* argv, std::string* error) {
    std::string ignored;
    // Lets a caller pass null for `error`; the code below can then write a reason without
    // checking.
    if (!error) error = &ignored;
    DesktopOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        if (flag == "--shots") options.wantsShots = true;
        if (isHeadlessFlag(flag)) options.mode = DesktopOptions::Mode::Headless;
    }
    // The headless runner reads its own flags (and its own --help).
    if (options.mode == DesktopOptions::Mode::Headless) return options;

    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        // Help wins as soon as it is reached, so mistakes after it go unreported, while a mistake
        // before it has already ended the parse.
        if (flag == "--help" || flag == "-h") {
            options.mode = DesktopOptions::Mode::Help;
            return options;
        }
        if (flag == "--timings") {
            options.timings = true;
            continue;
        }
        if (flag == "--autoplay") {
            options.autoplay = true;
            continue;
        }
        // Past this check the flag is one that takes a value. The chain below relies on it: its
        // last branches treat whatever is left as --seed, so a new option with a value needs both
        // an entry here and a branch of its own.
        if (flag != "--window" && flag != "--assets" && flag != "--config" && flag != "--data" && flag != "--seed" && flag != "--log" &&
            flag != "--gl" && flag != "--scene" && flag != "--route") {
            *error = "unknown option \"" + std::string(flag) + "\"";
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            *error = std::string(flag) + " needs a value";
            return std::nullopt;
        }
        // Takes the next word whatever it looks like, and steps over it so that it is not read as
        // a flag.
        std::string_view value = argv[++i];
        if (flag == "--window") {
            if (!parseWindowSize(value, options.windowWidth, options.windowHeight)) {
                *error = "--window: expected WIDTHxHEIGHT in pixels (1 to 16384), got \"" + std::string(value) + "\"";
                return std::nullopt;
            }
        } else if (flag == "--assets") {
            options.assets = value;
        } else if (flag == "--config") {
            options.config = value;
        } else if (flag == "--data") {
            options.data = value;
        } else if (flag == "--log") {
            options.log = value;
        } else if (flag == "--scene") {
            options.scene = value;
        } else if (flag == "--route") {
            std::string why;
            std::optional<std::pair<std::string, int>> route = parseRoute(value, &why);
            if (!route) {
                *error = "--route: " + why;
                return std::nullopt;
            }
            // Routes add up in the order given, whereas for the other options with a value a
            // repeated flag replaces the earlier one.
            options.routes.push_back(*route);
        } else if (flag == "--gl") {
            if (value != "glx" && value != "egl") {
                *error = "--gl: expected glx or egl, got \"" + std::string(value) + "\"";
                return std::nullopt;
            }
            options.preferEgl = value == "egl";
        } else if (!parseNumber(value, options.seed)) {
            *error = "--seed: \"" + std::string(value) + "\" is not a whole number from 0 to 2^64-1";
            return std::nullopt;
        } else {
            // Since 1 is also the default seed, this is all that tells `--seed 1` from no --seed.
            // It is set only after the number has parsed.
            options.seedGiven = true;
        }
    }
    return options;
}
