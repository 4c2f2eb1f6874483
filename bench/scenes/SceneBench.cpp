// Per-scene figures, data-driven over the gesture scripts and the scene registry:
//
//   SceneBench [--assets DIR] [--scripts DIR] [--repeat N]
//
// - Every script under scripts/ with a `# plumora:` options line is played headless in
//   its scene (the options' --scene, else the title). For the ticks in which that scene
//   runs alone: mean, 99th percentile and longest microseconds per tick and allocations
//   per tick on the null renderer; on GLES2 (llvmpipe, surfaceless EGL) the draw calls
//   and texture runs per frame.
// - Every registered scene that is not a stand-in is built in a fresh world: the build's
//   milliseconds with nothing decoded, and with its pictures already prefetched.
// - The whole playthrough script, with and without background prefetch: its longest
//   tick and the scene it ran in.
// Output is Markdown tables, as bench/README.md keeps them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/StartScene.h"
#include "engine/assets/Texture.h"
#include "engine/automation/EventLog.h"
#include "engine/automation/ScriptPlayer.h"
#include "engine/base/JobRunner.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/gles2/OffscreenGles2Renderer.h"
#include "tests/support/GameWorld.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kLaunchScene = "MainScene";
constexpr const char* kPlaythrough = "playthrough.play";

// Where the game's own lines go (a world reset forgets the log's output).
std::ostream* gameLines = nullptr;

struct ScriptCase {
    fs::path file;
    std::string scene;
    std::vector<std::pair<std::string, int>> routes;
};

// The scripts the end-to-end tests run, with the scene each one starts in.
std::vector<ScriptCase> findScripts(const fs::path& dir) {
    std::vector<ScriptCase> cases;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".play") continue;
        std::ifstream in(entry.path());
        std::string line;
        std::optional<std::string> options;
        while (std::getline(in, line))
            if (line.rfind("# plumora:", 0) == 0) {
                options = line.substr(10);
                break;
            }
        if (!options) continue;
        ScriptCase c{entry.path(), kLaunchScene, {}};
        std::istringstream words(*options);
        for (std::string w; words >> w;) {
            std::string value;
            if (w == "--scene" && words >> value) c.scene = value;
            std::string why;
            if (w == "--route" && words >> value)
                if (auto route = parseRoute(value, &why)) c.routes.push_back(*route);
        }
        cases.push_back(c);
    }
    std::sort(cases.begin(), cases.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
    return cases;
}


// A world as a device starts it: the title launched on `renderer`.
void freshWorld(std::unique_ptr<kite::Renderer> renderer, const std::string& assets,
                std::shared_ptr<kite::JobRunner> prefetch = nullptr) {
    kite::Director& director = kite::director();
    gameworld::reset(assets);
    kite::eventLog().setOutput(gameLines);
    kite::textureCache().setPrefetchRunner(std::move(prefetch));
    director.setRenderer(std::move(renderer));
    rendererInit(640, 960);
}

// Per-tick figures of the ticks in which `scene` runs alone.
class SceneProbe : public kite::TickProbe {
public:
    SceneProbe(std::string scene, kite::Renderer* gles2) : scene_(std::move(scene)), gles2_(gles2) {
        micros_.reserve(1 << 16);
    }
    void tickBegan() override {
        allocsBefore_ = alloctest::allocationCount();
        began_ = Clock::now();
    }
    void tickEnded(const kite::Scene* running) override {
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - began_).count();
        const uint64_t allocs = alloctest::allocationCount() - allocsBefore_;
        if (!running || running->className() != scene_ || kite::director().inTransition()) return;
        micros_.push_back(us);
        allocations_ += allocs;
        if (!gles2_) return;
        drawCalls_ += uint64_t(static_cast<kite::OffscreenGles2Renderer*>(gles2_)->gles2().lastDrawCalls());
        glCalls_ += uint64_t(static_cast<kite::OffscreenGles2Renderer*>(gles2_)->gles2().lastGlCalls());
        list_.clear();
        running->visit(list_, kite::AffineTransform::identity());
        textureRuns_ += uint64_t(list_.textureRunCount());
    }

    size_t ticks() const { return micros_.size(); }
    double mean() const {
        double sum = 0;
        for (double m : micros_) sum += m;
        return micros_.empty() ? 0 : sum / double(micros_.size());
    }
    double percentile(double p) {
        if (micros_.empty()) return 0;
        std::vector<double> sorted = micros_;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, size_t(p * double(sorted.size())))];
    }
    double perTick(uint64_t total) const { return micros_.empty() ? 0 : double(total) / double(micros_.size()); }
    uint64_t allocations() const { return allocations_; }
    uint64_t drawCalls() const { return drawCalls_; }
    uint64_t glCalls() const { return glCalls_; }
    uint64_t textureRuns() const { return textureRuns_; }

