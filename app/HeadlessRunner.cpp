// The headless game: command line, a fresh director with recording audio and host, the
// launch, an optional first scene, and the gesture script, with the event log printed
// as it is written.
#include "app/HeadlessRunner.h"

#include <charconv>
#include <filesystem>
#include <ostream>
#include <string_view>

#include "app/EventLogFile.h"
#include "app/GameApplication.h"
#include "app/LinkGate.h"
#include "app/MonkeyRun.h"
#include "app/ParentsArea.h"
#include "app/RecordingHostBridge.h"
#include "app/RunTimings.h"
#include "app/ScenePrefetch.h"
#include "app/Routing.h"
#include "app/SceneRegistry.h"
#include "app/Settings.h"
#include "app/StartScene.h"
#include "app/World.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/Texture.h"
#include "engine/automation/EventLog.h"
#include "engine/automation/ScriptPlayer.h"
#include "engine/base/FileWrite.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"

namespace {

#ifdef PLUMORA_DEFAULT_ASSET_DIR
constexpr const char* kDefaultAssets = PLUMORA_DEFAULT_ASSET_DIR;
#else
// Relative, so without the build's own path the folder is looked up from the working directory.
constexpr const char* kDefaultAssets = "assets";
#endif

// Used for the launch and again when the surface comes back after a loss, so both builds of the
// game see the same size.
constexpr int kSurfaceWidth = 640;
constexpr int kSurfaceHeight = 960;
constexpr double kTickSeconds = 1.0 / 60;
// The names --host-missing accepts. The usage text and the refusal in runHeadlessMain spell them
// out again, so a new one goes in all three places.
constexpr const char* kKnownHostMethods[] = {"showExitDialog", "openURL"};

constexpr const char* kUsage =
    "usage: plumora --headless [options]\n"
    "  --assets DIR          asset folder (default: the built placeholder pack)\n"
    "  --scene NAME          start in this scene instead of the title\n"
    "  --route KEY=VALUE     set a routing value first (game, operation, screen)\n"
    "  --script FILE         gesture script to play\n"
    "  --autoplay            play the whole game twice over (the playthrough script, unless --script)\n"
    "  --seed N              seed of the engine's and the parents' gate's random sources (default 1)\n"
    "  --shots DIR           folder for the script's `shot` pictures\n"
    "  --config FILE         key=value settings (app_store_url, maker_store_url, privacy_url)\n"
    "  --log FILE            also write the event log to FILE (it is printed here as well)\n"
    "  --host-missing NAME   the host lacks this method (showExitDialog, openURL); repeatable\n"
    "  --no-gate             links and the parents' area open at once, without the parents' gate\n"
    "  --data DIR            keep the parents' settings in DIR/settings.ini (default: nothing is kept)\n"
    "  --monkey N            N random input events across the scene chain (before the script)\n"
    "  --monkey-stay         the monkey keeps to the first scene (always so before a script)\n"
    "  --timings             print start-up phases, the tick count and the longest tick on stderr\n"
    "  --help                this text\n"
    "exit codes: 0 done, 1 runtime failure, 2 usage or script error, 3 an expect failed\n";

// Lines go to the caller's stream for this run only; the stream may not outlive it.
class LogToStream {
public:
    // The event log is shared by the whole process, so the destructor takes the stream away again
    // on each way out of runGame.
    explicit LogToStream(std::ostream& out) { kite::eventLog().setOutput(&out); }
    ~LogToStream() { kite::eventLog().setOutput(nullptr); }
    LogToStream(const LogToStream&) = delete;
    LogToStream& operator=(const LogToStream&) = delete;
};

// Prints the refusal and returns the exit code for it, so a caller can refuse and leave in one
// statement.
int usageError(std::ostream& err, const std::string& message) {
    err << "plumora: " << message << "\n(--help lists the options)\n";
    return kite::kScriptSyntaxError;
}

// The whole text has to be the number. For "12x" from_chars stops at the x, so `end` falls short
// and the value is refused. A number too large for T comes back as an error in `ec`, and a minus
// sign is refused when T is unsigned, as the seed is.
template <class T>
bool parseInteger(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Everything that can be refused before the game runs.
int checkOptions(const HeadlessOptions& options, const std::string& assets, std::ostream& err) {
    // The error_code overloads report through `ec` instead of throwing, so a bad path ends in a
    // usage error and not in an exception.
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) return usageError(err, "--assets: no such folder: " + assets);
    // The registry must be filled by now, or each name would be refused; runHeadless registers the
    // scenes before it calls runGame.
    if (!options.scene.empty() && !SceneRegistry::instance().has(options.scene))
        return usageError(err, "--scene: no scene class \"" + options.scene + "\"; known: " +
                                   joined(SceneRegistry::instance().names()));
    for (const auto& [key, value] : options.routes)
        if (!routing::byKey(key)) return usageError(err, "--route: unknown key \"" + key + "\" (game, operation, screen)");
    if (!options.shots.empty()) {
        // A folder that cannot take the pictures is said now, not at the first shot.
        std::filesystem::create_directories(options.shots, ec);
        // `ec` is what counts here: create_directories also returns false for a folder that is
        // already there, which is fine.
        if (ec) return usageError(err, "--shots: cannot make the folder " + options.shots + ": " + ec.message());
        if (!std::filesystem::is_directory(options.shots, ec))
            return usageError(err, "--shots: " + options.shots + " is not a folder");
        std::string why;
        if (!kite::canWriteIn(options.shots, &why))
            return usageError(err, "--shots: cannot write in the folder " + options.shots + ": " + why);
    }
    return kite::kScriptDone;
}

// Never gives null: the caller's factory is asked only when shots are wanted, and the null
// renderer steps in when there is no factory or it gives nothing.
std::unique_ptr<kite::Renderer> makeRenderer(const HeadlessOptions& options) {
    std::unique_ptr<kite::Renderer> renderer;
    if (!options.shots.empty() && options.shotRenderer) renderer = options.shotRenderer();
    if (!renderer) renderer = std::make_unique<kite::NullRenderer>();
    return renderer;
}

// Runs on the fresh world runHeadless made.
int runGame(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    // Options, script and log file are settled in that order before the director is touched, so a
    // refused run builds no scene and writes no event.
    const std::string assets = options.assets.empty() ? kDefaultAssets : options.assets;
    if (int rc = checkOptions(options, assets, err); rc != kite::kScriptDone) return rc;
    std::optional<kite::Script> script;
    if (!options.script.empty()) {
        std::vector<std::string> errors;
        script = kite::loadScript(options.script, errors);
        // Each error found in the script is printed, but only an empty result ends the run.
        for (const std::string& e : errors) err << e << "\n";
        if (!script) return kite::kScriptSyntaxError;
    }
    // Declared before logGuard, so it is destroyed after it: the caller's stream is detached
    // first, then the file goes.
    std::unique_ptr<EventLogFile> logFile;
    if (!options.log.empty()) {
        std::string why;
        logFile = EventLogFile::open(options.log, &why);
        if (!logFile) return usageError(err, "--log: cannot write " + options.log + ": " + why);
    }

    kite::Director& director = kite::director();
    LogToStream logGuard(out);
    director.setRenderer(makeRenderer(options));
    // Nobody sees a headless frame: the renderer draws only when a shot is taken.
    director.setRendersEachTick(false);
    // A run with shots has made its headless GL context by now.
    if (!options.shots.empty()) startupTimings().mark("GL context");
    // Installed before the launch. Otherwise the first call to hostBridge() would make a plain
    // recording bridge that knows nothing of the chosen gate or the host methods to leave out.
    setHostBridge(std::make_unique<RecordingHostBridge>(
        options.missingHostMethods, options.noGate ? RecordingHostBridge::Gate::Off : RecordingHostBridge::Gate::On));
    // The gate gets the same seed as the engine's random source below, so one --seed fixes both.
    seedParentalGate(options.seed);
    // --no-gate has to reach two places: the bridge above for the links, and the parents' area
    // here.
    parentsArea().setGateOn(!options.noGate);
    // Before the launch, so the title already hears the kept music switch.
    if (!options.data.empty()) setDataFolder(options.data);
    if (!options.config.empty()) loadSettingsFile(options.config);
    // Set before the prefetch and the launch, which both need the pictures under this root.
    kite::assets().setRoot(assets);
    kite::random().seed(options.seed);
    kite::textureCache().setPrefetchRunner(options.prefetchRunner);
    // The title and what it leads to (and the scene asked for) decode on the workers
    // while the title is built.
    prefetchSceneAndNext(SceneRegistry::instance().firstScene());
    if (!options.scene.empty()) prefetchSceneAndNext(options.scene);

    rendererInit(kSurfaceWidth, kSurfaceHeight);
    startupTimings().mark("first scene built");
    // The title resets the routing values as it is built, so they are set after it and
    // before the first scene of the run is built.
    if (!startAt(options.scene, options.routes)) return kite::kScriptRuntimeFailure;
    // The change to the asked scene is carried out by a tick. Without this one the monkey or the
    // script would start while the title is still the running scene.
    if (!options.scene.empty()) director.tick(kTickSeconds);

    // One set of hooks serves both the monkey and the script, so both send the app to the
    // background, bring it back and lose the surface in the same way.
    kite::ScriptHooks hooks;
    hooks.background = enterBackground;
    hooks.foreground = enterForeground;
    hooks.surfaceLost = [] {
        // A real loss: the context goes with everything it held, then the app reloads.
        if (kite::Renderer* renderer = kite::director().renderer()) renderer->loseContext();
        // Must come after loseContext(), so that the reload builds on the new context and not on
        // the one just lost.
        rendererInit(kSurfaceWidth, kSurfaceHeight);
    };
    hooks.shotsDir = options.shots;

    // Zero, the default, means no monkey. The command line refuses anything below 1.
    if (options.monkey > 0) {
        MonkeyPlan plan;
        plan.chain = options.scenes.chain;
        plan.events = options.monkey;
        plan.seed = options.seed;
        // Mashing before a script is about that scene: the script must still finish it.
        plan.stay = options.monkeyStay || script.has_value();
        // The hooks are copied into this call, not moved, because the script player below still
        // needs them.
        if (!playMonkey(plan, {hooks.background, hooks.foreground, hooks.surfaceLost, {}}))
            return kite::kScriptRuntimeFailure;
        // With no script to follow, the monkey was the whole run.
        if (!script) return kite::kScriptDone;
        // The monkey may have used up or removed nodes that the script names, so those steps are
        // passed over instead of failing the run.
        hooks.skipMissingNodes = true;
    }
    // Neither monkey nor script: the launched scene gets one tick, to show that it runs, and the
    // run is done.
    if (!script) {
        director.tick(kTickSeconds);
        return kite::kScriptDone;
    }
    return kite::ScriptPlayer(std::move(hooks)).run(*script);
}

}  // namespace

