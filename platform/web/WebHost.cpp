// The page's host: context, start-up, the frame loop, the page's life and its size.
#include "platform/web/WebHost.h"

#include <chrono>
#include <cmath>
#include <memory>

#include "app/GameApplication.h"
#include "app/HostBridge.h"
#include "app/LinkGate.h"
#include "app/StartScene.h"
#include "engine/assets/AssetRoot.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebHostBridge.h"
#include "platform/web/WebPage.h"

namespace {

// Runs the game on the page's canvas: start() sets up storage, context, sound, renderer and first
// scene, then run() plays the optional autoplay and hands over to frame(), called once per
// animation frame. Browser events arrive through static callbacks, and flags such as hidden_,
// dialogUp_ and contextLost_ tell frame() to hold the game still. Whatever ends such a pause
// resets the clock, so the time spent waiting is not played back in a burst.
constexpr const char* kCanvas = "#canvas";
constexpr const char* kAssetRoot = PLUMORA_DEFAULT_ASSET_DIR;
// How often (in frames) the data folder is compared with what local storage holds.
constexpr int kFramesBetweenStores = 60;

// The pointer is the `this` given when the callbacks were registered, so the host has to outlive
// them.
WebHost& of(void* user) { return *static_cast<WebHost*>(user); }

// One millisecond is 1e6 nanoseconds: a time stamp of 16.5 becomes 16,500,000, and a fraction of a
// nanosecond is cut off.
std::chrono::nanoseconds fromMilliseconds(double ms) { return std::chrono::nanoseconds(int64_t(ms * 1e6)); }

}  // namespace

bool WebHost::createContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    // The game draws every pixel: no alpha to blend with the page, and no depth,
    // stencil or multisampling it would not use.
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    // The browser may drop the picture once it has been shown, which is why frame() draws again
    // even when no step is due.
    attributes.preserveDrawingBuffer = false;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0) {
        kite::logError("page: this browser offers no WebGL, so the game cannot draw (error %d)", int(context_));
        // Failure is a zero or negative handle; kept as 0, it stops contextRestored() from
        // destroying a context that was never made.
        context_ = 0;
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    return true;
}

void WebHost::resize() {
    double width = 0, height = 0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    // A canvas that is not laid out has no size: the last good sizes stay.
    if (width <= 0 || height <= 0) return;
    const double ratio = emscripten_get_device_pixel_ratio();
    // Rounded to whole pixels and never below 1: 412 CSS pixels at a ratio of 2.625 are 1081.5, so
    // 1082.
    const int pixelWidth = std::max(1, int(std::lround(width * ratio)));
    const int pixelHeight = std::max(1, int(std::lround(height * ratio)));
    // Setting a canvas's size clears it even when the numbers are the same, so it is done on a
    // real change only.
    if (pixelWidth != pixelWidth_ || pixelHeight != pixelHeight_)
        emscripten_set_canvas_element_size(kCanvas, pixelWidth, pixelHeight);
    cssWidth_ = width;
    cssHeight_ = height;
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
    double left = 0, top = 0;
    plumora_canvas_origin(&left, &top);
    input_.setSizes(width, height, pixelWidth, pixelHeight, left, top);
    kite::Director& director = kite::director();
    // Without a view there is nothing to tell yet; the sizes kept above are what start() then
    // gives rendererInit().
    if (!director.hasView()) return;
    director.setFrameSize({float(pixelWidth), float(pixelHeight)});
    if (kite::Renderer* renderer = director.renderer()) renderer->setViewport(pixelWidth, pixelHeight);
}

bool WebHost::start() {
    if (scenes_.registerScenes) scenes_.registerScenes();
    kite::assets().setRoot(kAssetRoot);
    storage_.restore();
    if (!createContext()) return false;
    kite::Director& director = kite::director();
    setHostBridge(std::make_unique<WebHostBridge>([this] { showExitDialog(); }));
    kite::random().seed(options_.seed);
    // A tester's seed gives the same gates again; a player's page draws them afresh.
    if (options_.seedGiven)
        seedParentalGate(options_.seed);
    else
        seedParentalGateFromSystem();
    if (std::unique_ptr<WebAudio> sound = WebAudio::open())
        director.setAudio(std::move(sound));
    else
        kite::logError("sound: this browser has no Web Audio; the game plays silently");
    // The parents' settings live in the data folder that local storage keeps; before the
    // launch, so the title already hears the kept music switch.
    setDataFolder(storage_.folder().string());
    director.setRenderer(std::make_unique<kite::Gles2Renderer>());
    resize();
    rendererInit(pixelWidth_, pixelHeight_);
    // A tester's start: the routing values, then straight to the scene asked for.
    if (!options_.scene.empty() && !SceneRegistry::instance().has(options_.scene))
        kite::logError("page: scene=%s: no such scene class; starting at the title", options_.scene.c_str());
    else
        startAt(options_.scene, options_.routes);
    resize();

    input_.install([this] { handedBack_ = true; }, [] { kite::director().backKey(); });
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, onResize);
    emscripten_set_visibilitychange_callback(this, false, onVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, this, false, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, false, onContextRestored);
    EmscriptenVisibilityChangeEvent visibility{};
    // The callback reports changes only, so a page opened in a background tab has to be noticed
    // here.
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = visibility.hidden;
    return true;
}

