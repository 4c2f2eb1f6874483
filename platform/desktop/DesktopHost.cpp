// The SDL2 window host: window and context, start-up, the event loop and the clock.
#include "platform/desktop/DesktopHost.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/GameApplication.h"
#include "app/HostBridge.h"
#include "app/SceneRegistry.h"
#include "app/Settings.h"
#include "engine/assets/AssetRoot.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/sdl/SdlMixerAudio.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "platform/desktop/DesktopHostBridge.h"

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
    // The renderer and the sound go before the context and the device they use.
    kite::director().setRenderer(nullptr);
    kite::director().setAudio(std::make_unique<kite::RecordingAudio>());
    setHostBridge(nullptr);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool DesktopHost::openWindow() {
    // Under X11, GLX cannot give SDL a GLES2 context; EGL can.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "plumora: cannot start SDL video: %s\n", SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.windowWidth,
                               options_.windowHeight, flags);
    if (!window_) {
        std::fprintf(stderr, "plumora: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    return createContext();
}

bool DesktopHost::createContext() {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) {
        std::fprintf(stderr, "plumora: cannot create a GLES2 context: %s\n", SDL_GetError());
        return false;
    }
    // Wait for the display's refresh where the driver can; frame() caps the rate anyway.
    SDL_GL_SetSwapInterval(1);
    return true;
}

void DesktopHost::startGame() {
    kite::Director& director = kite::director();
    registerGameScenes();
    setHostBridge(std::make_unique<DesktopHostBridge>(window_, [this] { quit_ = true; }));
    kite::assets().setRoot(options_.assets.empty() ? kDefaultAssets : options_.assets);
    if (!options_.config.empty()) loadSettingsFile(options_.config);
    kite::random().seed(options_.seed);
    // No sound card: one error line (from open) and the game goes on silently.
    if (std::unique_ptr<kite::SdlMixerAudio> sound = kite::SdlMixerAudio::open())
        director.setAudio(std::move(sound));
    else
        director.setAudio(std::make_unique<kite::RecordingAudio>());
    director.setRenderer(std::make_unique<kite::Gles2Renderer>());

    int pixelWidth = 0, pixelHeight = 0;
    SDL_GL_GetDrawableSize(window_, &pixelWidth, &pixelHeight);
    rendererInit(pixelWidth, pixelHeight);
    surfaceResized();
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
    if (GameApplication* app = GameApplication::instance()) app->applicationDidEnterBackground();
}

void DesktopHost::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (GameApplication* app = GameApplication::instance()) app->applicationWillEnterForeground();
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
    // Game time follows the real clock in fixed steps; a stall (a dialog, a debugger, a
    // slow disk) costs at most a few steps, so the game does not leap ahead.
    const int steps = clock_.advance(start.time_since_epoch());
    kite::Director& director = kite::director();
    for (int i = 0; i < steps; ++i) director.tick(clock_.stepSeconds());
    if (background_) return;
    if (steps == 0) director.render();
    SDL_GL_SwapWindow(window_);
    // Without vsync sleep out the rest of the frame.
    const std::chrono::duration<double> spent = Clock::now() - start;
    const double interval = director.animationInterval();
    if (spent.count() < interval) SDL_Delay(uint32_t((interval - spent.count()) * 1000.0));
}

int DesktopHost::run() {
    if (!openWindow()) return 1;
    startGame();
    while (!quit_) {
        SDL_Event event;
        if (background_ && SDL_WaitEventTimeout(&event, kBackgroundWaitMs)) handle(event);
        while (!quit_ && SDL_PollEvent(&event)) handle(event);
        if (!quit_) frame();
    }
    return 0;
}
