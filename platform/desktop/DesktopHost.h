// The windowed game: an SDL2 window with a GL context for the GLES2 renderer (GlWindow.h:
// GLX first under X11, EGL as the fallback), SDL_mixer sound opened once the first frame
// is up (or silent recording audio when there is no sound card), mouse and touch input,
// the back key, background and foreground when the window is minimised or loses focus,
// and the real clock: each frame runs the fixed 1/60 s steps the monotonic clock calls
// for (kite::FixedStepClock), at most 60 frames a second.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>

#include "app/RunTimings.h"
#include "app/SceneRegistry.h"
#include "engine/base/FixedStepClock.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/DesktopOptions.h"
#include "platform/desktop/GlDriverPreload.h"
#include "platform/desktop/GlWindow.h"
#include "platform/desktop/NoComposeTable.h"
#include "platform/desktop/SurfacePresenter.h"

class DesktopHost {
public:
    // `scenes`: the game's scenes, handed in by the program's main.
    DesktopHost(const DesktopOptions& options, SceneCatalogue scenes) : options_(options), scenes_(std::move(scenes)) {}
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Opens the window and plays until the player quits. 0 after a clean quit, 1 when the
    // window or its GL context cannot be made (with the reason on stderr).
    int run();

private:
    void prepareGame();
    // Puts the player's XCOMPOSEFILE back once the window is open.
    bool openWindow(NoComposeTable& noComposeTable);
    bool createContext();
    void startGame();
    // The parents' settings: --data, or the desktop's standard config folder.
    void useDataFolder();
    void openSound();
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void surfaceResized();
    void recreateContext();
    void enterBackground();
    void enterForeground();
    void frame();
    // Runs the steps and draws the frame, telling the renderer what the back buffer holds.
    void runAndDraw(int steps, double stepSeconds);
    // Presents the frame, opens the sound after the first one, and sleeps out the rest
    // of the frame's time. With --timings the frame (from frameStart to the swap) is timed.
    void present(std::chrono::steady_clock::time_point frameStart);
    // Autoplay (DesktopAutoplay.cpp): the playthrough script at play speed, one step a
    // frame, until it ends or the player touches, clicks or presses a key.
    void autoplay();
    void autoplayStep();
    bool isPlayerInput(const SDL_Event& event) const;

    DesktopOptions options_;
    SceneCatalogue scenes_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GlRoute route_ = GlRoute::Egl;
    SurfacePresenter presenter_;
    // The GL driver loading while SDL starts video; it goes after the first frame.
    std::unique_ptr<GlDriverPreload> driverPreload_;
    bool soundOpened_ = false;
    bool videoStarted_ = false;
    bool quit_ = false;
    bool background_ = false;
    // The player took the game back from autoplay.
    bool handedBack_ = false;
    DesktopInput input_;
    FrameTimer frameTimer_;
    kite::FixedStepClock clock_;
};