void WebHost::run() {
    // Comes back when the script is over, the player has taken over or the game has quit; after a
    // quit no frame loop is started.
    if (options_.autoplay) autoplay();
    if (quit_) return;
    input_.setMode(WebInput::Mode::Playing);
    clock_.reset();
    emscripten_request_animation_frame_loop(onFrame, this);
}

bool WebHost::frame(double nowMs) {
    // False ends the animation frame loop for good; a held game returns true below, so the loop is
    // still there when it resumes.
    if (quit_) return false;
    if (hidden_ || dialogUp_ || contextLost_) {
        // Time the game holds still is not game time.
        clock_.reset();
        return true;
    }
    // With steps of 1/60 s, a 120 Hz display gets 0 steps on about every other frame, and a 30 Hz
    // one about 2 per frame.
    const int steps = clock_.advance(fromMilliseconds(nowMs));
    kite::Director& director = kite::director();
    for (int i = 0; i < steps; ++i) director.tick(clock_.stepSeconds());
    if (steps == 0) director.render();
    keepStorage(false);
    return true;
}

void WebHost::keepStorage(bool now) {
    // With `now` false the 60th call stores and the count starts again; `now` skips the count, for
    // moments after which no frame may come.
    if (!now && ++framesSinceStored_ < kFramesBetweenStores) return;
    framesSinceStored_ = 0;
    storage_.keepChanges();
}

void WebHost::showExitDialog() {
    if (dialogUp_ || quit_) return;
    dialogUp_ = true;
    // Leaving Playing also cancels held touches, so nothing stays pressed under the dialog.
    input_.setMode(WebInput::Mode::Ignoring);
    plumora_show_exit_dialog();
}

void WebHost::keepPlaying() {
    // Without this check a stray call would switch the input to Playing during autoplay or after
    // quit(), which clears dialogUp_.
    if (!dialogUp_) return;
    dialogUp_ = false;
    plumora_hide_exit_dialog();
    input_.setMode(WebInput::Mode::Playing);
    clock_.reset();
}

void WebHost::quit() {
    if (quit_) return;
    quit_ = true;
    dialogUp_ = false;
    input_.setMode(WebInput::Mode::Ignoring);
    keepStorage(true);
    kite::Director& director = kite::director();
    director.stopLoop();
    director.audio().stopMusic();
    director.audio().stopAllEffects();
    kite::log("page: the player quit");
    plumora_show_goodbye();
}

void WebHost::visibilityChanged(bool hidden) {
    // A repeated event is dropped, so the game is not sent to the background twice in a row.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (quit_) return;
    if (hidden) {
        input_.cancelAll();
        keepStorage(true);
        ::enterBackground();
    } else {
        clock_.reset();
        ::enterForeground();
    }
}

void WebHost::contextLost() {
    contextLost_ = true;
    input_.cancelAll();
}

void WebHost::contextRestored() {
    if (context_) emscripten_webgl_destroy_context(context_);
    context_ = 0;
    // On failure contextLost_ stays true and frame() goes on holding the game.
    if (!createContext()) return;
    contextLost_ = false;
    // The second renderer initialisation reloads shaders, buffers and textures.
    resize();
    rendererInit(pixelWidth_, pixelHeight_);
    resize();
    clock_.reset();
}

// Finds the node's box in the world, takes its centre to view pixels and scales that to CSS
// pixels: view x 540 on a canvas 1080 pixels and 360 CSS pixels wide is 180, plus the canvas's
// left edge. When it returns false, x and y are left as they were.
bool WebHost::nodeCentreOnPage(const char* name, double* x, double* y) const {
    kite::Director& director = kite::director();
    const std::string wanted = name ? name : "";
    kite::Node* node = director.overlay() ? director.overlay()->findByName(wanted) : nullptr;
    if (!node && director.runningScene()) node = director.runningScene()->findByName(wanted);
    if (!node || pixelWidth_ <= 0 || pixelHeight_ <= 0) return false;
    const kite::Rect box = node->nodeToWorldTransform().applyToRect({{0, 0}, node->contentSize()});
    const kite::Vec2 view = director.convertToView(box.center());
    double left = 0, top = 0;
    plumora_canvas_origin(&left, &top);
    *x = left + view.x * cssWidth_ / pixelWidth_;
    *y = top + view.y * cssHeight_ / pixelHeight_;
    return true;
}

EM_BOOL WebHost::onFrame(double time, void* user) { return of(user).frame(time); }

EM_BOOL WebHost::onResize(int, const EmscriptenUiEvent*, void* user) {
    of(user).resize();
    return false;
}

EM_BOOL WebHost::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    of(user).visibilityChanged(event->hidden);
    return false;
}

EM_BOOL WebHost::onContextLost(int, const void*, void* user) {
    of(user).contextLost();
    // Taken, so the browser will restore the context.
    return true;
}

EM_BOOL WebHost::onContextRestored(int, const void*, void* user) {
    of(user).contextRestored();
    return true;
}