int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    // A fresh world, as if the library had just been loaded, with the scenes handed in.
    resetWorld();
    // Has to follow resetWorld(), since the scenes belong to the fresh world. The test is needed
    // because calling an empty std::function throws.
    if (options.scenes.registerScenes) options.scenes.registerScenes();
    if (!options.timings) return runGame(options, out, err);
    StartupTimings& timings = startupTimings();
    // Cleared and switched on before runGame, whose marks would otherwise be lost or mixed with
    // those of an earlier run in this process.
    timings.clear();
    timings.setEnabled(true);
    TickTimer timer("first frame rendered");
    // The director keeps a bare pointer to this local timer, so the probe must be taken off again
    // before the function returns.
    kite::director().setTickProbe(&timer);
    kite::textureCache().resetLoadCounts();
    int rc = runGame(options, out, err);
    kite::director().setTickProbe(nullptr);
    // Printed whatever `rc` is, so a failed run shows its timings too. They go to `err`, which
    // leaves the event log on `out` the same with or without --timings.
    timings.print(err);
    timer.print(err);
    printPictureLoads(err);
    timings.setEnabled(false);
    return rc;
}

int runHeadlessMain(int argc, char** argv, HeadlessOptions options, std::ostream& out, std::ostream& err) {
    bool autoplay = false;
    // Replaces any runner the caller put in the options, so a command-line run decodes ahead on a
    // worker.
    options.prefetchRunner = std::make_shared<kite::WorkerPool>();
    // Options are handled from left to right. A single-valued option given twice keeps its last
    // value, while --route and --host-missing add up. A bad option before --help is refused before
    // the help is reached.
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--headless") continue;
        if (flag == "--help" || flag == "-h") {
            out << kUsage;
            return kite::kScriptDone;
        }
        if (flag == "--no-gate") {
            options.noGate = true;
            continue;
        }
        if (flag == "--monkey-stay") {
            options.monkeyStay = true;
            continue;
        }
        if (flag == "--autoplay") {
            autoplay = true;
            continue;
        }
        if (flag == "--timings") {
            options.timings = true;
            continue;
        }
        static constexpr const char* kWithValue[] = {"--assets", "--scene", "--route", "--script", "--seed",
                                                     "--shots",  "--config", "--log",  "--host-missing", "--monkey",
                                                     "--data"};
        bool known = false;
        for (const char* f : kWithValue) known = known || flag == f;
        if (!known) return usageError(err, "unknown option \"" + flag + "\"");
        // Only the end of the line counts as a lack of a value. The next word is taken whatever it
        // looks like: `--log --timings` names a log file "--timings".
        if (i + 1 >= argc) return usageError(err, flag + " needs a value");
        const std::string value = argv[++i];
        if (flag == "--assets") {
            options.assets = value;
        } else if (flag == "--scene") {
            options.scene = value;
        } else if (flag == "--script") {
            options.script = value;
        } else if (flag == "--shots") {
            options.shots = value;
        } else if (flag == "--config") {
            options.config = value;
        } else if (flag == "--data") {
            options.data = value;
        } else if (flag == "--monkey") {
            // Zero parses but is refused as well, because the run would take it for no monkey at
            // all.
            if (!parseInteger(value, options.monkey) || options.monkey < 1)
                return usageError(err, "--monkey: \"" + value + "\" is not a whole number of events from 1 up");
        } else if (flag == "--log") {
            options.log = value;
        } else if (flag == "--seed") {
            if (!parseInteger(value, options.seed))
                return usageError(err, "--seed: \"" + value + "\" is not a whole number from 0 to 2^64-1");
        } else if (flag == "--route") {
            std::string why;
            std::optional<std::pair<std::string, int>> route = parseRoute(value, &why);
            if (!route) return usageError(err, "--route: " + why);
            options.routes.push_back(*route);
        } else {
            bool knownMethod = false;
            for (const char* m : kKnownHostMethods) knownMethod = knownMethod || value == m;
            if (!knownMethod)
                return usageError(err, "--host-missing: unknown host method \"" + value +
                                           "\" (showExitDialog, openURL)");
            options.missingHostMethods.push_back(value);
        }
    }
    // Decided after the loop, so an explicit --script wins whether it stands before or after
    // --autoplay.
    if (autoplay && options.script.empty()) options.script = autoplayScriptPath();
    return runHeadless(options, out, err);
}
