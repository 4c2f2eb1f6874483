// `plumora`: the game in a window, or the headless runner for any headless flag (with a
// real GLES2 renderer on a surfaceless EGL context when screenshots are asked for).
#include <iostream>
#include <malloc.h>
#include <memory>
#include <string>
#include <utility>

#include "app/EventLogFile.h"
#include "app/HeadlessRunner.h"
#include "engine/director/Director.h"
#include "engine/render/gles2/OffscreenGles2Renderer.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/DesktopOptions.h"
#include "scenes/GameScenes.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kShotWidth = 640;
constexpr int kShotHeight = 960;

int runHeadlessGame(int argc, char** argv, bool wantsShots) {
    HeadlessOptions game;
    game.scenes = gameScenes();
    if (wantsShots) {
        game.shotRenderer = []() -> std::unique_ptr<kite::Renderer> {
            return kite::OffscreenGles2Renderer::create(kShotWidth, kShotHeight);
        };
    }
    int rc = runHeadlessMain(argc, argv, std::move(game), std::cout, std::cerr);
    // The GL context goes now, while EGL is still fully there.
    kite::director().setRenderer(nullptr);
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Decoded pictures are large blocks that come and go with the scenes. glibc moves its
    // threshold for handing such blocks to mmap upwards each time one is freed, after
    // which they come from the heap, which is never given back: fixed at 128 KB, every
    // picture's pixels return to the system when its scene lets go of them.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    std::string error;
    std::optional<DesktopOptions> options = parseDesktopOptions(argc, argv, &error);
    if (!options) {
        std::cerr << "plumora: " << error << "\n(--help lists the options)\n";
        return kUsageError;
    }
    switch (options->mode) {
        case DesktopOptions::Mode::Help:
            std::cout << desktopUsage();
            return 0;
        case DesktopOptions::Mode::Headless:
            return runHeadlessGame(argc, argv, options->wantsShots);
        case DesktopOptions::Mode::Window:
            break;
    }
    // A scene nobody registered is a mistake on the command line, told before any window.
    const SceneCatalogue scenes = gameScenes();
    scenes.registerScenes();
    if (!options->scene.empty() && !SceneRegistry::instance().has(options->scene)) {
        std::cerr << "plumora: --scene: no scene class \"" << options->scene << "\"\n(--help lists them)\n";
        return kUsageError;
    }
    std::unique_ptr<EventLogFile> logFile;
    if (!options->log.empty()) {
        std::string why;
        logFile = EventLogFile::open(options->log, &why);
        if (!logFile) {
            std::cerr << "plumora: --log: cannot write " << options->log << ": " << why << "\n";
            return kUsageError;
        }
    }
    DesktopHost host(*options, scenes);
    return host.run();
}
