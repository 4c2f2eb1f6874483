// The SDL2 window host: window and context, start-up, the event loop and the clock.
#include "platform/desktop/DesktopHost.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/GameApplication.h"
#include "app/HostBridge.h"
#include "app/LinkGate.h"
#include "app/ParentSettings.h"
#include "app/RunTimings.h"
#include "app/ScenePrefetch.h"
#include "app/SceneRegistry.h"
#include "app/Settings.h"
#include "app/StartScene.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/Texture.h"
#include "engine/base/JobRunner.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/sdl/SdlMixerAudio.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "platform/desktop/DesktopHostBridge.h"
#include "platform/desktop/NoComposeTable.h"

namespace {

#ifdef PLUMORA_DEFAULT_ASSET_DIR
constexpr const char* kDefaultAssets = PLUMORA_DEFAULT_ASSET_DIR;
#else
constexpr const char* kDefaultAssets = "assets";
#endif

constexpr const char* kWindowTitle = "Plumora";
// While in the background the loop only wakes this often (milliseconds).
constexpr int kBackgroundWaitMs = 100;

}  // namespace

DesktopHost::~DesktopHost() {
    driverPreload_.reset();
    // The renderer and the sound go before the context and the device they use.
    kite::director().setRenderer(nullptr);
    kite::director().setAudio(std::make_unique<kite::RecordingAudio>());
    // The decoding workers finish before SDL goes.
    kite::textureCache().setPrefetchRunner(nullptr);
    setHostBridge(nullptr);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool DesktopHost::openWindow(NoComposeTable& noComposeTable) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "plumora: cannot start SDL video: %s\n", SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    startupTimings().mark("video");
    if (driverPreload_) {
        driverPreload_->wait();
        startupTimings().mark("GL driver loaded ahead");
    }
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    GlWindow gl;
    std::string error;
    // GLX first under X11: it presents faster; EGL is the fallback.
    const GlRoute preferred = options_.preferEgl ? GlRoute::Egl : GlRoute::Glx;
    if (!openGlWindow(kWindowTitle, options_.windowWidth, options_.windowHeight, flags, preferred, gl, &error)) {
        std::fprintf(stderr, "plumora: %s\n", error.c_str());
        return false;
    }
    noComposeTable.restore();
    window_ = gl.window;
    context_ = gl.context;
    route_ = gl.route;
    startupTimings().mark("GL context");
    // Wait for the display's refresh where the driver can; frame() caps the rate anyway.
    SDL_GL_SetSwapInterval(1);
    presenter_.attach(window_, route_);
    if (options_.timings)
        std::fprintf(stderr, "timings: frames presented by %s\n", SurfacePresenter::wayName(presenter_.way()));
    return true;
}

bool DesktopHost::createContext() {
    std::string error;
    context_ = createGlContext(GlWindow{window_, nullptr, route_}, &error);
    if (!context_) {
        std::fprintf(stderr, "plumora: %s\n", error.c_str());
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    presenter_.attach(window_, route_);
    return true;
}

void DesktopHost::prepareGame() {
    if (scenes_.registerScenes) scenes_.registerScenes();
    kite::assets().setRoot(options_.assets.empty() ? kDefaultAssets : options_.assets);
    // The first scene's pictures decode while SDL opens the window and its context. Only
    // what the first frame shows: the scenes after it are asked for once it runs, so
    // until then the workers take no time from the start-up's own work.
    kite::textureCache().setPrefetchRunner(std::make_shared<kite::WorkerPool>());
    prefetchScenePictures(SceneRegistry::instance().firstScene());
    if (!options_.scene.empty()) prefetchScenePictures(options_.scene);
}

void DesktopHost::startGame() {
    kite::Director& director = kite::director();
    setHostBridge(std::make_unique<DesktopHostBridge>(window_, [this] { quit_ = true; }));
    if (!options_.config.empty()) loadSettingsFile(options_.config);
    useDataFolder();
    kite::random().seed(options_.seed);
    // A tester's --seed gives the same gates again; a player's window draws them afresh.
    if (options_.seedGiven)
        seedParentalGate(options_.seed);
    else
        seedParentalGateFromSystem();
    // Silent until the first frame is up; openSound() then takes the music over.
    director.setAudio(std::make_unique<kite::RecordingAudio>());
    director.setRenderer(std::make_unique<kite::Gles2Renderer>());

    int pixelWidth = 0, pixelHeight = 0;
    SDL_GL_GetDrawableSize(window_, &pixelWidth, &pixelHeight);
    rendererInit(pixelWidth, pixelHeight);
    // A tester's start: the routing values, then straight to the scene asked for.
    startAt(options_.scene, options_.routes);
    startupTimings().mark("first scene built");
    surfaceResized();
}

void DesktopHost::useDataFolder() {
    std::string folder = options_.data;
    if (folder.empty()) {
        std::string why;
        std::optional<std::filesystem::path> standard = defaultDesktopDataFolder(&why);
        if (!standard) {
            kite::logError("settings: no data folder (%s); the settings are kept in memory only", why.c_str());
            return;
        }
        folder = standard->string();
    }
    // Before the launch, so the title already hears the kept music switch.
    setDataFolder(folder);
}

void DesktopHost::openSound() {
    kite::Director& director = kite::director();
    // No sound card: one error line (from open) and the game goes on silently.
    std::unique_ptr<kite::SdlMixerAudio> sound = kite::SdlMixerAudio::open();
    if (!sound) return;
    sound->takeOverMusic(director.audio());
    director.setAudio(std::move(sound));
}

void DesktopHost::surfaceResized() {
    int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_GL_GetDrawableSize(window_, &pixelWidth, &pixelHeight);
    if (pixelWidth <= 0 || pixelHeight <= 0) return;
    input_.setSizes(width, height, pixelWidth, pixelHeight);
    kite::director().setFrameSize({float(pixelWidth), float(pixelHeight)});
    if (kite::Renderer* renderer = kite::director().renderer()) renderer->setViewport(pixelWidth, pixelHeight);
}

void DesktopHost::recreateContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (!createContext()) {
        quit_ = true;
        return;
    }
    // The second renderer initialisation reloads shaders, buffers and textures.
    int pixelWidth = 0, pixelHeight = 0;
    SDL_GL_GetDrawableSize(window_, &pixelWidth, &pixelHeight);
    rendererInit(pixelWidth, pixelHeight);
    surfaceResized();
}