private:
    std::string scene_;
    kite::Renderer* gles2_;
    Clock::time_point began_;
    uint64_t allocsBefore_ = 0;
    std::vector<double> micros_;
    uint64_t allocations_ = 0, drawCalls_ = 0, glCalls_ = 0, textureRuns_ = 0;
    kite::DrawList list_;
};

// Plays a script case on `renderer` with `probe` installed; the script's exit code.
int playCase(const ScriptCase& c, std::unique_ptr<kite::Renderer> renderer, kite::TickProbe& probe,
             const std::string& assets, std::shared_ptr<kite::JobRunner> prefetch = nullptr) {
    freshWorld(std::move(renderer), assets, std::move(prefetch));
    kite::Director& director = kite::director();
    // As the headless runner starts a run: the routes, then the scene asked for.
    startAt(c.scene == kLaunchScene ? "" : c.scene, c.routes);
    if (c.scene != kLaunchScene) director.tick(1.0 / 60);
    std::vector<std::string> errors;
    std::optional<kite::Script> script = kite::loadScript(c.file.string(), errors);
    if (!script) return kite::kScriptSyntaxError;
    director.setTickProbe(&probe);
    // The headless runner's hooks: a script that sends the game to the background (the
    // play-time limit) must find it stopped there, as the tests play it.
    kite::ScriptHooks hooks;
    hooks.background = enterBackground;
    hooks.foreground = enterForeground;
    hooks.surfaceLost = [] {
        if (kite::Renderer* renderer = kite::director().renderer()) renderer->loseContext();
        rendererInit(640, 960);
    };
    alloctest::countThisThread(true);
    int rc = kite::ScriptPlayer(std::move(hooks)).run(*script);
    alloctest::countThisThread(false);
    director.setTickProbe(nullptr);
    return rc;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A scene's creation alone, in a world that has decoded nothing (or only its pictures).
double buildMs(const std::string& scene, const std::string& assets, bool prefetched) {
    // The whole world anew: nothing a script played before (a play-time limit left on, a
    // settings change) reaches the build.
    gameworld::reset(assets);
    kite::eventLog().setOutput(gameLines);
    if (prefetched) kite::textureCache().setPrefetchRunner(std::make_shared<kite::InlineJobRunner>());
    kite::textureCache().prefetch(SceneRegistry::instance().pictures(scene));
    const Clock::time_point start = Clock::now();
    std::unique_ptr<kite::Scene> built = SceneRegistry::instance().make(scene);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return ms;
}

// Longest tick of a whole script, and its scene.
class LongestTick : public kite::TickProbe {
public:
    // With a pool to wait for, every tick starts once the workers are idle: in real play
    // sixty ticks a second leave them the time a headless run (a thousand times faster)
    // does not.
    explicit LongestTick(kite::WorkerPool* paceWith = nullptr) : paceWith_(paceWith) {}
    void tickBegan() override {
        if (paceWith_) paceWith_->waitIdle();
        began_ = Clock::now();
    }
    void tickEnded(const kite::Scene* running) override {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - began_).count();
        ++ticks_;
        const kite::TextureCache& textures = kite::textureCache();
        peakBytes_ = std::max(peakBytes_, textures.bytesInUse() + textures.prefetched().heldBytes());
        if (ms > longest_) {
            longest_ = ms;
            scene_ = running ? running->className() : "-";
        }
    }
    double longest_ = 0;
    uint64_t ticks_ = 0;
    size_t peakBytes_ = 0;  // decoded pixels held, cached and prefetched
    std::string scene_;

private:
    kite::WorkerPool* paceWith_ = nullptr;
    Clock::time_point began_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string assets = PLUMORA_ASSET_DIR;
    fs::path scripts = fs::path(PLUMORA_SOURCE_DIR) / "scripts";
    int repeat = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--assets") assets = argv[i + 1];
        else if (flag == "--scripts") scripts = argv[i + 1];
        else if (flag == "--repeat") repeat = std::max(1, std::atoi(argv[i + 1]));
    }
    registerGameScenes();
    // The game's lines would drown the tables.
    std::ostringstream discard;
    gameLines = &discard;
    kite::eventLog().setOutput(gameLines);

    std::vector<ScriptCase> cases = findScripts(scripts);
    std::printf("| script | scene | ticks | mean µs | p99 µs | max µs | allocs/tick | GLES2 draw calls/frame | GL calls/frame | texture runs/frame |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const ScriptCase& c : cases) {
        if (c.file.filename() == kPlaythrough) continue;
        SceneProbe onNull(c.scene, nullptr);
        int rc = playCase(c, std::make_unique<kite::NullRenderer>(), onNull, assets);
        std::unique_ptr<kite::Renderer> gl = kite::OffscreenGles2Renderer::create(640, 960);
        kite::Renderer* glRaw = gl.get();
        SceneProbe onGl(c.scene, glRaw);
        if (gl) playCase(c, std::move(gl), onGl, assets);
        std::printf("| %s | %s | %zu | %.1f | %.1f | %.1f | %.3f | %.1f | %.1f | %.1f |%s\n", c.file.filename().c_str(),
                    c.scene.c_str(), onNull.ticks(), onNull.mean(), onNull.percentile(0.99), onNull.percentile(1.0),
                    onNull.perTick(onNull.allocations()), onGl.perTick(onGl.drawCalls()), onGl.perTick(onGl.glCalls()),
                    onGl.perTick(onGl.textureRuns()), rc == 0 ? "" : " (script failed)");
        discard.str("");
    }

    std::printf("\n| scene | build ms, nothing decoded | build ms, pictures prefetched | pictures |\n");
    std::printf("|---|---:|---:|---:|\n");
    for (const std::string& name : SceneRegistry::instance().names()) {
        if (name == "DemoScene") continue;
        std::vector<double> cold, warm;
        for (int r = 0; r < repeat; ++r) {
            cold.push_back(buildMs(name, assets, false));
            warm.push_back(buildMs(name, assets, true));
        }
        std::printf("| %s | %.2f | %.2f | %zu |\n", name.c_str(), median(cold), median(warm),
                    SceneRegistry::instance().pictures(name).size());
        discard.str("");
    }

    std::printf("\n| playthrough | ticks | longest tick ms | in scene | most decoded pixels held |\n"
                "|---|---:|---:|---|---:|\n");
    for (const ScriptCase& c : cases) {
        if (c.file.filename() != kPlaythrough) continue;
        enum class Mode { None, Background, ChildsPace };
        for (Mode mode : {Mode::None, Mode::Background, Mode::ChildsPace}) {
            std::vector<double> longest;
            LongestTick worst;
            for (int r = 0; r < repeat; ++r) {
                auto pool = mode == Mode::None ? nullptr : std::make_shared<kite::WorkerPool>();
                LongestTick probe(mode == Mode::ChildsPace ? pool.get() : nullptr);
                playCase(c, std::make_unique<kite::NullRenderer>(), probe, assets, pool);
                longest.push_back(probe.longest_);
                if (probe.longest_ >= worst.longest_) worst = probe;
                discard.str("");
            }
            const char* what = mode == Mode::None         ? "no prefetch"
                               : mode == Mode::Background ? "prefetch on a worker pool, headless speed"
                                                          : "prefetch on a worker pool, at a child's pace";
            std::printf("| %s | %llu | %.2f (median of %d) | %s | %.1f MB |\n", what,
                        static_cast<unsigned long long>(worst.ticks_), median(longest), repeat, worst.scene_.c_str(),
                        double(worst.peakBytes_) / (1 << 20));
        }
    }
    kite::director().reset();
    kite::eventLog().setOutput(nullptr);
    return 0;
}
