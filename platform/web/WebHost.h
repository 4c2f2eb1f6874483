// The game in a browser page: a WebGL 1 context on the page's canvas for the GLES2
// renderer, Web Audio, the page's input (WebInput.h), and the frame loop on
// requestAnimationFrame: each animation frame runs the fixed 1/60 s steps the page's
// monotonic clock calls for (kite::FixedStepClock), whatever the display's rate.
//
// - The canvas fills the page; its backing store follows the page's size times the
//   device's pixel ratio, and the game stretches to it exactly (the director's exact
//   fit), also after the window is resized or the device turned.
// - A hidden page (another tab, a locked phone) is the app going to the background:
//   the loop stops and the sound pauses; shown again, both go on.
// - The back key (Escape) asks the game, which asks the host for its exit dialog: an
//   overlay of the page. While it is up the game holds still; Quit ends the game (a
//   page cannot close itself) and Keep playing goes back to it.
// - A lost WebGL context (the browser reclaimed the GPU) is restored as a device's
//   surface is: a new context, and the renderer reloads everything.
// - The parents' settings (settings.ini in the data folder) are kept in the page's
//   local storage (WebStorage.h).
// - The page has no threads (they need cross-origin isolation, which a plain file
//   server does not give), so pictures are decoded when they are first used.
#pragma once

#include <emscripten/html5.h>

#include <utility>

#include "app/SceneRegistry.h"
#include "engine/base/FixedStepClock.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebOptions.h"
#include "platform/web/WebStorage.h"

class WebHost {
public:
    // `scenes`: the game's scenes, handed in by the page's main.
    WebHost(WebOptions options, SceneCatalogue scenes) : options_(std::move(options)), scenes_(std::move(scenes)) {}

    // Makes the context and builds the first scene; false (with the reason on the
    // console) when the browser offers no WebGL.
    bool start();
    // Autoplay when asked for, then the frame loop. Returns at once; the page runs it.
    void run();

    // The exit dialog's answers (from the page's buttons).
    void quit();
    void keepPlaying();
    // Where a node's centre is on the page (CSS pixels from the page's top-left),
    // overlay first; false when neither the overlay nor the scene has it.
    bool nodeCentreOnPage(const char* name, double* x, double* y) const;

private:
    bool createContext();
    void resize();
    bool frame(double nowMs);
    void showExitDialog();
    void visibilityChanged(bool hidden);
    void contextLost();
    void contextRestored();
    void keepStorage(bool now);
    // Autoplay (WebAutoplay.cpp): the playthrough script at play speed, until it ends
    // or the player touches, clicks or presses a key.
    void autoplay();
    void autoplayStep();

    static EM_BOOL onFrame(double time, void* user);
    static EM_BOOL onResize(int type, const EmscriptenUiEvent* event, void* user);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* user);
    static EM_BOOL onContextLost(int type, const void* reserved, void* user);
    static EM_BOOL onContextRestored(int type, const void* reserved, void* user);

    WebOptions options_;
    SceneCatalogue scenes_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    WebInput input_;
    WebStorage storage_;
    kite::FixedStepClock clock_;
    double cssWidth_ = 0, cssHeight_ = 0;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    bool hidden_ = false;
    bool dialogUp_ = false;
    bool contextLost_ = false;
    bool quit_ = false;
    int framesSinceStored_ = 0;
    // Autoplay: the player took over; steps of game time the clock granted and the
    // script has not used yet.
    bool handedBack_ = false;
    int autoplaySteps_ = 0;
};