void DesktopHost::enterBackground() {
    if (background_) return;
    background_ = true;
    input_.cancelAll();
    ::enterBackground();
}

void DesktopHost::enterForeground() {
    if (!background_) return;
    background_ = false;
    ::enterForeground();
}

void DesktopHost::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            enterForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            surfaceResized();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            presenter_.windowDisturbed();
            break;
        default:
            break;
    }
}

void DesktopHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_RENDER_DEVICE_RESET:
            recreateContext();
            break;
        default:
            // Input is dropped while in the background, as the director's loop is stopped.
            if (!background_) input_.handle(event);
            break;
    }
}

void DesktopHost::frame() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    if (options_.timings) frameTimer_.frameBegan();
    // Game time follows the real clock in fixed steps; a stall (a dialog, a debugger, a
    // slow disk) costs at most a few steps, so the game does not leap ahead.
    const int steps = clock_.advance(start.time_since_epoch());
    kite::Director& director = kite::director();
    // In the background only the clock runs: a stopped director draws nothing.
    if (background_) {
        for (int i = 0; i < steps; ++i) director.tick(clock_.stepSeconds());
        return;
    }
    // However many steps were due, the frame is drawn once.
    runAndDraw(steps, clock_.stepSeconds());
    present(start);
}

void DesktopHost::runAndDraw(int steps, double stepSeconds) {
    if (kite::Renderer* renderer = kite::director().renderer()) renderer->setSurfaceAge(presenter_.surfaceAge());
    kite::director().runFrame(steps, stepSeconds);
}

void DesktopHost::present(std::chrono::steady_clock::time_point frameStart) {
    if (!soundOpened_) startupTimings().mark("first frame drawn");
    const kite::Renderer* renderer = kite::director().renderer();
    presenter_.present(renderer ? renderer->lastChangedPixels() : std::nullopt);
    if (options_.timings) {
        frameTimer_.frameEnded(kite::director().runningScene(), renderer ? renderer->lastGlCalls() : 0,
                               kite::director().inTransition());
    }
    if (!soundOpened_) {
        // Opening the sound device waits on the system's audio: after the first frame,
        // so the window shows the title without that wait.
        soundOpened_ = true;
        startupTimings().mark("first frame presented");
        driverPreload_.reset();
        openSound();
    }
    // Without vsync (or on a faster display) sleep out the rest of the frame.
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - frameStart;
    const double interval = kite::director().animationInterval();
    if (spent.count() < interval) SDL_Delay(uint32_t((interval - spent.count()) * 1000.0));
}

int DesktopHost::run() {
    startupTimings().setEnabled(options_.timings);
    TickTimer ticks;
    if (options_.timings) kite::director().setTickProbe(&ticks);
    prepareGame();
    startupTimings().mark("game prepared");
    // After the game's own preparing (a millisecond): while the thread holds the dynamic
    // loader no other thread can start, and the workers' start then took 30 ms.
    // No compose table for the input method SDL opens with video and the window (the
    // game takes no typed text); the player's environment is back once the window is up.
    // Set before the driver's thread starts: the environment may not change while
    // another thread reads it.
    NoComposeTable noComposeTable;
    driverPreload_ = std::make_unique<GlDriverPreload>();
    if (!openWindow(noComposeTable)) return 1;
    startGame();
    if (options_.autoplay) autoplay();
    while (!quit_) {
        SDL_Event event;
        if (background_ && SDL_WaitEventTimeout(&event, kBackgroundWaitMs)) handle(event);
        while (!quit_ && SDL_PollEvent(&event)) handle(event);
        if (!quit_) frame();
    }
    kite::director().setTickProbe(nullptr);
    if (options_.timings) {
        startupTimings().print(std::cerr);
        ticks.print(std::cerr);
        frameTimer_.print(std::cerr);
        printPictureLoads(std::cerr);
    }
    return 0;
}
